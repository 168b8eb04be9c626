// SimulationOptions: the options `simulate` and `report` share (how many players, how long
// they play, their strategy, their taps, their seeds and how many play at once), declared
// and checked in one place so both commands read and refuse them alike.
#pragma once

#include <cstdint>
#include <string>

#include "app/PlayerSimulation.h"
#include "app/ProgressLine.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

struct SimulationOptions {
  // As written on the command line; `players` and `minutes` start with the command's defaults.
  std::string players, minutes;
  std::string strategy = "cheapest";
  std::string taps = "5";
  std::string seed = "1";
  std::string jobs;  // empty: one per core
  bool progress = false, quiet = false;

  // Checked values.
  std::uint64_t playerCount = 0;
  double minuteCount = 0;
  BotStrategy strategyValue = BotStrategy::Cheapest;
  double tapRate = 0;
  std::uint64_t firstSeed = 0;
  int jobCount = 1;

  // `maxPlayers` bounds --players; `required` makes --players and --minutes compulsory.
  void AddTo(CLI::App& command, std::uint64_t maxPlayers, const std::string& playersHelp, bool required);
  // Empty when every value holds; otherwise one line naming the option and what it got.
  std::string Check();

  // How far the run has come, on stderr, as --progress and --quiet and the terminal ask.
  ProgressMode Progress() const;

  // Player `index` of a run, playing seed firstSeed + `seedOffset`.
  PlayerSpec Spec(int index, std::uint64_t seedOffset, int cohort) const;

 private:
  std::uint64_t maxPlayers_ = 1;
};
