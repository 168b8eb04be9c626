// The fight's sounds on the whole scene: a shot for every firing tap, a thud for every
// hit, and silence when the player has switched the sound off.
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "scene/CombatSounds.h"

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "support/GameFixture.h"

TEST(CombatSounds, ShotsAndHitsPlayOnlyWithSoundOn) {
  for (const bool soundOn : {true, false}) {
    ManualClock clock(63900000000000.0);
    MemoryPrefs prefs;
    GameSession game(clock, prefs);
    game.Frames(1);
    game.player().bSoundOn = soundOn;
    auto* sounds = game.engine().scene().FindObjectOfType<CombatSounds>();
    ASSERT_NE(sounds, nullptr);
    for (int i = 0; i < 4; ++i) {
      game.TapCannon();
      game.Frames(30);  // the shot lands within half a second
    }
    EXPECT_EQ(sounds->ShotSound->playCount(), soundOn ? 4 : 0);
    EXPECT_EQ(sounds->HitSound->playCount() > 0, soundOn);
  }
}
