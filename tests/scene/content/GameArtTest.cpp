// The game's pictures: every sprite path the real scene names has one, and each draws
// something inside its own box (nothing blank, nothing that breaks Cairo).
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "scene/content/GameArt.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/SpriteRenderer.h"
#include "platform/desktop/render/CairoPainter.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

TEST(GameArt, EveryPictureTheSceneNamesIsDrawnByOurArt) {
  ManualClock clock(63900000000000.0);
  MemoryPrefs prefs;
  GameSession game(clock, prefs);
  std::set<std::string> named;
  for (const SpriteRenderer* s : game.engine().scene().FindObjectsOfType<SpriteRenderer>(true))
    if (!s->sprite.empty()) named.insert(s->sprite);
  for (const Image* i : game.engine().scene().FindObjectsOfType<Image>(true))
    if (!i->sprite.empty()) named.insert(i->sprite);
  EXPECT_GE(named.size(), 5u);
  for (const std::string& path : named) EXPECT_NE(GameArtRegistry().Find(path), nullptr) << path;
  // The projectiles live in templates; every kind the cannons fire has its picture.
  for (const char* kind : {"Simple", "Shrapnel", "Aced", "Cold", "UnGum", "Shiner", "Critical", "Mini3"})
    EXPECT_NE(GameArtRegistry().Find(std::string("Images/Projectile/") + kind), nullptr) << kind;
  // The rating dialog's stars are switched in code.
  for (const char* path : {"Images/New_visual/background", "Images/UI/StarFull", "Images/UI/StarEmpty"})
    EXPECT_NE(GameArtRegistry().Find(path), nullptr) << path;
}

TEST(GameArt, EveryPictureDrawsSomethingInsideItsBox) {
  GameArtRegistry().ForEachPath([](const std::string& path, const ArtRecipe& r) {
    SCOPED_TRACE(path);
    ASSERT_GT(r.width, 0);
    ASSERT_GT(r.height, 0);
    cairo_surface_t* s = RasteriseRecipe(r, r.width, r.height);
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int opaque = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) opaque += data[y * stride + x * 4 + 3] > 200 ? 1 : 0;
    cairo_surface_destroy(s);
    // A readable picture covers a fair part of its box; the soft overlays (poison, the
    // rubber shell) at least their rims.
    EXPECT_GT(opaque, r.width * r.height / 50);
  });
}
