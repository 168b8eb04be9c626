// The game's synthesized sounds: every clip the game names exists, is audible and stays
// within full scale; the loops run into themselves without a jump; the same start-up makes
// the same sounds.
#include "scene/content/GameClips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const ClipLibrary& Clips() {
  static const ClipLibrary clips = SynthesizeGameClips(22050);
  return clips;
}

float Peak(const AudioClip& c) {
  float m = 0;
  for (float s : c.samples) m = std::max(m, std::fabs(s));
  return m;
}

}  // namespace

TEST(GameClips, EveryClipTheGameNamesIsAudibleWithinFullScaleAndOfASensibleLength) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"Audio/Shot", 0.1, 1},   {"Audio/Hit", 0.05, 0.5},    {"Audio/CriticalHit", 0.1, 1}, {"Audio/Purchase", 0.2, 1},
      {"Audio/Coin", 0.1, 0.6}, {"Audio/Click", 0.01, 0.2},  {"Audio/Overheat", 0.5, 2},    {"Audio/Cooling", 0.2, 1.5},
      {"Audio/Nitro", 0.5, 3},  {"Audio/LevelUp", 0.3, 1.5}, {"Audio/BackMusic1", 10, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClip* clip = Clips().Find(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_GE(clip->seconds(), c.minSeconds);
    EXPECT_LE(clip->seconds(), c.maxSeconds);
    const float peak = Peak(*clip);
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
  }
  EXPECT_EQ(Clips().Find("Audio/NoSuchSound"), nullptr);
}

TEST(GameClips, LoopsJoinTheirEndToTheirStartWithoutAJump) {
  for (const char* name : {"Audio/BackMusic1", "Audio/Nitro"}) {
    SCOPED_TRACE(name);
    const AudioClip& c = *Clips().Find(name);
    // The seam is no larger a step than the clip takes anywhere else.
    float largest = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
      largest = std::max(largest, std::fabs(c.samples[i] - c.samples[i - 1]));
    const float seam = std::fabs(c.samples.front() - c.samples.back());
    EXPECT_LE(seam, largest);
  }
}

TEST(GameClips, TheSameStartUpMakesTheSameSounds) {
  const ClipLibrary again = SynthesizeGameClips(22050);
  Clips().ForEach([&](const std::string& name, const AudioClip& clip) {
    const AudioClip* other = again.Find(name);
    ASSERT_NE(other, nullptr) << name;
    EXPECT_EQ(other->samples, clip.samples) << name;
  });
}

// A page makes the library a step at a time: the short sounds first, in one step, then the
// music bar by bar; what it ends with is the same to the sample as the whole library.
TEST(GameClips, MadeAStepAtATimeTheLibraryIsTheSame) {
  GameClipSynthesis steps(22050);
  EXPECT_FALSE(steps.Step());
  EXPECT_TRUE(steps.effectsReady());
  ASSERT_NE(steps.clips().Find("Audio/Shot"), nullptr);
  EXPECT_NE(steps.clips().Find("Audio/Upgrade"), nullptr);
  const AudioClip* shot = steps.clips().Find("Audio/Shot");
  EXPECT_EQ(steps.clips().Find("Audio/BackMusic1"), nullptr);
  int more = 0;
  while (!steps.Step()) ++more;
  EXPECT_EQ(more, 7) << "eight bars of music, the last one finishing it";
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(steps.clips().Find("Audio/Shot"), shot) << "a clip stays where it is while the library grows";
  Clips().ForEach([&](const std::string& name, const AudioClip& clip) {
    const AudioClip* made = steps.clips().Find(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->samples, clip.samples) << name;
  });
}

TEST(GameClips, MusicHasBeatsLouderThanTheGapsBetweenThem) {
  // Energy in the first 30 ms after the first beat against 30 ms just before the second.
  const AudioClip& m = *Clips().Find("Audio/BackMusic1");
  const auto window = static_cast<std::size_t>(0.03 * m.sampleRate);
  const auto beat = static_cast<std::size_t>(60.0 / 112.0 * m.sampleRate);
  auto energy = [&](std::size_t from) {
    double e = 0;
    for (std::size_t i = from; i < from + window; ++i) e += m.samples[i] * m.samples[i];
    return e;
  };
  EXPECT_GT(energy(0), 2 * energy(beat - window - 1));
}
