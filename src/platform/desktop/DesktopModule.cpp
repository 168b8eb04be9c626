// DesktopModule: the picture-name checks, which need no drawing library.
#include "platform/desktop/DesktopModule.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerEnding(const std::string& path) {
  // A name under four characters is taken whole: size() - 4 would wrap around and substr would
  // throw.
  std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  // Taken as unsigned char because tolower is undefined for negative values, which UTF-8 bytes can
  // be.
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end;
}

}  // namespace

bool ChartPictures::IsPictureName(const std::string& path) {
  // The dot counts: "png" fails, while ".PNG" alone passes.
  const std::string end = LowerEnding(path);
  return end == ".png" || end == ".svg";
}

bool ChartPictures::IsPngName(const std::string& path) { return LowerEnding(path) == ".png"; }
