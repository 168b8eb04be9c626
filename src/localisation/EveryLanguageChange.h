// EveryLanguageChange: runs an action after each change of the player's language, for a
// catalogue that stores its names translated and must store them again. Follows the
// translator that is the Instance when it is asked; none, nothing to follow.
#pragma once

#include <functional>

#include "platform/Event.h"

class Translator;

class EveryLanguageChange {
 public:
  EveryLanguageChange() = default;
  EveryLanguageChange(const EveryLanguageChange&) = delete;
  EveryLanguageChange& operator=(const EveryLanguageChange&) = delete;
  ~EveryLanguageChange();

  // A second call replaces the action.
  void Run(std::function<void()> action);

 private:
  void Stop();

  Translator* following_ = nullptr;
  SubscriptionId subscription_ = 0;
};
