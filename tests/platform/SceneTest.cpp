// The engine's lifecycle contract: order of the steps, activation, templates, deferred
// destruction and lookups.
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineFixture.h"

namespace {

std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& s : all)
    if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
  return out;
}

int IndexOf(const std::vector<std::string>& all, const std::string& s) {
  auto it = std::find(all.begin(), all.end(), s);
  return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

class Holder : public Behaviour<Holder> {
 public:
  GameObject* child = nullptr;
  int value = 0;
  void RemapReferences(const CloneMap& map) override { child = map.Map(child); }
};

}  // namespace

TEST(Scene, EveryAwakeOfTheLoadedSceneRunsBeforeAnyStart) {
  EngineFixture f;
  auto& log = f.log;
  f.scene().CreateObject("a").AddComponent<Journal>("a", &log);
  f.scene().CreateObject("b").AddComponent<Journal>("b", &log);
  f.scene().Load();
  f.Frames(1);
  EXPECT_LT(IndexOf(log, "b.Awake"), IndexOf(log, "a.Start"));
  EXPECT_LT(IndexOf(log, "a.Start"), IndexOf(log, "a.Update"));
  EXPECT_LT(IndexOf(log, "b.Start"), IndexOf(log, "a.Update"));
}

TEST(Scene, ExecutionOrderDecidesStartAndUpdateOrder) {
  EngineFixture f;
  auto& log = f.log;
  auto& late = f.scene().CreateObject("late").AddComponent<Journal>("late", &log);
  auto& early = f.scene().CreateObject("early").AddComponent<Journal>("early", &log);
  early.executionOrder = -10;
  late.executionOrder = 0;
  f.scene().Load();
  f.Frames(1);
  EXPECT_EQ(Only(log, ".Start"), (std::vector<std::string>{"early.Start", "late.Start"}));
  EXPECT_EQ(Only(log, ".Update"), (std::vector<std::string>{"early.Update", "late.Update"}));
}

TEST(Scene, ComponentCreatedLaterAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  EngineFixture f;
  auto& log = f.log;
  auto& spawner = f.scene().CreateObject("spawner").AddComponent<Journal>("spawner", &log);
  bool spawned = false;
  spawner.onUpdate = [&](Journal& self) {
    if (spawned) return;
    spawned = true;
    self.scene().CreateObject("child").AddComponent<Journal>("child", &log);
    log.push_back("after-create");
  };
  f.scene().Load();
  f.Frames(2);
  const int awake = IndexOf(log, "child.Awake");
  ASSERT_GE(awake, 0);
  EXPECT_EQ(awake + 2, IndexOf(log, "after-create"));  // Awake, OnEnable, then back in the caller
  EXPECT_LT(IndexOf(log, "child.Start"), IndexOf(log, "child.Update"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "child.Update"), 1);  // not in the frame it was made
}

TEST(Scene, InactiveObjectsGetNoStepsUntilActivated) {
  EngineFixture f;
  auto& log = f.log;
  auto& obj = f.scene().CreateObject("sleeper");
  obj.AddComponent<Journal>("s", &log);
  obj.SetActive(false);
  f.scene().Load();
  f.Frames(3);
  EXPECT_TRUE(log.empty());
  obj.SetActive(true);
  f.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update"}));
  obj.SetActive(false);
  f.Frames(2);
  EXPECT_EQ(log.back(), "s.OnDisable");
}

