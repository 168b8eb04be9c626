// GameAnalyticsSdk: the game-analytics service: start-up, design events with an optional
// value, progression events, business events, and remote configuration by key.
// This stand-in records the calls and serves remote values given to it.
#pragma once

#include <map>
#include <string>

#include "platform/sdk/CallRecord.h"

enum class ProgressionStatus { Start, Complete, Fail };

class GameAnalyticsSdk {
 public:
  void Initialize() {
    ++initializeCount;
    record.Add({"initialize", "", false, 0, {}});
  }
  void NewDesignEvent(const std::string& eventId) { record.Add({"design", eventId, false, 0, {}}); }
  void NewDesignEvent(const std::string& eventId, float value) { record.Add({"design", eventId, true, value, {}}); }
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    const char* s = status == ProgressionStatus::Start ? "Start" : status == ProgressionStatus::Complete ? "Complete" : "Fail";
    record.Add({"progression", progression, false, 0, {{"status", std::string(s)}}});
  }
  void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                        const std::string& itemId, const std::string& cartType) {
    record.Add({"business", itemId, true, static_cast<double>(amount),
                {{"currency", currency}, {"itemType", itemType}, {"cartType", cartType}}});
  }

  // Remote configuration: ready once values have arrived.
  bool IsRemoteConfigsReady() const { return remoteReady; }
  std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const {
    auto it = remoteConfig.find(key);
    return it == remoteConfig.end() ? defaultValue : it->second;
  }

  CallRecord record;
  int initializeCount = 0;
  bool remoteReady = false;
  std::map<std::string, std::string> remoteConfig;
};
