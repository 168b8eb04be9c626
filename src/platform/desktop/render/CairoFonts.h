// CairoFonts: DejaVu Sans and DejaVu Sans Bold loaded through FreeType, as Cairo font
// faces for drawing and as the metrics our text layout measures with. Glyph lookups are
// cached in tables of fixed size, so long sessions of changing texts stay flat.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Text.h"

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct FT_FaceRec_* FT_Face;

class CairoFonts : public FontMetrics {
 public:
  // Where the fonts are read from: $OVERHEAT_FONT_DIR, else Debian's fonts-dejavu-core folder.
  static std::string DefaultDirectory();
  // Null, with a message that names the missing file and the Debian package, when the
  // fonts cannot be read.
  static std::unique_ptr<CairoFonts> Load(const std::string& directory, std::string* error);

  ~CairoFonts() override;
  CairoFonts(const CairoFonts&) = delete;
  CairoFonts& operator=(const CairoFonts&) = delete;

  float Advance(FontFace face, char32_t codepoint) const override;
  float Ascent(FontFace face) const override;
  float Descent(FontFace face) const override;

  cairo_font_face_t* cairoFace(FontFace face) const;
  std::uint32_t GlyphIndex(FontFace face, char32_t codepoint) const;
  // Entries held by the glyph tables (bounded).
  std::size_t cachedGlyphs() const;

  static constexpr std::size_t kMaxCachedGlyphs = 4096;  // per face, beyond the direct table

 private:
  struct Glyph {
    std::uint32_t index = 0;
    float advance = -1;  // per em; negative: not looked up yet
  };
  // Latin, Cyrillic and the punctuation below them are looked up by direct index.
  static constexpr std::size_t kDirect = 0x500;
  struct Face {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
    float unitsPerEm = 2048, ascent = 0.9f, descent = 0.25f;
    mutable std::array<Glyph, kDirect> direct{};
    mutable std::unordered_map<char32_t, Glyph> other;
  };

  CairoFonts() = default;
  const Glyph& Lookup(FontFace face, char32_t codepoint) const;
  const Face& face(FontFace f) const { return faces_[f == FontFace::Bold ? 1 : 0]; }

  std::array<Face, 2> faces_;
};
