// TextMeasurer: how wide a run of UTF-8 text is at a font size, for label layout without
// a renderer. The default gives every code point the same advance; a renderer with real
// fonts installs its own measurer, and every label lays itself out again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in the same units as fontSize.
  virtual float Measure(std::string_view utf8, float fontSize, bool bold) const = 0;

  // The measurer labels use; never null.
  static const TextMeasurer& Current();
  // nullptr restores the default. The measurer must outlive its use.
  static void SetCurrent(const TextMeasurer* measurer);
  // Changes whenever the measurer is replaced, so labels know to measure again.
  static std::uint32_t Generation();
};

// Every code point advances by the same share of the font size.
class UniformTextMeasurer : public TextMeasurer {
 public:
  float advanceEm = 0.55f;
  float boldAdvanceEm = 0.6f;
  float Measure(std::string_view utf8, float fontSize, bool bold) const override;
};

// Code points in UTF-8 text: every byte that does not continue a sequence starts one, so
// broken text is still counted without running off its end.
std::size_t CountCodePoints(std::string_view utf8);
// The length in bytes of the code point starting at `i` (at least 1, never past the end).
std::size_t CodePointLength(std::string_view utf8, std::size_t i);
