// The tap cooler: bound to its own button, hidden at start, one degree off per tap.
#include "combat/HandCoolerScript.h"

#include <gtest/gtest.h>

#include "combat/CannonScript.h"
#include "combat/CombatFixture.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace {

// Puts a cannon and a cooler with its button in the scene, then clicks the button and reads the
// cannon's temperature and the requested fly-off label. The cooler hides its own object in the
// start step, so StartAndShow runs that step before showing it again; shown earlier, it would be
// hidden by the first frame.
class HandCoolerScriptTest : public CombatFixture {
 protected:
  HandCoolerScriptTest() {
    cannon = &scene().CreateObject("Cannon").AddComponent<CannonScript>();
    GameObject& o = scene().CreateObject("HandCooler");
    o.transform().SetLocalPosition({-3, 2, 0});
    button = &o.AddComponent<Button>();
    cooler = &o.AddComponent<HandCoolerScript>();
  }

  void StartAndShow() {
    scene().Load();
    Frames(1, 0);
    ASSERT_FALSE(cooler->gameObject().activeSelf());
    cooler->gameObject().SetActive(true);  // as the controller does once the perk is owned
  }

  CannonScript* cannon = nullptr;
  Button* button = nullptr;
  HandCoolerScript* cooler = nullptr;
};

TEST_F(HandCoolerScriptTest, EachTapTakesADegreeOffButNotBelowZero) {
  struct Case {
    float temperature;
    float after;
    const char* shown;  // nullptr: nothing shown
  };
  // The label gives the degrees really taken off: from 0.3 a tap removes 0.3, not 1. A cannon
  // already below zero stays at -4 and is not warmed up to 0.
  const Case cases[] = {
      {5, 4, "-1.0°C"},
      {0.3f, 0, "-0.3°C"},
      {0, 0, nullptr},
      {-4, -4, nullptr},
  };
  StartAndShow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    uiRequests.Clear();
    cannon->CurrentTemperature = c.temperature;
    button->Click();
    EXPECT_EQ(cannon->CurrentTemperature, c.after);
    const auto texts = Requests("CreateFlyOffText");
    if (!c.shown) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, c.shown);
    EXPECT_EQ(texts[0]->position, Vector3(-3 + 1.4f, 2, 0));
  }
}

TEST_F(HandCoolerScriptTest, HiddenButtonCannotBePressed) {
  scene().Load();
  Frames(1, 0);
  cannon->CurrentTemperature = 5;
  button->Click();
  EXPECT_EQ(cannon->CurrentTemperature, 5);
}

TEST_F(HandCoolerScriptTest, RemovedCoolerLeavesTheButtonUnbound) {
  StartAndShow();
  // Destroys the cooler component alone. The button lives on and can still be clicked, so a
  // handler left behind would call into a dead cooler.
  scene().Destroy(*cooler);
  Frames(1, 0);
  EXPECT_EQ(button->onClick.Count(), 0u);
  cannon->CurrentTemperature = 5;
  button->Click();
  EXPECT_EQ(cannon->CurrentTemperature, 5);
}

}  // namespace
