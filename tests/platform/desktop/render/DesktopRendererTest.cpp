// The real game scene drawn as the screenshot command draws it: a 720 x 1280 picture in
// which the cannon and the enemy stand where the camera puts them, and a PNG file.
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/desktop/render/DesktopRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUIScript.h"
#include "platform/desktop/render/RenderFixture.h"
#include "scene/content/GameArt.h"
#include "support/GameFixture.h"
#include "support/ScratchDir.h"

namespace {

constexpr double kNoon = 63900000000000.0;

// Pixels of a screen rectangle that differ between two frames.
int Changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width, const Rect& r) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      n += a[y * width + x] != b[y * width + x] ? 1 : 0;
  return n;
}

std::vector<std::uint32_t> Copy(const CairoRenderer& c) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width()) * c.height());
  for (int y = 0; y < c.height(); ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * c.width()], c.pixels() + y * c.stride(),
                static_cast<std::size_t>(c.width()) * 4);
  return out;
}

// The screen rectangle around a world object, `halfWidth` by `halfHeight` world units.
Rect Around(GameSession& g, const Transform& t, float halfWidth, float halfHeight) {
  const Camera& cam = *g.engine().mainCamera();
  const Vector3 c = cam.WorldToScreenPoint(g.engine().screen, t.position());
  const float k = 1 / cam.WorldPerPixel(g.engine().screen);
  return {c.x - halfWidth * k, c.y - halfHeight * k, 2 * halfWidth * k, 2 * halfHeight * k};
}

// Switches every sprite on an object and below it on or off.
void ShowSprites(GameObject& o, bool shown) {
  std::vector<SpriteRenderer*> sprites;
  o.GetComponentsInChildren(sprites, true);
  for (SpriteRenderer* s : sprites) s->SetEnabled(shown);
}

}  // namespace

TEST(DesktopRenderer, TheRealSceneShowsTheCannonTheEnemyAndTheHudWhereTheyStand) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  GameSession game(clock, prefs);
  game.Seconds(2);
  std::string error;
  auto renderer = DesktopRenderer::Create(GameArtRegistry(), &error);
  ASSERT_TRUE(renderer) << error;
  renderer->Render(game.engine());
  ASSERT_EQ(renderer->canvas().width(), 720);
  ASSERT_EQ(renderer->canvas().height(), 1280);
  ASSERT_EQ(renderer->canvas().lastError(), "");
  const std::vector<std::uint32_t> full = Copy(renderer->canvas());

  // Without their sprites, the cannon's and the enemy's places look different.
  GameObject& cannon = game.cannon().gameObject();
  GameObject& enemy = game.enemy().gameObject();
  const Rect cannonBox = Around(game, cannon.transform(), 1.0f, 0.7f);
  const Rect enemyBox = Around(game, enemy.transform(), 0.3f, 0.3f);
  ShowSprites(cannon, false);
  ShowSprites(enemy, false);
  renderer->Render(game.engine());
  const std::vector<std::uint32_t> bare = Copy(renderer->canvas());
  const int cannonArea = static_cast<int>(cannonBox.width * cannonBox.height);
  const int enemyArea = static_cast<int>(enemyBox.width * enemyBox.height);
  EXPECT_GT(Changed(full, bare, 720, cannonBox), cannonArea / 3);
  EXPECT_GT(Changed(full, bare, 720, enemyBox), enemyArea / 3);
  // And nothing else moved: the two frames agree far from both.
  EXPECT_EQ(Changed(full, bare, 720, {0, 0, 720, 120}), 0);

  // The HUD: the money and crystal counters at the top, the enemy's hit-point bar.
  GameUIScript& ui = game.ui();
  ASSERT_TRUE(ui.TargetForMoney && ui.TargetForCrystall);
  GameObject* hpBar = game.engine().scene().Find("HPBar");
  ASSERT_NE(hpBar, nullptr);
  std::vector<GameObject*> hud{ui.TargetForMoney, ui.TargetForCrystall, hpBar};
  std::vector<Rect> boxes;
  for (GameObject* o : hud) {
    const RectTransform* rt = RectTransform::Of(*o);
    ASSERT_NE(rt, nullptr) << o->name;
    boxes.push_back(rt->screenRect());
    EXPECT_GT(boxes.back().width, 40) << o->name;
    o->SetActive(false);
  }
  renderer->Render(game.engine());
  const std::vector<std::uint32_t> noHud = Copy(renderer->canvas());
  for (std::size_t i = 0; i < hud.size(); ++i) {
    const Rect& b = boxes[i];
    EXPECT_GT(Changed(bare, noHud, 720, b), static_cast<int>(b.width * b.height) / 4) << hud[i]->name;
  }
}

TEST(DesktopRenderer, WritesTheScreenshotFileAtTheAskedSize) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  GameSession game(clock, prefs);
  game.Seconds(1);
  ScratchDir dir;
  std::string error;
  ASSERT_TRUE(WriteScreenshot(game.engine(), GameArtRegistry(), dir.File("shot.png"), 360, 640, &error)) << error;
  const std::string png = ReadBytes(dir.File("shot.png"));
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 360);
  EXPECT_EQ(be32(20), 640);
  EXPECT_EQ(game.engine().screen.width, 360);  // the UI was laid out for the picture
  EXPECT_FALSE(WriteScreenshot(game.engine(), GameArtRegistry(), dir.File("none/shot.png"), 360, 640, &error));
  EXPECT_FALSE(WriteScreenshot(game.engine(), GameArtRegistry(), dir.File("zero.png"), 0, 640, &error));
}
