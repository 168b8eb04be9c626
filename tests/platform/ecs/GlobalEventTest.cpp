// Global events: listeners hear each value at once, the frame keeps its values newest
// first until it ends, and the last value outlives the frame for its display text.
#include "platform/ecs/GlobalEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class IntEvent final : public ecs::GlobalEvent<int> {
 public:
  using ecs::GlobalEvent<int>::GlobalEvent;
  std::string ValueToString(const int& v) const override { return "#" + std::to_string(v); }
};

class FlagEvent final : public ecs::GlobalEvent<bool> {
 public:
  using ecs::GlobalEvent<bool>::GlobalEvent;
  std::string ValueToString(const bool& v) const override { return v ? "on" : "off"; }
};

template <class Range>
std::vector<int> Collect(const Range& r) {
  std::vector<int> out;
  for (int v : r) out.push_back(v);
  return out;
}

}  // namespace

TEST(EcsGlobalEvent, KeepsTheFramesValuesNewestFirstUntilTheFrameEnds) {
  IntEvent e("Score");
  EXPECT_FALSE(e.IsPublished());
  EXPECT_EQ(e.LastToString(), "");
  e.Publish(1);
  e.Publish(2);
  e.Publish(3);
  EXPECT_TRUE(e.IsPublished());
  EXPECT_EQ(Collect(e.BatchedChanges()), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Collect(e.PublishedThisFrame()), (std::vector<int>{1, 2, 3}));
  e.NextFrame();
  EXPECT_FALSE(e.IsPublished());
  EXPECT_TRUE(e.BatchedChanges().empty());
  EXPECT_EQ(e.LastToString(), "#3");  // the last value is still known
  e.NextFrame();
  EXPECT_EQ(e.LastToString(), "#3");
}

TEST(EcsGlobalEvent, ListenersHearEachValueAndMayPublishAgain) {
  IntEvent e("Chain");
  std::vector<int> heard;
  const SubscriptionId id = e.Subscribe([&](const int& v) {
    heard.push_back(v);
    if (v < 3) e.Publish(v + 1);  // grows the frame's list while a reference to it is out
  });
  e.Publish(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Collect(e.PublishedThisFrame()), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(e.Unsubscribe(id));
  e.Publish(9);
  EXPECT_EQ(heard.size(), 3u);
}

TEST(EcsGlobalEvent, FlagValuesAreKeptLikeAnyOther) {
  FlagEvent e("Flag");
  e.Publish(true);
  e.Publish(false);
  ASSERT_NE(e.Last(), nullptr);
  EXPECT_FALSE(*e.Last());
  EXPECT_EQ(e.LastToString(), "off");
}
