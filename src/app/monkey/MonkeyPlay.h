// MonkeyPlay: one monkey game in this process: the real headless game of `play --headless
// --script` on a data folder, fed the monkey's actions (or a list of them again) one line
// at a time, with every invariant still holding checked after each line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/PlayOptions.h"

// An action as the script lines that play it.
using MonkeyAction = std::vector<std::string>;

struct MonkeyFinding {
  std::string invariant;
  std::string detail;
  std::string subject;    // what it is about (MonkeySubject)
  int action = 0;         // the action after which it was broken, from 0
  double seconds = 0;     // wall seconds into the play
};

struct MonkeyPlaySettings {
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string language = "en";
  double nowMillis = 0;
  double seconds = 60;                 // wall seconds to play new actions
  int maxActions = 0;                  // stop after this many actions; 0: no limit
  const std::vector<MonkeyAction>* replay = nullptr;  // these actions instead of new ones
  std::vector<std::string> invariants;  // the ones to check; empty: all
  // Stop at the first finding (a replay); otherwise each invariant goes on being checked
  // for up to kSubjectsPerInvariant different subjects.
  bool stopAtFirst = false;
  std::string subject;  // when set, only findings of this subject count
};

constexpr int kSubjectsPerInvariant = 6;

// The lines of the actions as a script plays them, each followed by `check` (CHECK stands
// for it) except comments and a restart followed by more of its action: the game it
// starts is then ended before its first frame.
std::vector<std::string> MonkeyScriptLines(const MonkeyAction& action, const std::string& check);

struct MonkeyPlayResult {
  std::vector<MonkeyAction> actions;  // as played
  std::vector<MonkeyFinding> findings;
  double seconds = 0;
  std::vector<std::string> problems;  // lines that could not run, with why
  // What checking cost: runs and wall milliseconds per invariant, "draw" and "watch".
  std::map<std::string, std::pair<int, double>> costs;
};

// The play options a monkey game and its replay by `overheat play` share.
PlayOptions MonkeyPlayOptions(const MonkeyPlaySettings& settings);
// The `overheat play` arguments that replay a script on that game's data folder.
std::string MonkeyReplayArguments(const MonkeyPlaySettings& settings);

MonkeyPlayResult PlayMonkey(const MonkeyPlaySettings& settings);

// The actions as text and back, for a result sent from a child process.
std::string WriteMonkeyActions(const std::vector<MonkeyAction>& actions);
std::vector<MonkeyAction> ReadMonkeyActions(const std::string& text);
