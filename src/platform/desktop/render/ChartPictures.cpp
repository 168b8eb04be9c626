// ChartPictures: the chart painter on the Cairo canvas or on the SVG writer.
#include "platform/desktop/render/ChartPictures.h"

#include <algorithm>
#include <cctype>

#include "platform/desktop/OutputFile.h"
#include "platform/desktop/render/CairoRenderer.h"
#include "platform/render/SvgRenderer.h"
#include "platform/render/art/ArtRegistry.h"

namespace {

// Paints a chart through PaintChart onto a Cairo canvas or an SVG writer, both built on the one
// font set that Create loads. WriteFile chooses by the path's last four characters in lower case,
// so "Plan.PNG" yields ".png" and goes to Cairo. Any other ending gets SVG text; IsPictureName is
// the separate check for names.
std::string LowerEnding(const std::string& path) {
  // A shorter path is taken whole: with two characters, size() - 4 would wrap around and substr
  // would throw.
  std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end;
}

}  // namespace

std::unique_ptr<ChartPictures> ChartPictures::Create(std::string* error, const std::string& fontDirectory) {
  std::unique_ptr<CairoFonts> fonts = CairoFonts::Load(fontDirectory, error);
  if (!fonts) return nullptr;
  return std::make_unique<ChartPictures>(std::move(fonts));
}

ChartPictures::ChartPictures(std::unique_ptr<CairoFonts> fonts) : fonts_(std::move(fonts)) {}

bool ChartPictures::IsPictureName(const std::string& path) {
  const std::string end = LowerEnding(path);
  return end == ".png" || end == ".svg";
}

bool ChartPictures::WritePng(const Chart& chart, int width, int height, const std::string& path,
                             std::string* error) const {
  // The canvas keeps a reference to the registry, so it is declared first and destroyed last.
  const ArtRegistry noPictures;
  CairoRenderer canvas(*fonts_, noPictures);
  PaintChart(canvas, chart, width, height);
  // Cairo failures do not stop the painting, so they are checked here, before a faulty picture
  // reaches the disk.
  if (!canvas.lastError().empty()) {
    if (error) *error = "drawing failed: " + canvas.lastError();
    return false;
  }
  return canvas.WritePng(path, error);
}

std::string ChartPictures::Svg(const Chart& chart, int width, int height, const std::string& idPrefix) const {
  SvgRenderer svg(*fonts_, idPrefix);
  PaintChart(svg, chart, width, height);
  return svg.svg();
}

bool ChartPictures::WriteFile(const Chart& chart, int width, int height, const std::string& path,
                              std::string* error) const {
  if (LowerEnding(path) == ".png") return WritePng(chart, width, height, path, error);
  return OutputFile::Write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Svg(chart, width, height), error);
}
