// The nitro button: flow while held, the sound on flow changes, the empty tank, the stock
// slider and the button hidden until nitro is bought; and the button pressed on the screen.
#include "combat/NitroScript.h"

#include <gtest/gtest.h>

#include "combat/CannonScript.h"
#include "combat/CombatFixture.h"
#include "platform/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/UiGame.h"

namespace {

// Holds and releases the nitro button, first by calling the script's pointer handlers directly and
// then through pointer events in a whole game. The fixture wires cannon, slider, image and sound
// to the script, sets a strength of 30 and a volume of 300, and runs the start frame itself, so
// each test begins with a working button. A held button turns the cannon's CurrentNitro into lower
// CurrentTemperature frame by frame, and the sound follows the flow.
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
  // Half a second uses 20 nitro and cools by 30 x 0.5 = 15 degrees.
  EXPECT_EQ(cannon->CurrentNitro, 10);
  EXPECT_EQ(cannon->CurrentTemperature, -15);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(nitro->IsUsingNitro());

  // Only 10 of the 20 units wanted are left, so this frame cools by half as much, 7.5 degrees, and
  // ends the flow.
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
  // Ten units last for part of the frame and still cool by 7.5 degrees, but the flow is over
  // before the sound would start.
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
    // Refilled for each round, so that the flow can only stop because the finger left or was
    // lifted.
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
  // 75 of a volume of 300 is a quarter.
  EXPECT_EQ(slider->value(), 0.25f);
}

TEST_F(NitroScriptTest, ButtonIsHiddenAndUnpressableUntilNitroIsBought) {
  Set(&PlayerController::StrenghtNitro, 0);
  Frames(1, 0);
  EXPECT_FALSE(slider->gameObject().activeSelf());
  EXPECT_FALSE(image->enabled());
  Set(&PlayerController::StrenghtNitro, 30);
  // The script goes on running while its button is hidden, so one frame after the strength returns
  // the slider and the image are back.
  Frames(1, 0);
  EXPECT_TRUE(slider->gameObject().activeSelf());
  EXPECT_TRUE(image->enabled());
}

}  // namespace

// In the game, through the screen: a finger held on the button flows nitro (and plays
// its sound); lifting it, or sliding it off the button, stops the flow.
TEST(NitroButton, AHoldOnTheScreenFlowsAndLiftingOrSlidingOffStops) {
  UiGame g;
  // Without a level in nitro the button would stay hidden and could not be pressed.
  g.player().StrenghtNitro->SetLvl(1);
  g.Frames(2);
  RectTransform* button = g.Element("Nitro");
  ASSERT_NE(button, nullptr);
  const float x = button->screenRect().centerX(), y = button->screenRect().centerY();
  // The press goes to whatever is topmost at that point, so nothing may cover the button's centre.
  ASSERT_EQ(g.TopAt(x, y), "Nitro");
  const AudioSource* sound = button->gameObject().GetComponent<AudioSource>();
  CannonScript& cannon = g.cannon();
  const float full = cannon.CurrentNitro;
  ASSERT_GT(full, 0);

  g.engine().QueuePointer({PointerPhase::Press, x, y});
  g.Seconds(0.5);
  EXPECT_LT(cannon.CurrentNitro, full) << "held: nitro flows";
  EXPECT_TRUE(sound->isPlaying());
  g.engine().QueuePointer({PointerPhase::Release, x, y});
  g.Frames(1);
  // Read after the frame that handles the release, since nitro may flow until then.
  const float released = cannon.CurrentNitro;
  g.Seconds(0.5);
  EXPECT_GE(cannon.CurrentNitro, released) << "let go: only the refill moves the stock";
  EXPECT_FALSE(sound->isPlaying());

  g.engine().QueuePointer({PointerPhase::Press, x, y});
  g.Seconds(0.25);
  const float held = cannon.CurrentNitro;
  // The stock has also been refilling since the value in released was read, so the new flow has to
  // outpace that refill.
  EXPECT_LT(held, released);
  g.engine().QueuePointer({PointerPhase::Move, x, y - 600});  // off the button, still down
  g.Frames(1);
  const float slid = cannon.CurrentNitro;
  g.Seconds(0.5);
  EXPECT_GE(cannon.CurrentNitro, slid) << "slid off: the flow stopped";
  g.engine().QueuePointer({PointerPhase::Release, x, y - 600});
  g.Frames(1);
}
