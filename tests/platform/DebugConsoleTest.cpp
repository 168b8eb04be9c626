// Console variables: registration by name, shared on a second registration, read-only
// flag, listing order.
#include "platform/DebugConsole.h"

#include <gtest/gtest.h>

#include <algorithm>

// Registers variables on a fresh console in each test and works through the references it hands
// back. Those references are the contract: a repeated name must give the same object, and a
// thousand later registrations must not move it. Writes come by two routes, Set for code and
// SetFromConsole for the user, and only the second heeds the read-only flag.
TEST(DebugConsole, RegisteringANameAgainSharesTheFirstVariable) {
  DebugConsole console;
  ConsoleVariable& a = console.RegisterString("Net.Host", "localhost");
  a.Set("example.org");
  ConsoleVariable& b = console.RegisterString("Net.Host", "other default", ConsoleFlagReadOnly);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.Value(), "example.org");
  EXPECT_EQ(b.defaultValue(), "localhost");
  EXPECT_EQ(b.flags(), ConsoleFlagNone);
  b.Reset();
  EXPECT_EQ(a.Value(), "localhost");
}

TEST(DebugConsole, ReadOnlyVariablesRefuseTheConsoleButNotCode) {
  DebugConsole console;
  ConsoleVariable& v = console.RegisterString("Build", "dev", ConsoleFlagReadOnly);
  EXPECT_FALSE(v.SetFromConsole("release"));
  EXPECT_EQ(v.Value(), "dev");
  v.Set("release");
  EXPECT_EQ(v.Value(), "release");
  ConsoleVariable& w = console.RegisterString("Free", "");
  EXPECT_TRUE(w.SetFromConsole("x"));
  EXPECT_EQ(w.Value(), "x");
}

TEST(DebugConsole, ListsInRegistrationOrderAndAddressesSurviveGrowth) {
  DebugConsole console;
  ConsoleVariable& first = console.RegisterString("b", "1");
  for (int i = 0; i < 1000; ++i) console.RegisterString("v" + std::to_string(i), "");
  console.RegisterString("a", "2");
  const auto list = console.List();
  ASSERT_EQ(list.size(), 1002u);
  EXPECT_EQ(list.front(), &first);
  EXPECT_EQ(list.back()->name(), "a");
  // "b" takes index 0 and "v0" index 1, so "v500" sits at 501.
  EXPECT_EQ(console.Find("v500"), list[501]);
  EXPECT_EQ(console.Find("missing"), nullptr);
}
