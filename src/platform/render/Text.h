// Text: the font faces, metrics and laid-out text blocks shared by every renderer. Layout
// is ours (not the backend's) so a label wraps at the same words on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

enum class FontFace : std::uint8_t { Regular, Bold };

// Advances and vertical metrics per em, from the one font family the game uses.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(FontFace face, char32_t codepoint) const = 0;
  virtual float Ascent(FontFace face) const = 0;   // above the baseline, positive
  virtual float Descent(FontFace face) const = 0;  // below the baseline, positive
  float LineHeight(FontFace face) const { return Ascent(face) + Descent(face); }
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

// A stretch of text in one colour and face, as a label's markup yields it.
struct TextSpan {
  std::string_view text;  // UTF-8
  Color color = Color::White();
  FontFace face = FontFace::Regular;
};

struct TextStyle {
  float size = 36;  // pixels per em, in the block's own units
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = true;          // break lines at spaces to fit the box width
  float lineSpacing = 1.0f;  // times the font's line height
};

// One run of a laid-out block: a slice of the block's text drawn from (x, baseline).
struct PlacedRun {
  std::uint32_t begin = 0, length = 0;  // bytes into TextBlock::text
  float x = 0, baseline = 0, width = 0;
  float size = 36;
  Color color = Color::White();
  FontFace face = FontFace::Regular;
};

// Text laid out in a box whose top-left corner is the origin, y downwards.
struct TextBlock {
  std::string text;
  std::vector<PlacedRun> runs;
  float width = 0, height = 0;                                 // the box
  float inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // where the lines' boxes lie

  void Clear() {
    text.clear();
    runs.clear();
    width = height = inkLeft = inkTop = inkRight = inkBottom = 0;
  }
  std::string_view RunText(const PlacedRun& r) const { return std::string_view(text).substr(r.begin, r.length); }
};

// Decodes one UTF-8 code point at `i` and moves past it; a broken sequence gives U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i);

// Lays spans out in a box of `boxWidth` by `boxHeight` (0 width: no wrapping, the box is
// the text's own size). Explicit line breaks ("\n") always break. Reuses `out`'s storage.
void LayoutText(const FontMetrics& metrics, const TextSpan* spans, std::size_t spanCount, const TextStyle& style,
                float boxWidth, float boxHeight, TextBlock& out);

// Width of one line of plain text at `size`, ignoring line breaks.
float MeasureLine(const FontMetrics& metrics, std::string_view text, FontFace face, float size);
