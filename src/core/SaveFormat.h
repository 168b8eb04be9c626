// SaveFormat: the version of the save's keys and encodings, stored with the save under
// "SaveFormat" by every GameSave. A save from before the key existed is version 1. An
// older save is brought up to today's format by one migration step per version before
// the game reads it; a save of a newer version is refused rather than misread.
#pragma once

#include <cstdint>
#include <string>

class Prefs;

class SaveFormat {
 public:
  static constexpr const char* Key = "SaveFormat";
  static constexpr std::int32_t Current = 2;

  enum class Outcome { UpToDate, Migrated, TooNew };

  // The version `prefs` holds: 1 when the key is missing (or is not an int).
  static std::int32_t VersionOf(const Prefs& prefs);

  // Runs the migration steps from the stored version up to Current on `prefs` (pending
  // until the next Save). TooNew changes nothing; `message` then says why the save cannot
  // be played, and otherwise what was done (empty when nothing was).
  static Outcome Prepare(Prefs& prefs, std::string* message);

  // Whether `prefs` can be a save of this game, for a save brought in from outside (an
  // imported code): a version it reads, the controller's keys with their types, every
  // count, level and currency a finite number of at least 0 (the cannon's temperature may
  // be below), every stored instant a number. False with the first problem found.
  static bool Check(const Prefs& prefs, std::string* problem);
};
