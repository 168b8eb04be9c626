// MonkeyShrinker: the fewest actions that still break an invariant, found by replaying
// fewer and fewer of them: the actions after the break are dropped, then ever smaller runs
// of actions are left out while the break stays.
#pragma once

#include <functional>
#include <vector>

#include "app/monkey/MonkeyPlay.h"

struct MonkeyShrinkBudget {
  int replays = 200;
  double seconds = 60;  // wall seconds
};

// `replay` plays the actions afresh and gives the index of the action after which the
// invariant broke, or -1 when it held. `actions` must break it; the result does too.
std::vector<MonkeyAction> ShrinkMonkeyActions(std::vector<MonkeyAction> actions,
                                              const std::function<int(const std::vector<MonkeyAction>&)>& replay,
                                              const MonkeyShrinkBudget& budget, int* replaysMade = nullptr);
