// Font loading through FreeType and the glyph tables of CairoFonts.
#include "platform/desktop/render/CairoFonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdlib>
#include <sys/stat.h>

namespace {

// One FreeType library for the process: Cairo may release a face (and need the library)
// after any particular CairoFonts is gone.
FT_Library Library() {
  // The initialiser runs once, on first use, even with several threads. A failed start is
  // remembered as null, and every later Load then fails too.
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

// Cairo identifies user data by the address of the key; its contents do not matter.
const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string CairoFonts::DefaultDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("OVERHEAT_FONT_DIR"); env && *env) return env;
  return "/usr/share/fonts/truetype/dejavu";
}

std::unique_ptr<CairoFonts> CairoFonts::Load(const std::string& directory, std::string* error) {
  // The order must match face(), which takes index 1 for Bold and 0 for anything else.
  const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return std::unique_ptr<CairoFonts>();
  };
  FT_Library lib = Library();
  if (!lib) return fail("cannot start the FreeType font library");
  std::unique_ptr<CairoFonts> fonts(new CairoFonts());
  for (int i = 0; i < 2; ++i) {
    const std::string path = directory + "/" + files[i];
    if (!FileExists(path)) return fail("font " + path + " is missing; install the Debian package fonts-dejavu-core");
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &ft) != 0 || !ft)
      return fail("font " + path + " cannot be read; reinstall the Debian package fonts-dejavu-core");
    Face& f = fonts->faces_[i];
    f.ft = ft;
    f.unitsPerEm = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 2048.0f;
    f.ascent = static_cast<float>(ft->ascender) / f.unitsPerEm;
    // FreeType gives the descender as negative below the baseline; the sign is turned so that
    // descent is a positive distance. With 2048 units per em, -512 becomes 0.25.
    f.descent = static_cast<float>(-ft->descender) / f.unitsPerEm;
    f.cairo = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // Cairo may keep the face in its caches after we drop it: it frees the FreeType face
    // itself when the last reference goes.
    if (cairo_font_face_set_user_data(f.cairo, &kFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(f.cairo);
      f.cairo = nullptr;
      FT_Done_Face(ft);
      f.ft = nullptr;
      return fail("font " + path + " cannot be used for drawing");
    }
  }
  return fonts;
}

// Drops only our reference. DoneFace runs when Cairo lets go of its last one, which may be later.
CairoFonts::~CairoFonts() {
  for (Face& f : faces_)
    if (f.cairo) cairo_font_face_destroy(f.cairo);
}

// Use the returned reference before the next lookup: that one may empty the table it points into.
// The tables change even though the method is const, so threads must not share one object without
// a lock.
const CairoFonts::Glyph& CairoFonts::Lookup(FontFace which, char32_t cp) const {
  const Face& f = face(which);
  Glyph* g = nullptr;
  if (cp < kDirect) {
    g = &f.direct[cp];
  } else {
    if (auto it = f.other.find(cp); it != f.other.end()) return it->second;
    // A full table is emptied whole rather than entry by entry; glyphs still in use are looked up
    // again at their next call.
    if (f.other.size() >= kMaxCachedGlyphs) f.other.clear();
    g = &f.other[cp];
  }
  // True for a fresh entry in either table. A failed advance is stored as 0, not as a negative, so
  // it is not tried again each time.
  if (g->advance < 0) {
    // A character the font lacks gives index 0, the font's missing-glyph shape, and the advance
    // below is then the width of that shape.
    g->index = FT_Get_Char_Index(f.ft, cp);
    FT_Fixed advance = 0;
    // Unscaled advances come in font units, so dividing by the units per em makes them independent
    // of text size: 1024 of 2048 is 0.5 em.
    if (FT_Get_Advance(f.ft, g->index, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
    g->advance = static_cast<float>(advance) / f.unitsPerEm;
  }
  return *g;
}

float CairoFonts::Advance(FontFace face, char32_t cp) const { return Lookup(face, cp).advance; }
float CairoFonts::Ascent(FontFace f) const { return face(f).ascent; }
float CairoFonts::Descent(FontFace f) const { return face(f).descent; }
cairo_font_face_t* CairoFonts::cairoFace(FontFace f) const { return face(f).cairo; }
std::uint32_t CairoFonts::GlyphIndex(FontFace face, char32_t cp) const { return Lookup(face, cp).index; }
// Counts only the overflow tables of both faces, so at most 2 * 4096; the direct tables have a
// fixed size and are left out.
std::size_t CairoFonts::cachedGlyphs() const { return faces_[0].other.size() + faces_[1].other.size(); }
