// The panels as the player sees them, drawn by the desktop renderer: with high contrast
// switched on in the settings, every row of the upgrade table, affordable or not, shows
// its texts against its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/render/DesktopRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scene/content/GameArt.h"
#include "ui/UiGame.h"

namespace {

float Linear(int v) {
  const float c = static_cast<float>(v) / 255;
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The relative luminance of every pixel of a screen rectangle, sorted.
std::vector<float> Luminances(const CairoRenderer& canvas, const Rect& r) {
  std::vector<float> out;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(canvas.height(), static_cast<int>(r.y + r.height)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(canvas.width(), static_cast<int>(r.x + r.width));
         ++x) {
      const auto v = reinterpret_cast<const std::uint32_t*>(canvas.pixels() + y * canvas.stride())[x];
      out.push_back(0.2126f * Linear((v >> 16) & 255) + 0.7152f * Linear((v >> 8) & 255) + 0.0722f * Linear(v & 255));
    }
  std::sort(out.begin(), out.end());
  return out;
}

// The contrast between a text's strokes (its brightest pixels) and what lies around them
// (the middle of the rectangle's pixels, most of which are background).
float TextContrast(const CairoRenderer& canvas, const Rect& r) {
  const std::vector<float> l = Luminances(canvas, r);
  if (l.empty()) return 0;
  const float text = l[l.size() * 99 / 100], ground = l[l.size() / 2];
  return (std::max(text, ground) + 0.05f) / (std::min(text, ground) + 0.05f);
}

TEST(PanelsDrawn, HighContrastKeepsEveryUpgradeRowReadable) {
  std::string error;
  auto renderer = DesktopRenderer::Create(GameArtRegistry(), &error);
  ASSERT_TRUE(renderer) << error;
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    UiGame g({}, language);
    g.player().Money = 50;  // the first rows affordable, the rest not
    ASSERT_TRUE(g.Tap("ButtonSettings"));
    g.Frames(2);
    ASSERT_TRUE(g.Tap("ButtonHighContrast"));
    g.Frames(2);
    ASSERT_TRUE(g.engine().accessibility.highContrast);
    g.engine().QueueKey(Key::Back);
    g.Frames(2);
    ASSERT_TRUE(g.Tap("ButtonUpgrade"));
    g.Frames(3);
    renderer->Render(g.engine());
    int rows = 0, covered = 0;
    for (GameObject* o : g.scene().Objects()) {
      if (o->name != "NameStat" || !o->activeInHierarchy()) continue;
      const RectTransform* rt = RectTransform::Of(*o);
      const Rect& r = rt->screenRect();
      const Rect& clip = rt->clipRect();
      if (r.y < clip.y || r.y + r.height > clip.y + clip.height) continue;  // not whole in view
      const GameObject* cover = o->transform().parent()->gameObject().FindDescendant("PanelDisable");
      ASSERT_NE(cover, nullptr);
      covered += cover->GetComponent<Image>()->enabled() ? 1 : 0;
      ++rows;
      EXPECT_GE(TextContrast(renderer->canvas(), r), 4.5f)
          << "\"" << o->GetComponent<TextLabel>()->displayText() << "\" at " << r.y;
    }
    EXPECT_GE(rows, 5);
    EXPECT_GE(covered, 2) << "rows the player cannot buy yet are among them";
  }
}

}  // namespace
