// WhenTableLoaded: runs an action once the text table is loaded: at once when it already
// is (or when there is no translator, so nothing will ever load), otherwise when the
// translator signals. Catalogues that store translated names wait on it.
#pragma once

#include <functional>

#include "platform/Event.h"

class Translator;

class WhenTableLoaded {
 public:
  WhenTableLoaded() = default;
  WhenTableLoaded(const WhenTableLoaded&) = delete;
  WhenTableLoaded& operator=(const WhenTableLoaded&) = delete;
  ~WhenTableLoaded();

  // A second call while still waiting is ignored: the action runs once.
  void Run(std::function<void()> action);
  bool waiting() const { return waitingOn_ != nullptr; }

 private:
  Translator* waitingOn_ = nullptr;
  SubscriptionId subscription_ = 0;
};
