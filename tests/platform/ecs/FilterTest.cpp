// ECS filters: membership follows components; iterating stays valid while the loop
// removes and adds entities and components.
#include "platform/ecs/Filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/ecs/World.h"

namespace {

struct A {
  int n = 0;
};
struct B {};
struct C {};

std::vector<int> Ns(ecs::World& world, ecs::Filter& f) {
  std::vector<int> out;
  for (ecs::Entity e : f) out.push_back(world.Get<A>(e)->n);
  return out;
}

}  // namespace

TEST(EcsFilter, MembershipFollowsIncludedAndExcludedComponents) {
  ecs::World world;
  const ecs::Entity e1 = world.CreateEntity();
  world.Add<A>(e1, {1});
  world.Add<B>(e1);
  // A filter made after the fact finds the entities already matching.
  ecs::Filter& withAB = world.FilterWith<A, B>();
  ecs::Filter& aNotC = world.MakeFilter().With<A>().Without<C>().Build();
  EXPECT_EQ(&world.MakeFilter().With<B>().With<A>().Build(), &withAB);  // the same sets, the same filter
  EXPECT_EQ(withAB.Count(), 1u);
  EXPECT_EQ(aNotC.Count(), 1u);

  world.Add<C>(e1);
  EXPECT_EQ(aNotC.Count(), 0u);
  world.Remove<C>(e1);
  EXPECT_EQ(aNotC.Count(), 1u);
  world.Remove<B>(e1);
  EXPECT_TRUE(withAB.IsEmpty());
  EXPECT_EQ(aNotC.First(), e1);
}

TEST(EcsFilter, RemovingEntitiesDuringTheLoopNeverVisitsThem) {
  ecs::World world;
  std::vector<ecs::Entity> es;
  for (int i = 0; i < 8; ++i) {
    es.push_back(world.CreateEntity());
    world.Add<A>(es.back(), {i});
  }
  ecs::Filter& f = world.FilterWith<A>();
  std::vector<int> visited;
  for (ecs::Entity e : f) {
    const int n = world.Get<A>(e)->n;
    visited.push_back(n);
    world.RemoveEntity(e);                           // itself
    if (n + 1 < 8) world.Remove<A>(es[n + 1]);       // and the next one, not yet visited
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 2, 4, 6}));
  EXPECT_TRUE(f.IsEmpty());
  // The holes are closed once the loop is over, keeping order.
  for (int n : {1, 3, 5}) world.Add<A>(es[n], {n});
  EXPECT_EQ(Ns(world, f), (std::vector<int>{1, 3, 5}));
}

TEST(EcsFilter, EntitiesMatchingDuringTheLoopJoinAfterIt) {
  ecs::World world;
  for (int i = 0; i < 3; ++i) world.Add<A>(world.CreateEntity(), {i});
  ecs::Filter& f = world.FilterWith<A>();
  int visits = 0;
  for (ecs::Entity e : f) {
    ++visits;
    world.Add<A>(world.CreateEntity(), {10 + world.Get<A>(e)->n});
    // A nested loop over the same filter sees the same members.
    std::size_t inner = 0;
    for (ecs::Entity x : f) inner += world.IsAlive(x) ? 1 : 0;
    EXPECT_EQ(inner, 3u);
  }
  EXPECT_EQ(visits, 3);  // the new ones wait for the loop to end
  EXPECT_EQ(Ns(world, f), (std::vector<int>{0, 1, 2, 10, 11, 12}));
}

TEST(EcsFilter, SlotReusedDuringTheLoopJoinsAsTheNewEntity) {
  ecs::World world;
  const ecs::Entity first = world.CreateEntity();
  world.Add<A>(first, {1});
  world.Add<A>(world.CreateEntity(), {2});
  ecs::Filter& f = world.FilterWith<A>();
  std::vector<ecs::Entity> seen;
  for (ecs::Entity e : f) {
    seen.push_back(e);
    if (e == first) {
      world.RemoveEntity(first);
      const ecs::Entity again = world.CreateEntity();  // takes the freed slot
      world.Add<A>(again, {3});
    }
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(Ns(world, f), (std::vector<int>{2, 3}));
  for (ecs::Entity e : f) EXPECT_TRUE(world.IsAlive(e));
}

TEST(EcsFilter, AFilterWithoutIncludedTypesIsAMistake) {
  ecs::World world;
  EXPECT_THROW(world.MakeFilter().Without<A>().Build(), std::invalid_argument);
}