TEST(Scene, ChildFollowsItsParentsActivation) {
  EngineFixture f;
  auto& parent = f.scene().CreateObject("parent");
  auto& child = f.scene().CreateObject("child", &parent.transform());
  f.scene().Load();
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(f.scene().Find("child"), nullptr);
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrame) {
  EngineFixture f;
  auto& log = f.log;
  auto& victim = f.scene().CreateObject("victim");
  victim.AddComponent<Journal>("v", &log);
  auto& killer = f.scene().CreateObject("killer").AddComponent<Journal>("k", &log);
  killer.executionOrder = -1;
  const ObjectId id = victim.id();
  killer.onUpdate = [&](Journal& self) {
    if (GameObject* v = self.scene().FindById(id)) self.scene().Destroy(*v);
    log.push_back("destroy-called");
  };
  f.scene().Load();
  f.Frames(1);
  // The victim was already marked when its turn came: it gets no Update, but its
  // OnDisable/OnDestroy come only at the end of the frame.
  EXPECT_EQ(IndexOf(log, "v.Update"), -1);
  EXPECT_LT(IndexOf(log, "destroy-called"), IndexOf(log, "v.OnDestroy"));
  EXPECT_LT(IndexOf(log, "v.OnDisable"), IndexOf(log, "v.OnDestroy"));
  EXPECT_EQ(f.scene().FindById(id), nullptr);
  EXPECT_EQ(f.scene().ObjectCount(), 1u);
}

TEST(Scene, DestroyTakesTheChildrenAndHonoursADelay) {
  EngineFixture f;
  auto& parent = f.scene().CreateObject("parent");
  f.scene().CreateObject("child", &parent.transform());
  f.scene().Load();
  f.scene().Destroy(parent, 1.0f);
  f.Frames(59);
  EXPECT_EQ(f.scene().ObjectCount(), 2u);
  f.Frames(2);
  EXPECT_EQ(f.scene().ObjectCount(), 0u);
}

// Objects die in batches across frames (the freed slots close up on the way): the rest
// stay in creation order, updating in execution order, each found by id and by type, and
// the dying hear OnDestroy in the order they were destroyed in.
TEST(Scene, ObjectsDestroyedInBatchesLeaveTheRestInOrder) {
  EngineFixture f;
  auto& log = f.log;
  std::vector<GameObject*> all;
  std::vector<GameObject*> childOf(300, nullptr);  // every tenth object has a child
  for (int i = 0; i < 300; ++i) {
    GameObject& o = f.scene().CreateObject("o" + std::to_string(i));
    o.AddComponent<Journal>("j" + std::to_string(i), &log).executionOrder = i % 3;
    if (i % 10 == 0) {
      childOf[i] = &f.scene().CreateObject("child", &o.transform());
      childOf[i]->AddComponent<Holder>();
    }
    all.push_back(&o);
  }
  f.scene().Load();
  f.Frames(1);
  std::vector<bool> alive(all.size(), true);
  for (int batch = 0; batch < 4; ++batch) {
    log.clear();
    std::vector<std::string> destroyed;
    // From the back of the list with a growing stride: both ends and the middle thin out.
    for (int i = static_cast<int>(all.size()) - 1 - batch; i >= 0; i -= 2 + batch) {
      if (!alive[i]) continue;
      f.scene().Destroy(*all[i]);
      alive[i] = false;
      destroyed.push_back("j" + std::to_string(i) + ".OnDestroy");
    }
    f.Frames(1);
    EXPECT_EQ(Only(log, ".OnDestroy"), destroyed) << "batch " << batch;

    std::vector<GameObject*> objects;
    std::vector<Holder*> holders;
    std::vector<std::string> updates;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (!alive[i]) continue;
      objects.push_back(all[i]);
      if (childOf[i]) {
        objects.push_back(childOf[i]);
        holders.push_back(childOf[i]->GetComponent<Holder>());
      }
    }
    for (int order = 0; order < 3; ++order)
      for (std::size_t i = 0; i < all.size(); ++i)
        if (alive[i] && static_cast<int>(i % 3) == order) updates.push_back("j" + std::to_string(i) + ".Update");
    EXPECT_EQ(f.scene().Objects(), objects) << "batch " << batch;
    EXPECT_EQ(f.scene().ObjectCount(), objects.size());
    EXPECT_EQ(f.scene().FindObjectsOfType<Holder>(), holders);
    for (GameObject* o : objects) EXPECT_EQ(f.scene().FindById(o->id()), o);
    log.clear();
    f.Frames(1);
    EXPECT_EQ(Only(log, ".Update"), updates) << "batch " << batch;
  }
}

