// PlayerSimulation: one simulated player: a fresh install in an A/B cohort, playing the real
// game headless for some game minutes through a bot, on a store in memory, so that no save
// on the machine is read or written. What it reached, minute by minute, comes back as a
// record (PlayerOutcomeJson carries it between processes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scene/BotShopper.h"

class Prefs;

struct PlayerSpec {
  int index = 0;           // the player's number in the run
  std::uint64_t seed = 1;  // the game's random numbers and the advert service's draws
  int cohort = 0;          // 0, 1 or 2
  BotStrategy strategy = BotStrategy::Cheapest;
  double minutes = 60;     // game minutes of play; time under an advert comes on top
  double tapsPerSecond = 5;
  bool keepMinutes = true;    // a sample after every whole minute, for timelines and charts
  std::string purchasesFile;  // where the purchase stand-in keeps owned products; never the player's
};

// The player's state at one moment of play.
struct PlayerSample {
  double minute = 0;
  std::int32_t level = 0, enemyLevel = 0;
  float money = 0, income = 0, bank = 0;
  std::int32_t crystals = 0, adsCoin = 0;
  std::int32_t upgrades = 0, items = 0, perks = 0;
  std::int32_t interstitials = 0, rewarded = 0;
};

// Where a player stood longest without a new level: the level, the minutes of play spent
// there, and the stat upgrade its strategy wanted for most of that time with its price.
struct PlayerWait {
  std::int32_t level = 0;
  double minutes = 0;
  std::string savingFor;  // the stat's name in the game; empty when the strategy wanted none
  float price = 0;
};

struct PlayerOutcome {
  PlayerSpec spec;
  PlayerSample end;                   // after the last minute
  std::vector<PlayerSample> minutes;  // after each whole minute of play
  // The minute of play in which each level was first reached; [0] is level 1.
  std::vector<double> levelMinutes;
  std::int32_t errandsFailed = 0;  // presses the bot could not make; 0 in a sound game
  PlayerWait longestWait;

  // The minute `level` was first reached, or nothing.
  std::optional<double> MinuteOfLevel(int level) const;
};

// Stores an install already placed in `cohort` of every A/B test that has one: cohort 1
// halves the balance scale, switches interstitials off and shortens the gift cooldown to
// 60 s (its AdsCoin-reward test is stored too, but no part of the game asks it); cohort 2
// doubles the balance scale and leaves the two-cohort tests in their control. The tests
// are marked drawn, so none is drawn again.
void InstallCohort(Prefs& prefs, int cohort);

PlayerOutcome SimulatePlayer(const PlayerSpec& spec);
