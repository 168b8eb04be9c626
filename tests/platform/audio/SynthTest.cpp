// The synthesis building blocks: where a tone lands in the buffer and how its envelope
// opens and closes, the finishing steps (peak limiting, folding a loop's tail), and the
// noise and filter the bursts are made of.
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Synth, ATonesEnvelopeOpensFromSilenceAndClosesAtItsEnd) {
  constexpr int kRate = 1000;
  std::vector<float> buf(100, 0.0f);
  buf[0] = 0.125f;  // what is there already stays and is added to
  Synth::AddTone(buf, kRate, 0.2, 0.5, {50, 0.5f, Synth::Wave::Sine, 0.01f, 0, 0.05f});
  ASSERT_EQ(buf.size(), 700u) << "the buffer grows to the tone's end";
  EXPECT_EQ(buf[0], 0.125f);
  EXPECT_EQ(buf[150], 0.0f) << "nothing before the start";
  EXPECT_EQ(buf[200], 0.0f) << "the attack opens from silence";
  float loudest = 0;
  for (std::size_t i = 200; i < 700; ++i) loudest = std::max(loudest, std::fabs(buf[i]));
  EXPECT_NEAR(loudest, 0.5f, 0.01f);
  EXPECT_LT(std::fabs(buf[699]), 0.02f) << "the release closes it";
}

TEST(Synth, FinishLimitsOnlyWhatIsLouderThanThePeak) {
  const AudioClip quiet = Synth::Finish({0.25f, -0.5f}, 8000, 0.8f);
  EXPECT_EQ(quiet.sampleRate, 8000);
  EXPECT_EQ(quiet.samples, (std::vector<float>{0.25f, -0.5f}));
  const AudioClip loud = Synth::Finish({1.0f, -2.0f, 0.5f}, 8000, 0.8f);
  EXPECT_EQ(loud.samples, (std::vector<float>{0.4f, -0.8f, 0.2f}));
}

TEST(Synth, FoldLoopAddsWhatRangOnPastTheEndOntoTheStart) {
  std::vector<float> buf = {1, 2, 3, 4, 5, 6, 7};
  Synth::FoldLoop(buf, 3);
  EXPECT_EQ(buf, (std::vector<float>{1 + 4 + 7, 2 + 5, 3 + 6}));
  std::vector<float> shorter = {1};
  Synth::FoldLoop(shorter, 3);
  EXPECT_EQ(shorter, (std::vector<float>{1, 0, 0})) << "a short buffer is padded with silence";
}

TEST(Synth, NoiseRepeatsPerSeedAndTheLowPassTakesTheEdgeOffIt) {
  Synth::Noise a(7), b(7), c(8);
  std::vector<float> first, again, other;
  for (int i = 0; i < 64; ++i) {
    first.push_back(a.Next());
    again.push_back(b.Next());
    other.push_back(c.Next());
  }
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  for (float n : first) EXPECT_TRUE(n >= -1 && n < 1) << n;

  // A tone at half the sample rate, the fastest there is, comes through a 100 Hz filter
  // at a small fraction of its level.
  Synth::LowPass lp(100, 8000);
  float settled = 0;
  for (int i = 0; i < 400; ++i) {
    const float y = lp.Process(i % 2 ? 1.0f : -1.0f);
    if (i >= 200) settled = std::max(settled, std::fabs(y));
  }
  EXPECT_LT(settled, 0.05f);
}

}  // namespace
