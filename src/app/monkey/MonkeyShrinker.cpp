// MonkeyShrinker: leaving out halves, then quarters, down to single actions (ddmin), and
// cutting the tail after wherever a shorter replay broke.
#include "app/monkey/MonkeyShrinker.h"

#include <algorithm>
#include <chrono>

std::vector<MonkeyAction> ShrinkMonkeyActions(std::vector<MonkeyAction> actions,
                                              const std::function<int(const std::vector<MonkeyAction>&)>& replay,
                                              const MonkeyShrinkBudget& budget, int* replaysMade) {
  const auto begun = std::chrono::steady_clock::now();
  int made = 0;
  auto spent = [&] {
    return made >= budget.replays ||
           std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count() >= budget.seconds;
  };
  // Whether the candidate still breaks it; if so it becomes the actions, cut after the break.
  auto tryCandidate = [&](std::vector<MonkeyAction> candidate) {
    ++made;
    const int at = replay(candidate);
    if (at < 0) return false;
    candidate.resize(std::min(candidate.size(), static_cast<std::size_t>(at) + 1));
    actions = std::move(candidate);
    return true;
  };
  std::size_t parts = 2;
  while (actions.size() >= 2 && !spent()) {
    const std::size_t chunk = (actions.size() + parts - 1) / parts;
    bool removed = false;
    for (std::size_t from = 0; from < actions.size() && !spent(); from += chunk) {
      std::vector<MonkeyAction> candidate(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(from));
      candidate.insert(candidate.end(), actions.begin() + static_cast<std::ptrdiff_t>(std::min(actions.size(), from + chunk)),
                       actions.end());
      if (candidate.empty()) continue;
      if (tryCandidate(std::move(candidate))) {
        removed = true;
        parts = std::max<std::size_t>(parts - 1, 2);
        break;
      }
    }
    if (removed) continue;
    if (chunk <= 1) break;
    parts = std::min(parts * 2, actions.size());
  }
  if (replaysMade) *replaysMade = made;
  return actions;
}
