// The ECS world's contract: stale handles are detected, components are records in
// dense storage, the singleton is the first holder, systems wake once and run by phase
// in registration order.
#include "platform/ecs/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Position {
  float x = 0;
  float y = 0;
};
struct Health {
  double hp = 0;
};

}  // namespace

// A handle is a slot id plus a generation. Reusing the slot changes the generation, which is how
// an old handle is told apart from the new entity in the same place.
TEST(EcsWorld, StaleHandleIsDetectedAfterItsSlotIsReused) {
  ecs::World world;
  const ecs::Entity old = world.CreateEntity();
  world.Add<Health>(old, {5});
  ASSERT_TRUE(world.RemoveEntity(old));
  const ecs::Entity reused = world.CreateEntity();
  // Has to hold for the rest to mean anything: with a different slot, the old handle would not be
  // competing with a live entity.
  ASSERT_EQ(reused.id, old.id);  // the slot came back...
  EXPECT_NE(reused.generation, old.generation);  // ...under a new generation

  // Gives the new entity a value of its own, so that the stale Add of 1 below would show if it got
  // through to the slot.
  world.Add<Health>(reused, {9});
  EXPECT_FALSE(world.IsAlive(old));
  EXPECT_EQ(world.Get<Health>(old), nullptr);
  EXPECT_EQ(world.Add<Health>(old, {1}), nullptr);
  EXPECT_FALSE(world.Remove<Health>(old));
  EXPECT_FALSE(world.RemoveEntity(old));
  ASSERT_NE(world.Get<Health>(reused), nullptr);
  EXPECT_EQ(world.Get<Health>(reused)->hp, 9);  // nothing the stale handle did reached it
  // A default-made handle names no entity and is never alive.
  EXPECT_FALSE(world.IsAlive(ecs::Entity{}));
  EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(EcsWorld, RemovalKeepsTheOtherRecordsReachable) {
  ecs::World world;
  std::vector<ecs::Entity> entities;
  for (int i = 0; i < 10; ++i) {
    entities.push_back(world.CreateEntity());
    world.Add<Position>(entities.back(), {static_cast<float>(i), 0});
  }
  // Entity 9's record fills the gap left by entity 0, so its lookup has to follow the move.
  // Removing entity 4 as a whole also takes its record, which leaves 10 - 2 = 8.
  world.Remove<Position>(entities[0]);  // the last record moves into its place
  world.RemoveEntity(entities[4]);
  EXPECT_EQ(world.StorageOf<Position>().size(), 8u);
  for (int i = 0; i < 10; ++i) {
    const Position* p = world.Get<Position>(entities[i]);
    if (i == 0 || i == 4) {
      EXPECT_EQ(p, nullptr);
    } else {
      ASSERT_NE(p, nullptr);
      // Each x was set to its entity's index, so a record reached through an outdated position
      // would give the wrong number.
      EXPECT_EQ(p->x, static_cast<float>(i));
    }
  }
  EXPECT_TRUE(world.IsAlive(entities[0]));  // losing its last component does not end an entity
}

TEST(EcsWorld, AddingAgainReplacesTheRecord) {
  ecs::World world;
  const ecs::Entity e = world.CreateEntity();
  world.Add<Position>(e, {1, 2});
  world.Add<Position>(e, {3, 4});
  // Still one record: the second Add overwrote the first instead of storing another beside it.
  EXPECT_EQ(world.StorageOf<Position>().size(), 1u);
  EXPECT_EQ(world.Get<Position>(e)->y, 4);
}

TEST(EcsWorld, SingletonIsTheFirstHolderInStorageOrder) {
  ecs::World world;
  EXPECT_TRUE(world.First<Health>().IsNull());
  EXPECT_EQ(world.Singleton<Health>(), nullptr);
  // Takes a place ahead of the others, showing that the search goes through the Health records and
  // not through the entities.
  world.CreateEntity();  // holds nothing
  const ecs::Entity a = world.CreateEntity();
  const ecs::Entity b = world.CreateEntity();
  world.Add<Health>(a, {1});
  world.Add<Health>(b, {2});
  EXPECT_EQ(world.First<Health>(), a);
  EXPECT_EQ(world.Singleton<Health>()->hp, 1);
  // Leaves b as the only holder, so it is the first however the gap is filled.
  world.RemoveEntity(a);
  EXPECT_EQ(world.First<Health>(), b);
}

namespace {

class Recorder : public ecs::System {
 public:
  Recorder(std::string name, ecs::SystemPhase phase, std::vector<std::string>* out)
      : name_(std::move(name)), phase_(phase), out_(out) {}
  void OnAwake() override { out_->push_back(name_ + ".awake"); }
  // The cast keeps the text short and exact: 2 gives "2", where to_string on the float would give
  // "2.000000".
  void OnUpdate(float dt) override { out_->push_back(name_ + ".update " + std::to_string(static_cast<int>(dt))); }
  ecs::SystemPhase phase() const override { return phase_; }

 private:
  std::string name_;
  ecs::SystemPhase phase_;
  std::vector<std::string>* out_;
};

// Does not choose a phase itself; UpdateSystem puts it in the update phase. It fails on each
// update, not on waking.
class Thrower : public ecs::UpdateSystem {
 public:
  void OnUpdate(float) override { throw std::runtime_error("broken"); }
};

}  // namespace

TEST(EcsWorld, SystemsWakeOnceAndRunByPhaseInRegistrationOrder) {
  ecs::World world;
  std::vector<std::string> log;
  world.AddSystem<Recorder>("late1", ecs::SystemPhase::LateUpdate, &log);
  world.AddSystem<Recorder>("up1", ecs::SystemPhase::Update, &log);
  world.AddSystem<Recorder>("up2", ecs::SystemPhase::Update, &log);
  world.AddSystem<Recorder>("late2", ecs::SystemPhase::LateUpdate, &log);
  world.Update(2);
  world.LateUpdate(3);
  // Joins after both phases have run once, to show that a late arrival still wakes before its
  // first update and that the earlier systems do not wake again.
  world.AddSystem<Recorder>("up3", ecs::SystemPhase::Update, &log);
  world.Update(4);
  // Waking follows registration order across both phases, so late1 comes first, while the updates
  // are grouped by phase and keep registration order inside each one.
  const std::vector<std::string> expected = {
      "late1.awake", "up1.awake",  "up2.awake",  "late2.awake", "up1.update 2", "up2.update 2",
      "late1.update 3", "late2.update 3", "up3.awake", "up1.update 4", "up2.update 4", "up3.update 4"};
  EXPECT_EQ(log, expected);
}

TEST(EcsWorld, FailingSystemIsReportedAndTheOthersRun) {
  ecs::World world;
  std::vector<std::string> log;
  std::vector<std::string> errors;
  // Registered ahead of the recorder, so that "after" can only run if the world carries on past
  // the failure.
  world.AddSystem<Thrower>();
  world.AddSystem<Recorder>("after", ecs::SystemPhase::Update, &log);
  EXPECT_THROW(world.Update(1), std::runtime_error);  // no reporter: the caller hears it

  world.onSystemError = [&](const std::string& m) { errors.push_back(m); };
  // Drops what the first pass left, so the log holds the second pass alone. The recorder wakes
  // only once, which is why no awake entry is expected below.
  log.clear();
  world.Update(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken"), std::string::npos);
  EXPECT_EQ(log, std::vector<std::string>{"after.update 1"});
}
