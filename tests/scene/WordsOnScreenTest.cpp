// The small texts a player reads, on the real scene through presses, in both languages:
// AdsCoin counted in whole numbers, one name for the perks' button and panel, "Level
// needed" only while it is not met, and the kill reward saying what it is.
#include <gtest/gtest.h>

#include <string>

#include "core/OneStat.h"
#include "platform/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "ui/CellViewScript.h"
#include "ui/UiGame.h"

namespace {

std::string Shown(GameObject& o) { return o.GetComponent<TextLabel>()->displayText(); }
std::string Shown(UiGame& g, const char* name) { return g.Element(name)->parts().label->displayText(); }

struct Words {
  const char* language;
  const char* balance;
  const char* perks;
  const char* perKill;
};
const Words kLanguages[] = {{"en", "Your balance: 500", "Perks", "per kill"},
                            {"ru", "Ваш баланс: 500", "Перки", "за победу"}};

TEST(WordsOnScreen, AdsCoinIsCountedInWholeNumbersLikeCrystals) {
  for (const Words& w : kLanguages) {
    SCOPED_TRACE(w.language);
    UiGame g({}, w.language);
    g.player().AdsCoin = 500;
    g.player().Emerald = 500;
    g.Frames(1);
    EXPECT_EQ(Shown(g, "PlayerAdsCoin"), "500");
    EXPECT_EQ(Shown(g, "PlayerEmerald"), "500");
    ASSERT_TRUE(g.Tap("ButtonShopAds"));
    g.Frames(1);
    EXPECT_EQ(Shown(g, "TextBalance"), w.balance);
  }
}

TEST(WordsOnScreen, ThePerksButtonOpensAPanelOfTheSameName) {
  for (const Words& w : kLanguages) {
    SCOPED_TRACE(w.language);
    UiGame g({}, w.language);
    GameObject* caption = g.Element("ButtonShopAds")->gameObject().FindDescendant("Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(Shown(*caption), w.perks);
    ASSERT_TRUE(g.Tap("ButtonShopAds"));
    g.Frames(1);
    GameObject* title = g.Element("UIShopAds")->gameObject().FindDescendant("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Shown(*title), w.perks);
  }
}

TEST(WordsOnScreen, LevelNeededShowsOnlyWhileThePlayerIsBelowIt) {
  UiGame g({}, "en");
  g.player().Lvl = 3;
  ASSERT_TRUE(g.Tap("ButtonUpgrade"));
  g.Frames(3);  // the rows are made as the table starts, and fill themselves from their own start
  int below = 0, met = 0;
  for (GameObject* cell : g.ui().CellViewList) {
    const OneStat& s = *cell->GetComponent<CellViewScript>()->CurrentStat;
    const bool needed = g.player().Lvl < s.MinimumLvlRequired;
    (needed ? below : met)++;
    SCOPED_TRACE(s.Name);
    for (const char* part : {"LvlCaption", "LvlRequired"})
      EXPECT_EQ(cell->FindDescendant(part)->activeInHierarchy(), needed) << part;
  }
  EXPECT_GT(below, 0);
  EXPECT_GT(met, 0);
  // A level more, and the rows it meets drop the line in the next frame.
  g.player().Lvl = 100;
  g.Frames(1);
  for (GameObject* cell : g.ui().CellViewList) EXPECT_FALSE(cell->FindDescendant("LvlCaption")->activeInHierarchy());
}

TEST(WordsOnScreen, TheKillRewardSaysWhatItIs) {
  for (const Words& w : kLanguages) {
    SCOPED_TRACE(w.language);
    UiGame g({}, w.language);
    EXPECT_EQ(Shown(g, "TextWorth").rfind('+', 0), 0u);
    EXPECT_EQ(Shown(g, "TextWorthCaption"), w.perKill);
    EXPECT_NE(g.Element("WorthIcon"), nullptr) << "beside the money's coin";
  }
}


// A panel opened by a press is drawn in the frame of that press, before its start steps
// run in the next one: its title must already be in the player's language then.
TEST(WordsOnScreen, APanelsTitleIsTranslatedInTheFrameThatOpensIt) {
  const struct {
    const char* button;
    const char* panel;
    const char* title;
  } panels[] = {{"ButtonUpgrade", "UITableUpgrade", "Upgrades"},
                {"ButtonShop", "UIShop", "Shop"},
                {"ButtonShopAds", "UIShopAds", "Perks"}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.button);
    UiGame g({}, "en");
    ASSERT_TRUE(g.Tap(p.button));  // the press's own frame, nothing after it
    GameObject* title = g.Element(p.panel)->gameObject().FindDescendant("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Shown(*title), p.title);
  }
}

}  // namespace
