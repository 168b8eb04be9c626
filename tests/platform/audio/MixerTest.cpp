// The mixer: each Play() starts a sound from its beginning, loops restart and keep
// going, stops and volume changes glide instead of clicking, overlapping shots of one
// source are bounded, and sources that vanish end their loops but let one-shots ring out.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/AudioSource.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kRate = 1000;  // small numbers: a sample a millisecond

AudioClip Constant(float value, int samples) {
  AudioClip c;
  c.sampleRate = kRate;
  c.samples.assign(static_cast<std::size_t>(samples), value);
  return c;
}

struct Mix {
  Mixer mixer{kRate};
  std::vector<float> out;
  Mix() { mixer.masterVolume = 1; }
  // Left channel of `frames` frames.
  std::vector<float> Render(int frames) {
    out.assign(static_cast<std::size_t>(frames) * 2, 9.0f);
    mixer.Render(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]);
      left.push_back(out[2 * i]);
    }
    return left;
  }
};

SourceState Source(std::uint64_t key, const AudioClip* clip, int playCount, bool playing = true, bool loop = false,
                   float volume = 1) {
  SourceState s;
  s.key = key;
  s.clip = clip;
  s.playCount = playCount;
  s.playing = playing;
  s.loop = loop;
  s.volume = volume;
  return s;
}

}  // namespace

TEST(Mixer, EachPlayStartsTheClipFromItsBeginningAndAOneShotEnds) {
  const AudioClip beep = Constant(0.5f, 100);
  Mix m;
  m.mixer.Update({Source(1, &beep, 0, false)});
  EXPECT_FLOAT_EQ(m.Render(10)[5], 0);  // seen, not played yet
  m.mixer.Update({Source(1, &beep, 1)});
  std::vector<float> a = m.Render(150);
  EXPECT_FLOAT_EQ(a[0], 0.5f);  // at full level at once
  EXPECT_FLOAT_EQ(a[99], 0.5f);
  EXPECT_FLOAT_EQ(a[120], 0);
  EXPECT_EQ(m.mixer.activeVoices(), 0);
  m.mixer.Update({Source(1, &beep, 1)});  // still "playing", but no new Play()
  EXPECT_FLOAT_EQ(m.Render(10)[0], 0);
}

TEST(Mixer, OverlappingPlaysAddUpToABoundPerSource) {
  const AudioClip beep = Constant(0.1f, 1000);
  Mix m;
  m.mixer.Update({Source(1, &beep, 0)});
  for (int i = 1; i <= 10; ++i) {
    m.mixer.Update({Source(1, &beep, i)});
    m.Render(1);
  }
  const std::vector<float> later = m.Render(100);  // the ones that gave way have faded out
  EXPECT_EQ(m.mixer.activeVoices(), Mixer::kMaxVoicesPerSource);
  EXPECT_NEAR(later.back(), 0.1f * Mixer::kMaxVoicesPerSource, 1e-4f);
}

TEST(Mixer, StopAndVolumeChangesGlideOverTwentyMilliseconds) {
  const AudioClip hum = Constant(0.5f, 10000);
  Mix m;
  m.mixer.Update({Source(1, &hum, 0, true, true)});  // a loop already playing is picked up
  EXPECT_FLOAT_EQ(m.Render(5)[4], 0.5f);
  m.mixer.Update({Source(1, &hum, 0, true, true, 0.5f)});
  std::vector<float> v = m.Render(40);
  EXPECT_GT(v[2], 0.25f);  // still on its way down
  EXPECT_LT(v[2], 0.5f);
  EXPECT_FLOAT_EQ(v[30], 0.25f);
  for (std::size_t i = 1; i < v.size(); ++i) EXPECT_LE(v[i], v[i - 1] + 1e-6f);
  m.mixer.Update({Source(1, &hum, 0, false, true, 0.5f)});
  v = m.Render(40);
  EXPECT_GT(v[2], 0);
  EXPECT_FLOAT_EQ(v[30], 0);
  EXPECT_EQ(m.mixer.activeVoices(), 0);
}

TEST(Mixer, LoopsWrapAroundAndRestartOnPlay) {
  AudioClip ramp;
  ramp.sampleRate = kRate;
  for (int i = 0; i < 10; ++i) ramp.samples.push_back(0.01f * static_cast<float>(i));
  Mix m;
  m.mixer.Update({Source(1, &ramp, 0, false, true)});
  m.mixer.Update({Source(1, &ramp, 1, true, true)});
  std::vector<float> v = m.Render(25);
  EXPECT_FLOAT_EQ(v[3], 0.03f);
  EXPECT_FLOAT_EQ(v[13], 0.03f);  // round again
  EXPECT_FLOAT_EQ(v[23], 0.03f);
  m.mixer.Update({Source(1, &ramp, 2, true, true)});  // Play() again: from the start
  v = m.Render(60);
  EXPECT_EQ(m.mixer.activeVoices(), 1);  // the old voice has faded out
  EXPECT_NEAR(v[59], 0.09f, 1e-6f);      // the new voice alone, in its sixth round
}

