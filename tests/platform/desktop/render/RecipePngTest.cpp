// The game's icon recipe drawn into PNG files at the launchers' sizes: the plain icon keeps
// its rounded corners clear, the maskable one fills its square to the edge, and a folder
// that cannot be written is told, not crashed on.
#include "platform/desktop/render/RecipePng.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "scene/content/GameArt.h"
#include "support/ScratchDir.h"

namespace {

struct Png {
  int width = 0, height = 0;
  std::uint8_t cornerAlpha = 0, middleAlpha = 0;
};

Png Read(const std::string& path) {
  Png out;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    out.width = cairo_image_surface_get_width(s);
    out.height = cairo_image_surface_get_height(s);
    const auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto alpha = [&](int x, int y) { return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24); };
    out.cornerAlpha = alpha(1, 1);
    out.middleAlpha = alpha(out.width / 2, out.height / 2);
  }
  cairo_surface_destroy(s);
  return out;
}

TEST(RecipePng, DrawsTheIconAtEachSizeRoundedOrFullBleed) {
  ScratchDir dir;
  const struct {
    bool maskable;
    int size;
    std::uint8_t corner;
  } cases[] = {{false, 192, 0}, {false, 512, 0}, {true, 512, 255}, {true, 180, 255}};
  for (const auto& c : cases) {
    const std::string path = (dir.path() / "icon.png").string();
    std::string error;
    ASSERT_TRUE(WriteRecipePng(AppIconRecipe(c.maskable), c.size, c.size, path, &error)) << error;
    const Png png = Read(path);
    EXPECT_EQ(png.width, c.size);
    EXPECT_EQ(png.height, c.size);
    EXPECT_EQ(png.cornerAlpha, c.corner) << (c.maskable ? "maskable " : "plain ") << c.size;
    EXPECT_EQ(png.middleAlpha, 255);
  }
}

TEST(RecipePng, AFolderThatCannotBeWrittenIsTold) {
  std::string error;
  EXPECT_FALSE(WriteRecipePng(AppIconRecipe(false), 64, 64, "/nonexistent-folder/icon.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/icon.png"), std::string::npos) << error;
}

}  // namespace
