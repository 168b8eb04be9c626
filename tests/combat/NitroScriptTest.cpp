// The nitro button: flow while held, the sound on flow changes, the empty tank, the stock
// slider and the button hidden until nitro is bought.
#include "combat/NitroScript.h"

#include <gtest/gtest.h>

#include "combat/CannonScript.h"
#include "combat/CombatFixture.h"
#include "platform/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

class NitroScriptTest : public CombatFixture {
 protected:
  NitroScriptTest() {
    cannon = &scene().CreateObject("Cannon").AddComponent<CannonScript>();
    GameObject& o = scene().CreateObject("Nitro");
    nitro = &o.AddComponent<NitroScript>();
    sound = &o.AddComponent<AudioSource>();
    image = &o.AddComponent<Image>();
    slider = &scene().CreateObject("NitroSlider").AddComponent<Slider>();
    nitro->CannonRef = cannon;
    nitro->SliderRef = slider;
    nitro->ImageRef = image;
    Set(&PlayerController::StrenghtNitro, 30);
    Set(&PlayerController::VolumeNitro, 300);
    scene().Load();
    Frames(1, 0);
  }

  CannonScript* cannon = nullptr;
  NitroScript* nitro = nullptr;
  AudioSource* sound = nullptr;
  Image* image = nullptr;
  Slider* slider = nullptr;
};

TEST_F(NitroScriptTest, HeldButtonFlowsUntilTheTankIsEmptyThenStopsTheSound) {
  cannon->CurrentNitro = 30;
  nitro->OnPointerDown();
  Frames(1, 0.5f);
  EXPECT_EQ(cannon->CurrentNitro, 10);
  EXPECT_EQ(cannon->CurrentTemperature, -15);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(nitro->IsUsingNitro());

  Frames(1, 0.5f);
  EXPECT_EQ(cannon->CurrentNitro, 0);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_FALSE(nitro->IsUsingNitro());  // ended although still held
  EXPECT_EQ(sound->playCount(), 1);

  Frames(1, 0.5f);
  EXPECT_EQ(cannon->CurrentTemperature, -22.5f);  // nothing more flowed
}

TEST_F(NitroScriptTest, TankEmptiedInTheFirstFrameOrAlreadyEmptyPlaysNoSound) {
  struct Case {
    float nitro;
    float temperatureAfter;
  };
  const Case cases[] = {{10, -7.5f}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nitro);
    cannon->CurrentNitro = c.nitro;
    cannon->CurrentTemperature = 0;
    nitro->OnPointerDown();
    Frames(1, 0.5f);
    EXPECT_EQ(cannon->CurrentTemperature, c.temperatureAfter);
    EXPECT_FALSE(nitro->IsUsingNitro());
    EXPECT_EQ(sound->playCount(), 0);
  }
}

TEST_F(NitroScriptTest, ReleaseOrLeavingTheButtonStopsTheFlowAndTheSound) {
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave);
    cannon->CurrentNitro = 300;
    nitro->OnPointerDown();
    Frames(1, 0.25f);
    ASSERT_TRUE(sound->isPlaying());
    if (leave)
      nitro->OnPointerExit();
    else
      nitro->OnPointerUp();
    const float nitroLeft = cannon->CurrentNitro;
    Frames(1, 0.25f);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(cannon->CurrentNitro, nitroLeft);
  }
}

TEST_F(NitroScriptTest, SliderShowsTheStockShareOfTheVolume) {
  cannon->CurrentNitro = 75;
  Frames(1, 0);
  EXPECT_EQ(slider->value(), 0.25f);
}

TEST_F(NitroScriptTest, ButtonIsHiddenAndUnpressableUntilNitroIsBought) {
  Set(&PlayerController::StrenghtNitro, 0);
  Frames(1, 0);
  EXPECT_FALSE(slider->gameObject().activeSelf());
  EXPECT_FALSE(image->enabled());
  Set(&PlayerController::StrenghtNitro, 30);
  Frames(1, 0);
  EXPECT_TRUE(slider->gameObject().activeSelf());
  EXPECT_TRUE(image->enabled());
}

}  // namespace
