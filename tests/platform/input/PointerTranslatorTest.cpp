// Mouse and touch as the engine's pointer events: presses pair with releases, drags are
// reported only while pressed, window coordinates become drawable pixels, fingers get
// small ids of their own, and losing focus lets go of everything held.
#include "platform/input/PointerTranslator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Recorder {
  std::vector<PointerEvent> events;
  PointerTranslator t{[this](const PointerEvent& e) { events.push_back(e); }};
};

void Expect(const PointerEvent& e, PointerPhase phase, float x, float y, int id) {
  EXPECT_EQ(e.phase, phase);
  EXPECT_FLOAT_EQ(e.x, x);
  EXPECT_FLOAT_EQ(e.y, y);
  EXPECT_EQ(e.pointerId, id);
}

}  // namespace

TEST(PointerTranslator, MousePressDragReleaseInDrawablePixels) {
  Recorder r;
  r.t.SetScale(2, 2);     // a dense screen: the drawable is twice the window
  r.t.MouseMove(10, 10);  // hovering is not a drag
  r.t.MouseButton(true, 10, 20);
  r.t.MouseButton(true, 11, 21);  // a second press without a release is ignored
  r.t.MouseMove(15, 25);
  r.t.MouseButton(false, 16, 26);
  r.t.MouseMove(30, 30);
  ASSERT_EQ(r.events.size(), 3u);
  Expect(r.events[0], PointerPhase::Press, 20, 40, 0);
  Expect(r.events[1], PointerPhase::Move, 30, 50, 0);
  Expect(r.events[2], PointerPhase::Release, 32, 52, 0);
  EXPECT_FALSE(r.t.mouseDown());
}

TEST(PointerTranslator, FingersGetTheirOwnIdsAndScreenPixels) {
  Recorder r;
  r.t.SetDrawableSize(720, 1280);
  r.t.FingerDown(9001, 0.5f, 0.5f);
  r.t.FingerDown(42, 0.25f, 0.75f);
  r.t.FingerMove(9001, 0.5f, 0.25f);
  r.t.FingerUp(9001, 0.5f, 0.25f);
  r.t.FingerMove(9001, 0.1f, 0.1f);  // already lifted
  r.t.FingerDown(7, 1, 1);           // takes the freed id
  ASSERT_EQ(r.events.size(), 5u);
  Expect(r.events[0], PointerPhase::Press, 360, 640, 1);
  Expect(r.events[1], PointerPhase::Press, 180, 960, 2);
  Expect(r.events[2], PointerPhase::Move, 360, 320, 1);
  Expect(r.events[3], PointerPhase::Release, 360, 320, 1);
  Expect(r.events[4], PointerPhase::Press, 720, 1280, 1);
  EXPECT_EQ(r.t.fingersDown(), 2);
}

TEST(PointerTranslator, LosingFocusReleasesEverythingHeldWhereItWas) {
  Recorder r;
  r.t.SetDrawableSize(100, 100);
  r.t.MouseButton(true, 5, 6);
  r.t.FingerDown(1, 0.5f, 0.5f);
  r.t.FingerMove(1, 0.6f, 0.5f);
  r.t.ReleaseAll();
  r.t.ReleaseAll();  // nothing left to release
  ASSERT_EQ(r.events.size(), 5u);
  Expect(r.events[3], PointerPhase::Release, 5, 6, 0);
  Expect(r.events[4], PointerPhase::Release, 60, 50, 1);
  EXPECT_FALSE(r.t.mouseDown());
  EXPECT_EQ(r.t.fingersDown(), 0);
}

TEST(PointerTranslator, MoreFingersThanItTracksAreIgnoredNotMixedUp) {
  Recorder r;
  for (int i = 0; i < PointerTranslator::kMaxFingers + 3; ++i) r.t.FingerDown(100 + i, 0, 0);
  EXPECT_EQ(r.t.fingersDown(), PointerTranslator::kMaxFingers);
  r.t.FingerUp(100 + PointerTranslator::kMaxFingers + 1, 0, 0);  // one never tracked
  EXPECT_EQ(r.events.size(), static_cast<std::size_t>(PointerTranslator::kMaxFingers));
}
