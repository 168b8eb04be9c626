// The host scene's UI on two phone screens, in both languages: every HUD element inside
// the safe area, none overlapping another, every text fitting its rectangle, and each
// button the script driver taps found once under its name.
#include "scene/SceneUi.h"

#include <gtest/gtest.h>

#include "localisation/Translator.h"
#include "platform/ui/TextLabel.h"
#include "ui/layout/RelativeSizer.h"
#include "ui/UiGame.h"

namespace {

// Each test builds its own UiGame, drives it through the player, enemy, cannon and UI objects, and
// runs frames so that the scene reacts before anything is read back. The layout tests then compare
// screen rectangles or label sizes, after Busy has filled the HUD with wide values. The enemy and
// nitro tests instead take a reading, change the screen or the pointers, and compare a second
// reading with the first.
const char* const kHud[] = {"PanelMoney", "PanelEmerald", "PanelAdsCoin", "ButtonSettings",
                            "CannonTemperature", "CannonTemperatureBar", "ButtonPrev", "ButtonNext",
                            "PanelWorth", "PanelIncome", "EnemyInfo", "TextTutorial",
                            "ButtonShop", "ButtonSpecial", "ButtonShopAds", "ButtonLaboratory",
                            "ButtonUpgrade", "ButtonBank", "ButtonFastCold"};

// Strict comparisons let neighbours share an edge: a box spanning x 0 to 100 and one starting at
// 100 do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Half a pixel of slack on each side absorbs rounding: with a safe area starting at y 110, a top
// at 109.6 passes and 109.4 fails.
bool Inside(const Rect& inner, const Rect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

struct Screen {
  const char* name;
  UiScreen screen;
  const char* language;
};

// The notched safe area runs from y 110 to 110 + 2230 = 2340, so it also keeps the last 60 of the
// 2400 pixels free.
const Screen kScreens[] = {
    {"720x1280 ru", {720, 1280, {0, 0, 720, 1280}}, "ru"},
    {"720x1280 en", {720, 1280, {0, 0, 720, 1280}}, "en"},
    {"1080x2400 notch ru", {1080, 2400, {0, 110, 1080, 2230}}, "ru"},
    {"1080x2400 notch en", {1080, 2400, {0, 110, 1080, 2230}}, "en"},
};

// A busy state: big numbers, every stat line, both level buttons, a long hint.
void Busy(UiGame& g) {
  g.player().Lvl = 10;
  g.player().Money = 987654321e9f;
  g.player().Emerald = 9999999;
  g.player().IncomeMoney = 5;
  g.enemy().Lvl = 3;
  g.enemy().Restart(3);
  g.Frames(1);
  // Written after Restart and a frame, so neither can replace these wide values; the copy below
  // keeps both stat sets equal.
  g.enemy().ModifyStats = {123456, 654321, 9.87e12f, 1.23e11f, 45.5f, 33.3f};
  g.enemy().BaseStats = g.enemy().ModifyStats;
  g.cannon().CurrentTemperature = 1234.5f;
  g.Frames(2);
  // Set after the last frame here, so nothing run in those frames can overwrite the hint.
  g.Element("TextTutorial")->parts().label->text = Translator::Translate("Теперь у смайликов появилась броня");
}

TEST(GameSceneUi, HudFitsThePhoneScreenWithoutOverlaps) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    UiGame g(s.screen, s.language);
    Busy(g);
    const Rect& safe = s.screen.safeArea;
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* name : kHud) {
      RectTransform* rt = g.Element(name);
      // Must stop the test, because the lines below dereference rt.
      ASSERT_NE(rt, nullptr) << name;
      EXPECT_EQ(g.CountActive(name), 1) << name;
      EXPECT_TRUE(Inside(rt->screenRect(), safe)) << name;
      rects.emplace_back(name, rt->screenRect());
    }
    // Starting j at i + 1 checks each pair once and never a box against itself: 19 names give 171
    // pairs.
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " / " << rects[j].first;
  }
}

TEST(GameSceneUi, EveryShownTextFitsItsRectangle) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    UiGame g(s.screen, s.language);
    Busy(g);
    // The question, the rating and the settings are all opened together, so one pass measures
    // their labels along with the HUD's.
    g.ui().CreateModalWindow(Translator::Translate("Желаете охладить вашу пушку на {0}°C"), [] {}, [] {});
    g.ui().ShowRating();
    g.ui().PressSettings();
    g.Frames(2);
    LayoutUI(g.engine());
    int checked = 0;
    for (TextLabel* label : g.scene().FindObjectsOfType<TextLabel>()) {
      RectTransform* rt = RectTransform::Of(label->gameObject());
      if (!rt || !rt->placed() || label->text.empty()) continue;
      // The text is laid out at the box's width first, since the preferred height depends on where
      // lines wrap.
      label->UpdateLayout(rt->rect().width);
      EXPECT_LE(label->preferredWidth(), rt->rect().width + 0.5f) << label->gameObject().name << ": " << label->text;
      EXPECT_LE(label->preferredHeight(), rt->rect().height + 0.5f) << label->gameObject().name << ": " << label->text;
      ++checked;
    }
    // Labels can be skipped above, so this keeps the test from passing with almost nothing
    // measured.
    EXPECT_GT(checked, 20);
  }
}

