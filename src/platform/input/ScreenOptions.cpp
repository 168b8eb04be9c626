// Parsing of the size and safe-area options, and the safe rectangle they give.
#include "platform/input/ScreenOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool ParseInt(std::string_view s, int& out) {
  // At most six digits, so the largest value is 999999 and the sum below cannot overflow an int.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

bool ParsePixels(std::string_view s, float& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty() || s.size() > 32) return false;
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(s);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(copy.c_str(), &end);
  // end must reach the end of the copy, so "12px" fails; errno catches numbers out of double's
  // range, and isfinite catches "inf" and "nan", which strtod accepts.
  if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0 || v > kMaxScreenSide) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

bool ParseScreenSize(std::string_view text, int& width, int& height, std::string* error) {
  std::size_t sep = text.find('x');
  std::size_t sepLength = 1;
  if (sep == std::string_view::npos) sep = text.find('X');
  if (sep == std::string_view::npos) {
    sep = text.find("\xC3\x97");  // ×
    // The multiplication sign takes two bytes in UTF-8, so the height starts two bytes after sep.
    sepLength = 2;
  }
  int w = 0, h = 0;
  // For "720x1280" sep is 3, giving "720" and "1280". A second separator ends up in the height,
  // where ParseInt refuses it. The outputs are written only once both sides pass.
  if (sep == std::string_view::npos || !ParseInt(text.substr(0, sep), w) ||
      !ParseInt(text.substr(sep + sepLength), h)) {
    if (error) *error = "the size must be WIDTHxHEIGHT in pixels, like 720x1280, not \"" + std::string(text) + "\"";
    return false;
  }
  if (w < kMinScreenSide || h < kMinScreenSide || w > kMaxScreenSide || h > kMaxScreenSide) {
    if (error)
      *error = "each side of the size must be from " + std::to_string(kMinScreenSide) + " to " +
               std::to_string(kMaxScreenSide) + " pixels, not \"" + std::string(text) + "\"";
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool ParseSafeArea(std::string_view text, SafeAreaInsets& insets, std::string* error) {
  float v[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three fields end at a comma and the fourth at the end of the text, where one more
    // comma is an error. In "88,34,0,0" the fields start at 0, 3, 6 and 8.
    const std::size_t comma = i < 3 ? text.find(',', at) : text.size();
    if (comma == std::string_view::npos || (i == 3 && text.find(',', at) != std::string_view::npos) ||
        !ParsePixels(text.substr(at, comma - at), v[i])) {
      if (error)
        *error = "the safe area must be four pixel counts top,bottom,left,right, like 88,34,0,0, not \"" +
                 std::string(text) + "\"";
      return false;
    }
    at = comma + 1;
  }
  insets = {v[0], v[1], v[2], v[3]};
  return true;
}

Rect SafeAreaFor(int width, int height, const SafeAreaInsets& insets, int designHeight) {
  // Insets given at height 1280 are halved on a screen 640 high, so a top of 88 becomes 44. A
  // design height of zero or less leaves them unscaled.
  const float k = designHeight > 0 ? static_cast<float>(height) / static_cast<float>(designHeight) : 1.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  float left = insets.left * k, right = insets.right * k, top = insets.top * k, bottom = insets.bottom * k;
  // On a width of 100, insets of 80 and 40 overlap and become 50 each: x is 50 and the width 0.
  if (left + right > w) left = right = w * 0.5f;
  if (top + bottom > h) top = bottom = h * 0.5f;
  return {left, top, std::max(0.0f, w - left - right), std::max(0.0f, h - top - bottom)};
}

GameScreenFit FitGameScreen(int windowWidth, int windowHeight, const SafeAreaInsets& insets, int designHeight) {
  GameScreenFit fit;
  fit.height = std::max(windowHeight, 1);
  // A window 1920 by 1280 allows a column 960 wide, so columnX is 480; a window narrower than the
  // limit keeps its full width and columnX is 0.
  const int widest = std::max(1, static_cast<int>(std::lround(static_cast<float>(fit.height) * kWidestGameShape)));
  fit.width = std::clamp(windowWidth, 1, widest);
  fit.columnX = (std::max(windowWidth, 1) - fit.width) / 2;
  // The window's insets reach into the column only where they are wider than the black
  // beside it.
  const Rect inWindow = SafeAreaFor(std::max(windowWidth, 1), fit.height, insets, designHeight);
  // With the column at 480, a left inset of 100 lies wholly in the black and gives 0, while one of
  // 500 reaches 20 pixels into the column.
  const float x0 = std::max(inWindow.x - static_cast<float>(fit.columnX), 0.0f);
  const float x1 = std::min(inWindow.x + inWindow.width - static_cast<float>(fit.columnX), static_cast<float>(fit.width));
  // Where the safe area misses the column, x1 falls below x0 and the width becomes zero, not
  // negative.
  fit.safeArea = {std::min(x0, x1), inWindow.y, std::max(0.0f, x1 - x0), inWindow.height};
  return fit;
}
