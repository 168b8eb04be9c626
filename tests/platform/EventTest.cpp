// Multicast callbacks: subscription order, changes while running, identity.
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>

TEST(Event, CallsInSubscriptionOrderAndNothingWithoutSubscribers) {
  Event<int> e;
  e.Invoke(1);  // no subscriber: nothing happens
  std::string order;
  e.Subscribe([&](int v) { order += "a" + std::to_string(v); });
  e.Subscribe([&](int v) { order += "b" + std::to_string(v); });
  e.Invoke(2);
  EXPECT_EQ(order, "a2b2");
}

TEST(Event, ListMayChangeWhileItRuns) {
  Event<> e;
  std::string order;
  SubscriptionId second = 0;
  SubscriptionId first = e.Subscribe([&] {
    order += "1";
    e.Unsubscribe(first);   // itself
    e.Unsubscribe(second);  // one not yet called
    e.Subscribe([&] { order += "new"; });
  });
  second = e.Subscribe([&] { order += "2"; });
  e.Subscribe([&] { order += "3"; });
  e.Invoke();
  EXPECT_EQ(order, "13");  // the removed one is skipped, the added one waits
  e.Invoke();
  EXPECT_EQ(order, "133new");
  EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, CopiesStartWithoutSubscribers) {
  Event<> e;
  int calls = 0;
  e.Subscribe([&] { ++calls; });
  Event<> copy = e;
  copy.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(e.Unsubscribe(12345));
}
