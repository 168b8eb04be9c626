// The display settings: the settings panel's switches step the text size through 100, 125
// and 150 %, switch high contrast and reduced motion, say their state, hand it to the
// engine and keep it in the store at once; a later start reads it back, and a stored size
// the panel does not offer reads as the nearest one.
#include "ui/DisplaySettings.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"
#include "ui/UiGame.h"

namespace {

std::string Caption(UiGame& g, const char* button) {
  return g.Element(button)->gameObject().FindDescendant("Text")->GetComponent<TextLabel>()->displayText();
}

TEST(DisplaySettings, TheSwitchesSayTheirStateReachTheEngineAndAreKept) {
  UiGame g({}, "en");
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  g.Frames(1);
  EXPECT_EQ(Caption(g, "ButtonTextSize"), "Text size: 100 %");
  EXPECT_EQ(Caption(g, "ButtonHighContrast"), "High contrast: off");
  EXPECT_EQ(Caption(g, "ButtonReduceMotion"), "Reduce motion: off");
  const float sizes[] = {1.25f, 1.5f, 1.0f};  // and round again
  const char* captions[] = {"Text size: 125 %", "Text size: 150 %", "Text size: 100 %"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(g.Tap("ButtonTextSize"));
    g.Frames(1);
    EXPECT_EQ(Caption(g, "ButtonTextSize"), captions[i]);
    EXPECT_FLOAT_EQ(g.engine().accessibility.textScale, sizes[i]);
    EXPECT_EQ(g.engine().prefs().GetInt("TextSize", -1), static_cast<int>(sizes[i] * 100));
  }
  ASSERT_TRUE(g.Tap("ButtonHighContrast"));
  ASSERT_TRUE(g.Tap("ButtonReduceMotion"));
  g.Frames(1);
  EXPECT_EQ(Caption(g, "ButtonHighContrast"), "High contrast: on");
  EXPECT_EQ(Caption(g, "ButtonReduceMotion"), "Reduce motion: on");
  EXPECT_TRUE(g.engine().accessibility.highContrast);
  EXPECT_TRUE(g.engine().accessibility.reduceMotion);
  EXPECT_EQ(g.engine().prefs().GetInt("bHighContrast", -1), 1);
  EXPECT_EQ(g.engine().prefs().GetInt("bReduceMotion", -1), 1);
}

TEST(DisplaySettings, AStartReadsWhatWasStoredAndTheNearestSizeForAnyOther) {
  const struct {
    int stored;
    float scale;
  } cases[] = {{125, 1.25f}, {150, 1.5f}, {137, 1.25f}, {-3, 1.0f}, {9999, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EngineFixture f;
    f.prefs.SetInt("TextSize", c.stored);
    f.prefs.SetInt("bHighContrast", 1);
    f.scene().CreateObject("Display").AddComponent<DisplaySettings>();
    f.scene().Load();
    EXPECT_FLOAT_EQ(f.engine.accessibility.textScale, c.scale);
    EXPECT_TRUE(f.engine.accessibility.highContrast);
    EXPECT_FALSE(f.engine.accessibility.reduceMotion);
  }
}

}  // namespace

namespace {

// The phone's own wishes (a browser's prefers-reduced-motion, prefers-contrast: more) turn
// the switches on until the player has set them; what the player set wins afterwards.
TEST(DisplaySettings, TheDevicesWishesAreTheSwitchesStartUntilThePlayerSetsThem) {
  const struct {
    const char* name;
    bool wishMotion, wishContrast;
    int storedMotion, storedContrast;  // -1: never set
    bool motion, contrast;
  } cases[] = {
      {"no wishes, first start", false, false, -1, -1, false, false},
      {"both wished, first start", true, true, -1, -1, true, true},
      {"wished, but the player switched them off", true, true, 0, 0, false, false},
      {"not wished, the player switched them on", false, false, 1, 1, true, true},
      {"one wished, the other set", true, false, -1, 1, true, true},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    if (c.storedMotion >= 0) f.prefs.SetInt("bReduceMotion", c.storedMotion);
    if (c.storedContrast >= 0) f.prefs.SetInt("bHighContrast", c.storedContrast);
    f.engine.application.prefersReducedMotion = c.wishMotion;
    f.engine.application.prefersHighContrast = c.wishContrast;
    f.scene().CreateObject("Display").AddComponent<DisplaySettings>();
    f.scene().Load();
    f.Frames(1);
    EXPECT_EQ(f.engine.accessibility.reduceMotion, c.motion) << c.name;
    EXPECT_EQ(f.engine.accessibility.highContrast, c.contrast) << c.name;
    // A wish taken is the player's own from then on: a later start without it keeps it.
    EXPECT_EQ(f.prefs.GetInt("bReduceMotion", 0), c.motion ? 1 : 0) << c.name;
  }
}

}  // namespace
