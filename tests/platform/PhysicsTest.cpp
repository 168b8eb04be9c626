// Contacts between moving and resting colliders, and taps on colliders.
#include "platform/GameObject.h"
#include "platform/Physics.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace {
// Drives colliders frame by frame and counts what the physics reports, with one component serving
// as both projectile and counter. World puts a thin wall at x = 5 and keeps its Mover as the
// target, but does not load the scene: a test adds its shots or camera first, then calls Load and
// runs Frames. Update steps a shot by its velocity, and the trigger and mouse callbacks raise the
// counters the tests read.
class Mover : public Behaviour<Mover> {
 public:
  Vector3 velocity;
  int contacts = 0;
  int taps = 0;
  void Update() override {
    transform().SetLocalPosition(transform().localPosition() + velocity * engine().time.deltaTime);
  }
  void OnTriggerEnter(Collider&) override { ++contacts; }
  void OnMouseDown() override { ++taps; }
};

struct World : EngineFixture {
  Mover* target;
  World() {
    auto& wall = scene().CreateObject("wall");
    wall.transform().SetLocalPosition({5, 0, 0});
    auto& col = wall.AddComponent<Collider>();
    col.shape = Collider::Shape::Box;
    col.size = {0.1f, 4, 0};
    target = &wall.AddComponent<Mover>();
  }
  Mover& Shot(Vector3 from, Vector3 velocity) {
    auto& o = scene().CreateObject("shot");
    o.transform().SetLocalPosition(from);
    auto& col = o.AddComponent<Collider>();
    col.radius = 0.05f;
    // The wall leaves this flag at its default, yet both sides of a contact get OnTriggerEnter.
    col.isMoving = true;
    auto& m = o.AddComponent<Mover>();
    m.velocity = velocity;
    return m;
  }
};
}  // namespace

// The shot stands at x = 4 in one frame and x = 6 in the next, so no single frame shows it
// overlapping the wall (4.95 to 5.05). The contact can only be found along the path between the
// two positions.
TEST(Physics, FastMoverCannotStepOverAThinTarget) {
  World w;
  Mover& shot = w.Shot({0, 0, 0}, {120, 0, 0});  // 2 units a frame past a 0.1-unit wall
  w.scene().Load();
  w.Frames(10);
  EXPECT_EQ(shot.contacts, 1);
  EXPECT_EQ(w.target->contacts, 1);
}

TEST(Physics, ContactIsReportedOncePerTouch) {
  World w;
  // With radius 0.05 the resting shot's edge just reaches the wall's face at 4.95.
  Mover& shot = w.Shot({4.9f, 0, 0}, {0, 0, 0});
  w.scene().Load();
  w.Frames(5);
  EXPECT_EQ(shot.contacts, 1);
}

TEST(Physics, MissesAreNotContacts) {
  World w;
  // Crosses x = 5 at a height of 5, while the wall ends at y = 2.
  Mover& shot = w.Shot({0, 5, 0}, {60, 0, 0});
  w.scene().Load();
  w.Frames(10);
  EXPECT_EQ(shot.contacts, 0);
}

TEST(Physics, TapHitsTheColliderUnderThePointer) {
  World w;
  auto& cam = w.scene().CreateObject("camera").AddComponent<Camera>();
  cam.orthographicSize = 10;
  w.engine.screen.Resize(1000, 1000);
  w.scene().Load();
  w.Frames(1);
  const Vector3 onWall = cam.WorldToScreenPoint(w.engine.screen, {5, 1, 0});
  w.engine.QueuePointer({PointerPhase::Press, onWall.x, onWall.y});
  // The release lands on the wall too but must not count as a second tap.
  w.engine.QueuePointer({PointerPhase::Release, onWall.x, onWall.y});
  w.engine.QueuePointer({PointerPhase::Press, 10, 10});  // empty sky
  w.Frames(1);
  EXPECT_EQ(w.target->taps, 1);
}

TEST(Physics, UiThatTakesThePointerBlocksTheWorld) {
  World w;
  w.scene().CreateObject("camera").AddComponent<Camera>();
  w.engine.uiPointerHandler = [](const PointerEvent&) { return true; };
  w.scene().Load();
  const Vector3 onWall = w.engine.mainCamera()->WorldToScreenPoint(w.engine.screen, {5, 0, 0});
  w.engine.QueuePointer({PointerPhase::Press, onWall.x, onWall.y});
  w.Frames(1);
  EXPECT_EQ(w.target->taps, 0);
}

// Shots that go leave empty places the next step closes: the others keep their contacts,
// and a shot switched off and on again takes part once more.
TEST(Physics, CollidersComingAndGoingLeaveTheOthersTheirContacts) {
  World w;
  std::vector<Mover*> shots;
  for (int i = 0; i < 6; ++i) shots.push_back(&w.Shot({4.0f - 0.1f * static_cast<float>(i), 0, 0}, {30, 0, 0}));
  w.scene().Load();
  // One frame moves a shot 0.5 units, so the foremost is at most at x = 4.5 and the removals below
  // come before any contact.
  w.Frames(1);
  w.scene().Destroy(shots[1]->gameObject());
  shots[3]->gameObject().SetActive(false);
  shots[4]->gameObject().SetActive(false);
  shots[4]->gameObject().SetActive(true);
  w.Frames(3);
  EXPECT_EQ(w.scene().physics().ColliderCount(), 5u);  // the wall and four shots
  for (int i : {0, 2, 4, 5}) EXPECT_EQ(shots[i]->contacts, 1) << i;
  EXPECT_EQ(shots[3]->contacts, 0);
  EXPECT_EQ(w.target->contacts, 4);
}
