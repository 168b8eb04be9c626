// The report system: one queue singleton, drained in queue order onto the analytics
// event every frame.
#include "kit/analytics/AnalyticsReportSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ecs/World.h"

namespace {

// Steps the report system in a small world and looks at what lands on the analytics event. Awake
// settles which queue is used, and Update empties that queue onto the event. The event keeps its
// records until NextFrame, which the tests call by hand.
std::vector<std::string> Names(const kit::AnalyticsEvent& e) {
  std::vector<std::string> out;
  for (const kit::AnalyticsData& d : e.PublishedThisFrame()) out.push_back(d.name);
  return out;
}

}  // namespace

TEST(KitAnalyticsReportSystem, TakesTheFirstQueueOrMakesOne) {
  Log log;
  {
    // A world without a queue: Awake has to make one.
    ecs::World world;
    kit::AnalyticsEvent event("E");
    world.AddSystem<kit::AnalyticsReportSystem>(log).sendAnalyticsEvent = &event;
    world.Awake();
    EXPECT_EQ(world.StorageOf<kit::AnalyticsQueueComponent>().size(), 1u);
  }
  ecs::World world;
  const ecs::Entity first = world.CreateEntity();
  world.Add<kit::AnalyticsQueueComponent>(first);
  // A second queue, to show that the system keeps the first and adds no third.
  world.Add<kit::AnalyticsQueueComponent>(world.CreateEntity());
  auto& s = world.AddSystem<kit::AnalyticsReportSystem>(log);
  world.Awake();
  EXPECT_EQ(s.analyticsQueue(), world.Get<kit::AnalyticsQueueComponent>(first));
  EXPECT_EQ(world.StorageOf<kit::AnalyticsQueueComponent>().size(), 2u);
}

TEST(KitAnalyticsReportSystem, PublishesEveryQueuedRecordInQueueOrder) {
  Log log;
  ecs::World world;
  kit::AnalyticsEvent event("E");
  auto& s = world.AddSystem<kit::AnalyticsReportSystem>(log);
  s.sendAnalyticsEvent = &event;
  world.Awake();
  for (const char* n : {"a", "b", "c"}) s.analyticsQueue()->EventsQueue.push_back(kit::AnalyticsData(n));
  world.Update(0);
  EXPECT_EQ(Names(event), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(s.analyticsQueue()->EventsQueue.empty());
  // Without this the first frame's records would still count as published, and the check after the
  // next update could not show that nothing was sent twice.
  event.NextFrame();
  world.Update(0);
  EXPECT_FALSE(event.IsPublished());
  EXPECT_TRUE(log.DebugLines().empty());
}

TEST(KitAnalyticsReportSystem, WithoutAnEventRecordsAreDroppedAndALostQueueIsReplaced) {
  Log log;
  ecs::World world;
  auto& s = world.AddSystem<kit::AnalyticsReportSystem>(log);
  world.Awake();
  // Logged during Awake, before any record is queued.
  EXPECT_EQ(log.CountDebug("[AnalyticsReportSystem] No analytics event"), 1u);
  s.analyticsQueue()->EventsQueue.push_back(kit::AnalyticsData("x"));
  world.Update(0);
  EXPECT_TRUE(s.analyticsQueue()->EventsQueue.empty());  // not left to grow

  // The queue goes with its entity, so a pointer held since Awake is no longer valid. The next
  // update has to notice and provide a new queue.
  world.RemoveEntity(world.First<kit::AnalyticsQueueComponent>());
  world.Update(0);
  ASSERT_NE(s.analyticsQueue(), nullptr);
  EXPECT_EQ(world.StorageOf<kit::AnalyticsQueueComponent>().size(), 1u);
}
