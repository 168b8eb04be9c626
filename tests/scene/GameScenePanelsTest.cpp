// The panels as the host scene builds them, on two phone screens in both languages: each
// panel on screen, every shown text fitting its rectangle without breaking a word, no two
// texts of a panel over each other, and every button findable under a name of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlayerController.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "scene/SceneUi.h"
#include "support/GameFixture.h"
#include "ui/GameUIScript.h"
#include "ui/UIOneStatScript.h"
#include "ui/UIRewardRequestScript.h"

namespace {

// One parameter set of the suite. The name labels failures and, with its spaces replaced, becomes
// part of the test name, so names must still differ after that. The safe area is x, y, width,
// height in screen pixels.
struct Phone {
  const char* name;
  int width, height;
  Rect safeArea;
  const char* language;
};

// The y axis runs downwards: the notch phones' safe area spans 110 to 2340 of 2400, so 110 pixels
// are barred at the top and 60 at the bottom.
const Phone kPhones[] = {
    {"720x1280 ru", 720, 1280, {0, 0, 720, 1280}, "ru"},
    {"720x1280 en", 720, 1280, {0, 0, 720, 1280}, "en"},
    {"1080x2400 notch ru", 1080, 2400, {0, 110, 1080, 2230}, "ru"},
    {"1080x2400 notch en", 1080, 2400, {0, 110, 1080, 2230}, "en"},
};

// Edges that merely touch, or cross by up to half a pixel through rounding, do not count. With a
// ending at x = 100, b starting at 99.6 is clear of it (99.6 + 0.5 is past 100), while b starting
// at 99 overlaps.
bool Overlap(const Rect& a, const Rect& b) {
  const float e = 0.5f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

// The inner rectangle may stick out by half a pixel on each side, the same slack for rounding as
// in Overlap.
bool Inside(const Rect& inner, const Rect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

// The part of an element that is drawn: its rectangle inside the clipping of the views above it.
Rect Visible(const RectTransform& rt) {
  const Rect& a = rt.screenRect();
  const Rect& b = rt.clipRect();
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // An element wholly outside its clip gets size zero instead of a negative one: a row at y 900 to
  // 940 under a clip ending at 800 gives 800 - 900 = -100, clamped to 0. CheckPanel skips such
  // labels.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Strict: the walk starts at the parent, so an object is not its own ancestor.
bool IsAncestor(const GameObject& a, const GameObject& b) {
  for (Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

// Problems of one open panel, one per line.
std::string CheckPanel(Engine& engine, GameObject& panel) {
  // Every rectangle read below comes from the layout, so it runs before anything is measured.
  LayoutUI(engine);
  std::ostringstream out;
  const RectTransform* prt = RectTransform::Of(panel);
  const Rect screen{0, 0, static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)};
  if (!Inside(prt->screenRect(), engine.screen.safeArea)) out << panel.name << " leaves the safe area\n";
  (void)screen;
  std::vector<TextLabel*> labels;
  panel.GetComponentsInChildren<TextLabel>(labels);
  std::vector<TextLabel*> shown;
  for (TextLabel* l : labels) {
    const RectTransform* rt = RectTransform::Of(l->gameObject());
    if (!rt || !rt->placed() || l->displayText().empty()) continue;
    // Rows scrolled out of the view are not drawn.
    const Rect seen = Visible(*rt);
    if (seen.width <= 0 || seen.height <= 0) continue;
    shown.push_back(l);
    // Text is measured against the local rectangle, in the label's own units, whereas the overlap
    // test further down compares screen rectangles.
    const LocalRect& r = rt->rect();
    // As drawn: at the player's text size, shrunk where it would not fit.
    l->UpdateLayout(r.width, r.height, engine.accessibility.textScale);
    if (l->preferredHeight() > r.height + 0.5f)
      out << l->gameObject().name << " \"" << l->displayText() << "\" is taller than its rectangle\n";
    // Words are split at whitespace only, and one wider than the rectangle could not stay on a
    // single line. The font size is the one UpdateLayout settled on, so this has to come after it.
    std::istringstream words(l->displayText());
    for (std::string w; words >> w;)
      if (TextMeasurer::Current().Measure(w, l->shownFontSize(), l->bold) > r.width + 0.5f)
        out << l->gameObject().name << " breaks the word \"" << w << "\"\n";
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      GameObject& a = shown[i]->gameObject();
      GameObject& b = shown[j]->gameObject();
      // A label nested in another label's object shares its area by design of the tree, so such a
      // pair is exempt.
      if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
      // Whole visible rectangles are compared, not the drawn text, so two labels whose empty
      // margins cross are reported too.
      if (Overlap(Visible(*RectTransform::Of(a)), Visible(*RectTransform::Of(b))))
        out << a.name << " \"" << shown[i]->displayText() << "\" overlaps " << b.name << " \"" << shown[j]->displayText()
            << "\"\n";
    }
  // The first problems tell the story; a broken layout would otherwise list thousands.
  std::string all = out.str();
  if (all.size() > 2000) all = all.substr(0, 2000) + "...\n";
  return all;
}

// The clock and the prefs are declared before the session built on them, so they are constructed
// first and destroyed last.
class GameScenePanels : public ::testing::TestWithParam<Phone> {
 protected:
  ManualClock clock{63900000000000.0};
  MemoryPrefs prefs;
  std::unique_ptr<GameSession> game;

  void SetUp() override {
    game = std::make_unique<GameSession>(clock, prefs, GetParam().language);
    Engine& engine = game->engine();
    // The screen is set before the UI is built and before the first frame, so no layout here
    // starts from another size.
    engine.screen.width = GetParam().width;
    engine.screen.height = GetParam().height;
    engine.screen.safeArea = GetParam().safeArea;
    // The host scene's whole UI, whose builder builds these panels on its front layer.
    if (!engine.scene().Find("UIShopEmerald")) {
      SceneUi ui{engine, game->ui(), game->player(), game->cannon(), game->enemy()};
      BuildGameSceneUi(ui);
    }
    // A handler that is already installed is kept.
    if (!engine.uiPointerHandler) InstallUIInput(engine);
    game->player().Lvl = 1;
    game->Frames(2);
  }
  GameUIScript& ui() { return game->ui(); }
};

TEST_P(GameScenePanels, EveryPanelFitsTheScreenAndItsTexts) {
  // The function opens its panel and returns the panel's root object for CheckPanel.
  struct Opening {
    const char* name;
    std::function<GameObject*()> open;
  };
  GameUIScript& root = ui();
  const Opening openings[] = {
      {"upgrade table", [&] { root.ShowUpgradeTable(); return root.UITableUpgrade; }},
      {"shop", [&] { root.ShowShop(); return root.UIShop; }},
      {"perk shop", [&] { root.ShowShopAds(); return root.UIShopAds; }},
      {"crystal shop", [&] { root.ShowShopEmerald(); return root.UIShopEmerald; }},
      {"booster statistics", [&] { root.ShowBoosterStatistics(); return root.UIBoosterStatistics; }},
      {"bank", [&] { root.ShowBank(); return root.AllWidgets.back(); }},
      {"gift", [&] {
         root.ShowRewardRequest();
         // No field of the UI script is used for this window; it is taken as the newest widget, so
         // nothing else may be opened between the two lines.
         GameObject* panel = root.AllWidgets.back();
         panel->GetComponent<UIRewardRequestScript>()->Show(1234567, 89, 0, 0);
         return panel;
       }},
      {"one stat", [&] {
         root.ShowUpgradeTable();  // its window stands over its table, and goes with it
         GameObject& p = game->engine().scene().Instantiate(*root.UIOneStat, &root.CanvasFrontRef->transform());
         p.GetComponent<UIOneStatScript>()->Show(game->player().AllStats[3]);
         return &p;
       }},
  };
  for (const Opening& o : openings) {
    // Each panel is checked alone: the previous ones are closed and a frame passes before the next
    // opens.
    root.DestroyAllWidgets();
    game->Frames(1);
    GameObject* panel = o.open();
    ASSERT_NE(panel, nullptr) << o.name;
    game->Frames(2);
    EXPECT_EQ(CheckPanel(game->engine(), *panel), "") << o.name << " on " << GetParam().name;
    // The rows further down a list, scrolled into view.
    if (auto* scroll = panel->GetComponentInChildren<ScrollView>()) {
      // The check above covered the opening position; 0.5 is the middle of the list and 0 its end.
      for (float t : {0.5f, 0.0f}) {
        scroll->SetVerticalNormalizedPosition(t);
        game->Frames(1);
        EXPECT_EQ(CheckPanel(game->engine(), *panel), "") << o.name << " scrolled to " << t << " on " << GetParam().name;
      }
    }
    // The test instantiated this window itself, so it also destroys it. The std::string makes the
    // comparison one of text, not of pointers.
    if (o.name == std::string("one stat")) game->engine().scene().Destroy(*panel);
  }
}

TEST_P(GameScenePanels, ButtonsHaveNamesOfTheirOwn) {
  GameUIScript& root = ui();
  root.ShowShop();
  root.ShowShopAds();
  root.ShowShopEmerald();
  game->Frames(2);
  std::map<std::string, int> names;
  // A missing name starts at zero, so two buttons sharing a name count 2 and fail under that name.
  // A lookup by name could not tell them apart.
  for (Button* b : game->engine().scene().FindObjectsOfType<Button>()) ++names[b->gameObject().name];
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
  // The count alone would pass with no buttons at all, so some expected names are looked up as
  // well.
  for (const char* name : {"ShopItem1", "ShopItem12", "PerkItem23", "ButtonClaimAdsQuest", "ButtonFreeCrystals",
                           "ButtonNoAds", "ButtonRestorePurchases"})
    EXPECT_NE(game->engine().scene().Find(name), nullptr) << name;
}

INSTANTIATE_TEST_SUITE_P(Phones, GameScenePanels, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                           std::string n = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores here:
                           // "720x1280 ru" becomes "720x1280_ru". The cast matters because isalnum
                           // is undefined for negative char values.
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
