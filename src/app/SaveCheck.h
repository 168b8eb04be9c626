// SaveCheck: what the game would make of a save brought in from outside (a save code, a
// value `prefs set` stores). The save is loaded into a game of its own: the real scene,
// on a copy of the save in memory and on the save's own A/B cohort, whose key table then
// judges every value. Nothing is written anywhere.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prefs.h"

class SaveCheck {
 public:
  explicit SaveCheck(const std::vector<Prefs::Entry>& entries);
  ~SaveCheck();
  SaveCheck(const SaveCheck&) = delete;
  SaveCheck& operator=(const SaveCheck&) = delete;

  // The first reason the load would not keep the save as it stands; nothing when it would.
  std::optional<std::string> Problem() const;
  // What the load does to the value under `key`, in words; nothing when it keeps it (or
  // the key is none of the controller's).
  std::optional<std::string> Change(const std::string& key) const;

  // Problem() of `entries`, as a save code's decoder asks it.
  static std::optional<std::string> ProblemOf(const std::vector<Prefs::Entry>& entries);

 private:
  struct Game;
  MemoryPrefs save_;
  std::unique_ptr<Game> game_;
};
