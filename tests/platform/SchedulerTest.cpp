// Delayed and repeating calls and timed sequences, in scaled game time.
#include "platform/Scene.h"
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {
// Runs delayed calls, repeating calls and step sequences against a clock that advances a sixtieth
// of a second a frame. Most tests hang them on an empty component in a loaded scene and count the
// callbacks after a number of frames; the last one drives a bare Scheduler with times of its own.
// Where a due time falls on a frame boundary, the checks leave a frame of slack for rounding.
class Caller : public Behaviour<Caller> {};
}  // namespace

TEST(Scheduler, DelayedCallRunsOnceAfterItsDelayInScaledTime) {
  EngineFixture f;
  auto& c = f.scene().CreateObject("c").AddComponent<Caller>();
  f.scene().Load();
  int calls = 0;
  c.Invoke("go", 1.0f, [&] { ++calls; });
  f.engine.time.timeScale = 0;
  f.Frames(120);
  EXPECT_EQ(calls, 0);  // paused game time does not advance delayed calls
  f.engine.time.timeScale = 1;
  // 59 frames are just short of the one second delay; the two after them carry the clock past it.
  f.Frames(59);
  EXPECT_EQ(calls, 0);
  f.Frames(2);
  EXPECT_EQ(calls, 1);
  f.Frames(120);
  EXPECT_EQ(calls, 1);
}

TEST(Scheduler, RepeatingCallKeepsItsCadence) {
  EngineFixture f;
  auto& c = f.scene().CreateObject("c").AddComponent<Caller>();
  f.scene().Load();
  int calls = 0;
  c.InvokeRepeating("tick", 0.5f, 0.5f, [&] { ++calls; });
  // Three seconds hold the calls due at 0.5, 1.0 and so on up to 3.0, which makes six; the extra
  // frame makes sure the last is reached.
  f.Frames(60 * 3 + 1);
  EXPECT_EQ(calls, 6);
  c.CancelInvoke("tick");
  f.Frames(60);
  EXPECT_EQ(calls, 6);
}

TEST(Scheduler, CallsMayCancelThemselvesAndOthersWhileRunning) {
  EngineFixture f;
  auto& c = f.scene().CreateObject("c").AddComponent<Caller>();
  f.scene().Load();
  int a = 0, b = 0;
  // The callback goes on using its captures after cancelling itself, so the scheduler must keep a
  // running function alive until it returns. Both calls are due at once, and b must be dropped
  // although its time has come.
  c.InvokeRepeating("a", 0, 0.1f, [&] {
    ++a;
    c.CancelInvoke("a");
    c.CancelInvoke("b");
  });
  c.InvokeRepeating("b", 0, 0.1f, [&] { ++b; });
  f.Frames(30);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(c.IsInvoking("a"));
}

TEST(Scheduler, CallsDieWithTheirComponent) {
  EngineFixture f;
  auto& c = f.scene().CreateObject("c").AddComponent<Caller>();
  f.scene().Load();
  int calls = 0;
  c.Invoke("later", 0.5f, [&] { ++calls; });
  f.scene().Destroy(c.gameObject());
  f.Frames(60);
  EXPECT_EQ(calls, 0);
  // The entry itself has to be gone, not merely skipped when due.
  EXPECT_EQ(f.scene().scheduler().PendingCalls(), 0u);
}

TEST(Scheduler, SequenceWaitsFramesAndSeconds) {
  EngineFixture f;
  auto& c = f.scene().CreateObject("c").AddComponent<Caller>();
  f.scene().Load();
  std::vector<std::pair<std::string, std::int64_t>> seen;
  auto mark = [&](const char* what) { seen.emplace_back(what, f.engine.time.frameCount); };
  c.StartSequence(SequenceBuilder()
                      .Then([&] { mark("first"); })
                      .WaitFrame()
                      .Then([&] { mark("next-frame"); })
                      .WaitSeconds(0.5f)
                      .Then([&] { mark("half-second"); }));
  f.Frames(40);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, 0);  // runs at once, up to its first wait
  EXPECT_EQ(seen[1].second, 1);
  // Half a second is 30 frames, counted from frame 1.
  EXPECT_GE(seen[2].second, 31);
  EXPECT_LE(seen[2].second, 32);
}

TEST(Scheduler, SequenceKeepsStateInItsOwnCapturesAndStopsWithItsObject) {
  EngineFixture f;
  auto& c = f.scene().CreateObject("c").AddComponent<Caller>();
  f.scene().Load();
  int shown = 0;
  // The count lives in the lambda, which has to be mutable and must be kept as one object between
  // steps, since a fresh copy each time would start from 8 again.
  c.StartSequence([&shown, left = 8]() mutable -> Wait {
    ++shown;
    return --left > 0 ? Wait::ForSeconds(0.1f) : Wait::Finish();
  });
  // A quarter of a second at 0.1 s a step leaves the sequence partway; all eight steps would need
  // 0.7 s.
  f.Frames(15);
  const int sofar = shown;
  EXPECT_GT(sofar, 1);
  EXPECT_LT(sofar, 8);
  c.gameObject().SetActive(false);
  f.Frames(120);
  EXPECT_EQ(shown, sofar);
}

TEST(Scheduler, RepeatBuilderSpacesItsRuns) {
  EngineFixture f;
  auto& c = f.scene().CreateObject("c").AddComponent<Caller>();
  f.scene().Load();
  std::vector<int> order;
  c.StartSequence(SequenceBuilder().WaitSeconds(0.6f).Repeat(3, 0.1f, [&](int i) { order.push_back(i); }));
  // Half a second, still inside the wait of 0.6 s; the runs then fall due at about 0.6, 0.7 and
  // 0.8 s.
  f.Frames(30);
  EXPECT_TRUE(order.empty());
  f.Frames(60);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// The scheduler keeps count of each owner's entries: an owner that had calls, lost them
// and got new ones is asked right, and one that never had any is left alone by a cancel.
TEST(Scheduler, AnOwnersCallsAreCountedThroughCancelsRunsAndNewCalls) {
  // The owners belong to no scene object here and serve only to tell the entries apart.
  Scheduler s;
  Caller a, b;
  int runs = 0;
  s.Invoke(&a, "x", 1, -1, [&] { ++runs; });
  s.Invoke(&a, "y", 1, -1, [&] { ++runs; });
  s.Invoke(&b, "x", 1, -1, [&] { ++runs; });
  // Takes both owner and name into account: b's call of the same name stays.
  s.Cancel(&a, "x");
  EXPECT_FALSE(s.IsInvoking(&a, "x"));
  EXPECT_TRUE(s.IsInvoking(&a, "y"));
  s.CancelAll(&a);
  EXPECT_FALSE(s.IsInvoking(&a, "y"));
  EXPECT_EQ(s.PendingCalls(), 1u);
  s.Invoke(&a, "z", 2, -1, [&] { ++runs; });
  EXPECT_TRUE(s.IsInvoking(&a, "z"));
  s.Run(1.5, 1);  // b's call runs and goes; a's new one waits
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(s.IsInvoking(&b, "x"));
  s.CancelAll(&b);  // nothing left of b's
  EXPECT_TRUE(s.IsInvoking(&a, "z"));
  s.Run(2.5, 2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(s.PendingCalls(), 0u);
  s.Invoke(&a, "again", 3, -1, [&] { ++runs; });
  EXPECT_TRUE(s.IsInvoking(&a, "again"));
}
