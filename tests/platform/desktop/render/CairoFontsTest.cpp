// The fonts: DejaVu Sans in both weights with Cyrillic, a clear error naming the Debian
// package when they are missing, and glyph tables that stay bounded.
#include "platform/desktop/render/CairoFonts.h"

#include <gtest/gtest.h>

#include "support/ScratchDir.h"

TEST(CairoFonts, MissingFontsNameTheFileAndTheDebianPackage) {
  ScratchDir empty;
  std::string error;
  EXPECT_EQ(CairoFonts::Load(empty.path().string(), &error), nullptr);
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
  EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
}

TEST(CairoFonts, AFileThatIsNoFontIsAnErrorToo) {
  ScratchDir dir;
  WriteBytes(dir.path() / "DejaVuSans.ttf", "not a font");
  WriteBytes(dir.path() / "DejaVuSans-Bold.ttf", "not a font");
  std::string error;
  EXPECT_EQ(CairoFonts::Load(dir.path().string(), &error), nullptr);
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

TEST(CairoFonts, BothWeightsHaveLatinCyrillicAndDigits) {
  std::string error;
  auto fonts = CairoFonts::Load(CairoFonts::DefaultDirectory(), &error);
  ASSERT_TRUE(fonts) << error;
  for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
    for (char32_t cp : {U'A', U'z', U'0', U'Ж', U'я', U'Ё'}) {
      EXPECT_NE(fonts->GlyphIndex(face, cp), 0u) << static_cast<int>(cp);
      EXPECT_GT(fonts->Advance(face, cp), 0.2f);
    }
    EXPECT_GT(fonts->Ascent(face), 0.5f);
    EXPECT_GT(fonts->Descent(face), 0.1f);
  }
  // Bold letters are wider: the layout must measure each weight with its own advances.
  EXPECT_GT(fonts->Advance(FontFace::Bold, U'Ж'), fonts->Advance(FontFace::Regular, U'Ж'));
}

TEST(CairoFonts, GlyphTablesStayBoundedOverManyDistinctCharacters) {
  std::string error;
  auto fonts = CairoFonts::Load(CairoFonts::DefaultDirectory(), &error);
  ASSERT_TRUE(fonts) << error;
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 20000; ++cp) fonts->Advance(FontFace::Regular, cp);
  EXPECT_LE(fonts->cachedGlyphs(), CairoFonts::kMaxCachedGlyphs * 2);
  EXPECT_EQ(fonts->Advance(FontFace::Regular, U'A'), fonts->Advance(FontFace::Regular, U'A'));
}
