// The world in a scene: its systems run in the engine's update and late phases, and
// providers give scene objects entities that share one per object and leave with it.
#include "platform/Scene.h"
#include "platform/ecs/WorldHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

struct Speed {
  float value = 0;
};
struct Tag {
  int n = 0;
};

// The tests fill in the component field before Load, and the world's record starts from that
// value.
class SpeedProvider final : public ecs::ComponentProvider<SpeedProvider, Speed> {};
class TagProvider final : public ecs::ComponentProvider<TagProvider, Tag> {};

// The entry's text comes from the phase the system was built with, not from the moment it is
// called, so only the order of the log shows when the engine ran it.
class PhaseRecorder : public ecs::System {
 public:
  PhaseRecorder(ecs::SystemPhase phase, std::vector<std::string>* out) : phase_(phase), out_(out) {}
  void OnUpdate(float) override { out_->push_back(phase_ == ecs::SystemPhase::Update ? "system.update" : "system.late"); }
  ecs::SystemPhase phase() const override { return phase_; }

 private:
  ecs::SystemPhase phase_;
  std::vector<std::string>* out_;
};

class LateJournal : public Behaviour<LateJournal> {
 public:
  // Null until the test sets it. Update and LateUpdate use it unchecked, so it must be set before
  // the first frame.
  std::vector<std::string>* out = nullptr;
  void Update() override { out->push_back("component.update"); }
  void LateUpdate() override { out->push_back("component.late"); }
};

}  // namespace

TEST(EcsWorldHost, SystemsRunInTheEnginesUpdateAndLatePhases) {
  EngineFixture f;
  std::vector<std::string> log;
  auto& host = f.scene().CreateObject("World").AddComponent<ecs::WorldHost>();
  // The late system is added first, so the expected log cannot come from the order of
  // registration.
  host.world().AddSystem<PhaseRecorder>(ecs::SystemPhase::LateUpdate, &log);
  host.world().AddSystem<PhaseRecorder>(ecs::SystemPhase::Update, &log);
  f.scene().CreateObject("Other").AddComponent<LateJournal>().out = &log;
  f.scene().Load();
  f.Frames(1);
  // Every update before any late update, the engine's order.
  EXPECT_EQ(log, (std::vector<std::string>{"system.update", "component.update", "system.late", "component.late"}));
}

TEST(EcsWorldHost, ProvidersShareTheirObjectsEntityWhichLeavesWithTheLast) {
  EngineFixture f;
  auto& host = f.scene().CreateObject("World").AddComponent<ecs::WorldHost>();
  GameObject& o = f.scene().CreateObject("Ship");
  auto& speed = o.AddComponent<SpeedProvider>();
  speed.component.value = 4;
  auto& tag = o.AddComponent<TagProvider>();
  tag.component.n = 7;
  f.scene().Load();

  ecs::World& world = host.world();
  // An assertion, because the lines below dereference what the world returns for this entity.
  ASSERT_FALSE(speed.entity().IsNull());
  EXPECT_EQ(speed.entity(), tag.entity());
  EXPECT_EQ(world.Get<Speed>(speed.entity())->value, 4);
  speed.Get()->value = 9;  // the world holds the live record
  EXPECT_EQ(world.Get<Speed>(speed.entity())->value, 9);
  // Writing the record does not flow back: the provider keeps the 4 it was given.
  EXPECT_EQ(speed.component.value, 4);

  // A copy, since the provider that speed refers to is destroyed on the next line and the entity
  // is still needed for the checks.
  const ecs::Entity e = speed.entity();
  f.scene().Destroy(speed);
  f.Frames(1);
  // The tag provider still holds the entity, so only the Speed record goes. Destroying the object
  // takes the last provider, and the entity with it.
  EXPECT_TRUE(world.IsAlive(e));
  EXPECT_FALSE(world.Has<Speed>(e));
  f.scene().Destroy(o);
  f.Frames(1);
  EXPECT_FALSE(world.IsAlive(e));
  EXPECT_EQ(world.EntityCount(), 0u);
}

TEST(EcsWorldHost, ClonedObjectsGetEntitiesOfTheirOwnAndAWorldlessSceneIsLogged) {
  EngineFixture f;
  auto& host = f.scene().CreateObject("World").AddComponent<ecs::WorldHost>();
  GameObject& templ = f.scene().CreateTemplate("Bullet");
  templ.AddComponent<SpeedProvider>().component.value = 2;
  f.scene().Load();
  // Cloned after Load, so each provider has to get its entity on being instantiated.
  auto& a = *f.scene().Instantiate(templ).GetComponent<SpeedProvider>();
  auto& b = *f.scene().Instantiate(templ).GetComponent<SpeedProvider>();
  EXPECT_NE(a.entity(), b.entity());
  EXPECT_EQ(host.world().StorageOf<Speed>().size(), 2u);  // the template itself never joins

  // A second engine whose scene has no WorldHost: the provider must load without a world and log
  // that once, under its object's name.
  EngineFixture bare;
  bare.scene().CreateObject("Lonely").AddComponent<SpeedProvider>();
  bare.scene().Load();
  EXPECT_EQ(bare.engine.log.CountDebug("Lonely: no world in the scene"), 1u);
}