// Moving objects in and out of a tree on its way out within the frame leaves no live
// object linked to a freed one: what is put under it goes with it, and what it holds stays.
TEST(Scene, ReparentingAroundAnObjectOnItsWayOutKeepsTheTreeWhole) {
  EngineFixture f;
  auto& doomed = f.scene().CreateObject("doomed");
  auto& inside = f.scene().CreateObject("inside", &doomed.transform());
  auto& keeper = f.scene().CreateObject("keeper");
  auto& mover = f.scene().CreateObject("mover");
  f.scene().Load();
  f.scene().Destroy(doomed);
  inside.transform().SetParent(&keeper.transform());  // already on its way out: stays put
  mover.transform().SetParent(&doomed.transform());   // goes with its new parent
  auto& late = f.scene().CreateObject("late", &doomed.transform());  // so does one made under it
  Holder& part = late.AddComponent<Holder>();
  EXPECT_EQ(inside.transform().parent(), &doomed.transform());
  EXPECT_TRUE(mover.IsDestroyed());
  EXPECT_TRUE(late.IsDestroyed());
  EXPECT_TRUE(part.IsDestroyed());
  f.Frames(1);
  EXPECT_EQ(f.scene().ObjectCount(), 1u);
  EXPECT_TRUE(keeper.transform().children().empty());
  // The freed objects' memory is taken by new ones; the keeper still has no children.
  for (int i = 0; i < 8; ++i) f.scene().CreateObject("new");
  EXPECT_TRUE(keeper.transform().children().empty());
}

TEST(Scene, InstantiateClonesFieldsAndRemapsReferencesIntoTheClone) {
  EngineFixture f;
  auto& tmpl = f.scene().CreateTemplate("bullet");
  auto& trail = f.scene().CreateTemplate("trail", &tmpl.transform());
  trail.transform().SetLocalPosition({0.5f, 0, 0});
  auto& holder = tmpl.AddComponent<Holder>();
  holder.child = &trail;
  holder.value = 7;
  f.scene().Load();

  auto& clone = f.scene().Instantiate(holder, Vector3{10, 20, 0});
  EXPECT_EQ(clone.value, 7);
  ASSERT_NE(clone.child, nullptr);
  EXPECT_NE(clone.child, &trail);
  EXPECT_EQ(clone.child->transform().parent(), &clone.transform());
  EXPECT_EQ(clone.child->transform().position(), (Vector3{10.5f, 20, 0}));
  EXPECT_FALSE(clone.gameObject().isTemplate());
  // The template itself is never part of the live world; the scene lists it apart.
  EXPECT_EQ(f.scene().FindObjectsOfType<Holder>().size(), 1u);
  EXPECT_EQ(f.scene().Templates(), (std::vector<GameObject*>{&tmpl, &trail}));
  for (GameObject* o : f.scene().Objects()) EXPECT_FALSE(o->isTemplate()) << o->name;
}

TEST(Scene, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  EngineFixture f;
  auto& o = f.scene().CreateObject("h");
  o.AddComponent<Holder>();
  o.SetActive(false);
  f.scene().Load();
  EXPECT_EQ(f.scene().FindObjectOfType<Holder>(), nullptr);
  EXPECT_NE(f.scene().FindObjectOfType<Holder>(true), nullptr);
}

TEST(Scene, TeardownCallsOnDestroyOnEveryAwokenComponent) {
  std::vector<std::string> log;
  {
    EngineFixture f;
    f.scene().CreateObject("a").AddComponent<Journal>("a", &log);
    f.scene().Load();
    f.Frames(1);
  }
  EXPECT_EQ(log.back(), "a.OnDestroy");
}
