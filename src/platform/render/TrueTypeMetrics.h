// TrueTypeMetrics: advances and vertical metrics read straight from the bytes of the two
// TrueType files, for builds without FreeType (the browser). It reports exactly what
// FreeType reports for the same files, so text measures alike on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Text.h"

class TrueTypeMetrics : public FontMetrics {
 public:
  // Null, with a one-line message naming the face and what is wrong, when either file is
  // not a TrueType font we can read. The caller reads the files; we keep the bytes.
  static std::unique_ptr<TrueTypeMetrics> Load(std::string regularTtfBytes, std::string boldTtfBytes,
                                               std::string* error);

  float Advance(FontFace face, char32_t codepoint) const override;
  float Ascent(FontFace face) const override;
  float Descent(FontFace face) const override;

  // The glyph a code point maps to; 0 (the missing-glyph box) when the font has none.
  std::uint32_t GlyphIndex(FontFace face, char32_t codepoint) const;

  // Latin, Cyrillic and the punctuation below them are answered from a table filled at load.
  static constexpr std::size_t kDirect = 0x500;

 private:
  enum class CmapFormat : std::uint8_t { SegmentToDelta, SegmentedCoverage };  // formats 4 and 12

  struct Face {
    std::string bytes;
    float unitsPerEm = 2048, ascent = 0, descent = 0;
    std::uint32_t glyphCount = 0;
    std::uint32_t horizontalMetrics = 0;  // hhea's numberOfHMetrics
    std::size_t hmtx = 0;                 // where the table starts in `bytes`
    CmapFormat cmapFormat = CmapFormat::SegmentToDelta;
    std::size_t cmap = 0, cmapEnd = 0;  // the chosen subtable, validated at load
    std::uint32_t cmapCount = 0;        // segments (format 4) or groups (format 12)
    std::array<std::uint32_t, kDirect> directIndex{};
    std::array<float, kDirect> directAdvance{};
  };

  TrueTypeMetrics() = default;
  static bool Parse(Face& f, const char* name, std::string* error);
  static std::uint32_t LookUpGlyph(const Face& f, char32_t codepoint);
  static float GlyphAdvance(const Face& f, std::uint32_t glyph);
  const Face& face(FontFace f) const { return faces_[f == FontFace::Bold ? 1 : 0]; }

  std::array<Face, 2> faces_;
};
