// The monkey's own parts in this process: the shrinker keeps exactly the actions a fault
// needs, within its budget; a finding's subject ignores amounts and shown texts; the
// lines of an action check after each but leave a restart's new game unstarted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/monkey/MonkeyPlay.h"
#include "app/monkey/MonkeyShrinker.h"
#include "app/monkey/MonkeyView.h"

namespace {

std::vector<MonkeyAction> Actions(const std::vector<std::string>& names) {
  std::vector<MonkeyAction> actions;
  for (const std::string& n : names) actions.push_back({n});
  return actions;
}

// A fault that needs "open" and later "tap": the index of that "tap", else -1.
int OpenThenTap(const std::vector<MonkeyAction>& actions, int* replays) {
  ++*replays;
  bool open = false;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i][0] == "open") open = true;
    if (actions[i][0] == "tap" && open) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

TEST(MonkeyShrinker, KeepsOnlyTheActionsTheFaultNeeds) {
  int replays = 0;
  const std::vector<MonkeyAction> shrunk = ShrinkMonkeyActions(
      Actions({"wait", "tap", "back", "open", "wait", "resize", "wait", "back", "tap", "wait", "restart"}),
      [&](const std::vector<MonkeyAction>& a) { return OpenThenTap(a, &replays); }, {});
  EXPECT_EQ(shrunk, Actions({"open", "tap"}));
  EXPECT_GT(replays, 0);
}

TEST(MonkeyShrinker, StopsAtItsBudgetWithActionsThatStillBreakIt) {
  int replays = 0;
  std::vector<std::string> many(40, "wait");
  many[7] = "open";
  many[31] = "tap";
  MonkeyShrinkBudget budget;
  budget.replays = 3;
  const std::vector<MonkeyAction> shrunk = ShrinkMonkeyActions(
      Actions(many), [&](const std::vector<MonkeyAction>& a) { return OpenThenTap(a, &replays); }, budget);
  EXPECT_LE(replays, 3);
  int ignored = 0;
  EXPECT_GE(OpenThenTap(shrunk, &ignored), 0);
  EXPECT_LE(shrunk.size(), 40u);
}

TEST(MonkeySubject, NamesTheElementsNotTheAmountsOrTheTexts) {
  const struct {
    const char* detail;
    const char* subject;
  } cases[] = {
      {"the label \"A/Title\" (\"Shop\") shows Russian in English", "A/Title"},
      {"the label \"A/Money\" (\"1.5K\") is covered by \"Front/Star\"", "A/Money|Front/Star"},
      {"after a restart the store lost what was saved: Lvl = 0, saved before it 12", "after a restart the store lost what was saved"},
      {"a frame took 61.2 ms of game work", "a frame took "},
  };
  for (const auto& c : cases) EXPECT_EQ(MonkeySubject(c.detail), c.subject) << c.detail;
}

TEST(MonkeyScriptLines, ChecksAfterEachLineButLeavesARestartedGameUnstarted) {
  EXPECT_EQ(MonkeyScriptLines({"# Shop/Buy", "tap-at 10 20"}, "check"),
            (std::vector<std::string>{"# Shop/Buy", "tap-at 10 20", "check"}));
  EXPECT_EQ(MonkeyScriptLines({"restart", "restart"}, "check"),
            (std::vector<std::string>{"restart", "restart", "check"}));
  EXPECT_EQ(MonkeyScriptLines({"press Nitro 0", "release 0"}, "check x"),
            (std::vector<std::string>{"press Nitro 0", "check x", "release 0", "check x"}));
}