// A page makes its music while the game already plays: the loop started without a clip is
// heard once the clip is there, and only once.
TEST(Mixer, ALoopWhoseClipComesLaterIsHeardOnceItComes) {
  const AudioClip hum = Constant(0.2f, 100);
  Mix m;
  m.mixer.Update({Source(1, nullptr, 1, true, true)});
  EXPECT_EQ(m.mixer.activeVoices(), 0);
  m.mixer.Update({Source(1, &hum, 1, true, true)});
  m.mixer.Update({Source(1, &hum, 1, true, true)});
  EXPECT_EQ(m.mixer.activeVoices(), 1);
  EXPECT_NEAR(m.Render(10)[5], 0.2f, 1e-6f);
  m.mixer.Update({Source(1, &hum, 1, false, true)});  // stopped: it stays stopped
  m.Render(100);
  m.mixer.Update({Source(1, &hum, 1, false, true)});
  EXPECT_EQ(m.mixer.activeVoices(), 0);
}

TEST(Mixer, VanishedSourcesEndTheirLoopsButLetOneShotsRingOut) {
  const AudioClip hum = Constant(0.2f, 10000);
  const AudioClip boom = Constant(0.3f, 200);
  Mix m;
  m.mixer.Update({Source(1, &hum, 0, true, true), Source(2, &boom, 0)});
  m.mixer.Update({Source(1, &hum, 0, true, true), Source(2, &boom, 1)});
  EXPECT_NEAR(m.Render(10)[9], 0.5f, 1e-6f);
  m.mixer.Update({});
  const std::vector<float> v = m.Render(100);
  EXPECT_NEAR(v[50], 0.3f, 1e-6f);  // the loop is gone, the boom goes on
  EXPECT_EQ(m.mixer.activeVoices(), 1);
}

TEST(Mixer, ClipsAtAnotherRateArePlayedAtTheirOwnPitch) {
  AudioClip slow;
  slow.sampleRate = kRate / 2;
  slow.samples = {0, 1, 0, 1};
  Mix m;
  m.mixer.Update({Source(1, &slow, 0)});
  m.mixer.Update({Source(1, &slow, 1)});
  const std::vector<float> v = m.Render(10);
  EXPECT_FLOAT_EQ(v[1], 0.5f);  // halfway between the first two samples
  EXPECT_FLOAT_EQ(v[2], 1);
  EXPECT_FLOAT_EQ(v[9], 0);  // four samples at half rate last eight frames
}

TEST(Mixer, TheOutputNeverLeavesFullScale) {
  const AudioClip loud = Constant(0.9f, 100);
  Mix m;
  std::vector<SourceState> many;
  for (std::uint64_t k = 1; k <= 40; ++k) many.push_back(Source(k, &loud, 0, false));
  m.mixer.Update(many);
  for (auto& s : many) s.playCount = 1, s.playing = true;
  m.mixer.Update(many);
  EXPECT_LE(m.mixer.activeVoices(), Mixer::kMaxVoices);
  for (float s : m.Render(50)) EXPECT_LE(std::fabs(s), 1.0f);
}

TEST(Mixer, CollectsTheScenesSourcesWithMutedOnesAtZeroAndNamesWithoutASound) {
  EngineFixture f;
  ClipLibrary clips;
  clips.Add("Audio/Known", Constant(0.5f, 10));
  GameObject& a = f.scene().CreateObject("A");
  auto& first = a.AddComponent<AudioSource>();
  first.clip = "Audio/Known";
  first.volume = 0.4f;
  auto& second = a.AddComponent<AudioSource>();
  second.clip = "Audio/Unknown";
  second.mute = true;
  f.scene().CreateObject("Hidden").AddComponent<AudioSource>().gameObject().SetActive(false);
  f.scene().Load();
  first.Play();
  std::vector<SourceState> states;
  std::vector<std::string> missing;
  CollectSources(f.scene(), clips, states, &missing);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_NE(states[0].key, states[1].key);
  EXPECT_EQ(states[0].clip, clips.Find("Audio/Known"));
  EXPECT_FLOAT_EQ(states[0].volume, 0.4f);
  EXPECT_TRUE(states[0].playing);
  EXPECT_EQ(states[0].playCount, 1);
  EXPECT_EQ(states[1].clip, nullptr);
  EXPECT_FLOAT_EQ(states[1].volume, 0);
  EXPECT_EQ(missing, std::vector<std::string>{"Audio/Unknown"});
}