TEST(GameSceneUi, ShownRussianTextsHaveEnglishRows) {
  UiGame g({}, "en");
  Busy(g);
  g.ui().CreateModalWindow("?", [] {}, [] {});
  g.ui().ShowRating();
  g.ui().PressSettings();
  g.Frames(2);
  for (TextLabel* label : g.scene().FindObjectsOfType<TextLabel>()) {
    const std::string& t = label->displayText();
    // In UTF-8 the Russian letters begin with byte D0 or D1, while the degree sign begins with C2
    // and is not mistaken for one.
    const bool cyrillic = t.find("\xD0") != std::string::npos || t.find("\xD1") != std::string::npos;
    EXPECT_FALSE(cyrillic) << label->gameObject().name << ": " << t;
  }
}

TEST(GameSceneUi, EnemyFitsTheMainLayerAgainWhenTheScreenChanges) {
  UiGame g;
  auto* sizer = g.enemy().gameObject().GetComponent<RelativeSizer>();
  ASSERT_NE(sizer, nullptr);
  // Both canvas widths below are read through the sizer, so they describe the UI's canvas only if
  // the two share it.
  ASSERT_EQ(sizer->CanvasRef, g.ui().CanvasRef);
  const float before = sizer->CanvasSize().x;
  EXPECT_LE(sizer->CurrentBounds.size().x, sizer->RelWidth * before + 1e-3f);
  g.engine().screen.Resize(1536, 2048);  // wider in the world: the camera keeps its height
  g.Frames(2);
  const float after = sizer->CanvasSize().x;
  EXPECT_GT(after, before);
  EXPECT_LE(sizer->CurrentBounds.size().x, sizer->RelWidth * after + 1e-3f);
  // On a wider canvas the height share can become the tighter limit, so it is checked too.
  EXPECT_LE(sizer->CurrentBounds.size().y, sizer->RelHeight * sizer->CanvasSize().y + 1e-3f);
}

}  // namespace

namespace {

// On a phone every finger is a pointer of its own: the nitro held with one keeps flowing
// while another taps the cannon, and stops when its own finger lifts.
TEST(GameSceneUi, ASecondFingerTappingTheCannonKeepsTheHeldNitroFlowing) {
  UiGame g;
  g.player().StrenghtNitro->SetLvl(1);
  g.player().VolumeNitro->SetLvl(1);
  g.Frames(2);
  const Rect nitro = g.Element("Nitro")->screenRect();
  const Vector3 cannon = g.parts().camera->WorldToScreenPoint(g.engine().screen, g.cannon().transform().position());
  // Pointer 1 gets no release until the end, so it stays down through all of pointer 2's taps.
  g.engine().QueuePointer({PointerPhase::Press, nitro.centerX(), nitro.centerY(), 1});
  g.Seconds(0.2);
  const float before = g.cannon().CurrentNitro;
  for (int i = 0; i < 3; ++i) {
    g.engine().QueuePointer({PointerPhase::Press, cannon.x, cannon.y, 2});
    g.Frames(2);
    g.engine().QueuePointer({PointerPhase::Release, cannon.x, cannon.y, 2});
    g.Seconds(0.2);
  }
  // The last tap is followed by 0.2 s, so a shot from it is still under 0.3 s old, while one from
  // an earlier tap would be over 0.4 s old.
  EXPECT_LT(g.cannon().ElapsedTimeFromLastFire, 0.3f) << "the second finger fired";
  const float during = g.cannon().CurrentNitro;
  EXPECT_LT(during, before) << "the tank drains while the first finger holds";
  g.Seconds(0.2);
  EXPECT_LT(g.cannon().CurrentNitro, during) << "and goes on draining";
  g.engine().QueuePointer({PointerPhase::Release, nitro.centerX(), nitro.centerY(), 1});
  // The release is handled before the new baseline is taken, so draining from the hold's last
  // moments is not counted against the refill.
  g.Frames(2);
  const float after = g.cannon().CurrentNitro;
  g.Seconds(0.2);
  // Equality passes as well, so a level that merely stands still is accepted and only further
  // draining fails.
  EXPECT_GE(g.cannon().CurrentNitro, after) << "let go, it only refills";
}

}  // namespace
