// RemoteConfigStandIn: the game-analytics service's remote configuration, served from a
// local JSON text of keys to values, arriving a set time after the service starts, as a
// download would.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Event.h"

class Engine;

using RemoteConfigValues = std::map<std::string, std::string>;

// A JSON object whose values are texts or numbers (numbers are kept as their text).
// Nothing, with `error` saying why, for anything else.
std::optional<RemoteConfigValues> ParseRemoteConfig(std::string_view text, std::string* error = nullptr);

class RemoteConfigStandIn {
 public:
  // The values reach the engine's game-analytics service, and it reports them ready, once
  // `delaySeconds` of real time have passed since the service was initialised. Without
  // values (a download that failed) it never becomes ready. Must not outlive the engine.
  RemoteConfigStandIn(Engine& engine, std::optional<RemoteConfigValues> values, double delaySeconds = 1);
  ~RemoteConfigStandIn();
  RemoteConfigStandIn(const RemoteConfigStandIn&) = delete;
  RemoteConfigStandIn& operator=(const RemoteConfigStandIn&) = delete;

  bool delivered() const { return delivered_; }

 private:
  void Boundary();

  Engine& engine_;
  std::optional<RemoteConfigValues> values_;
  double remaining_;
  bool delivered_ = false;
  SubscriptionId boundary_ = 0;
};
