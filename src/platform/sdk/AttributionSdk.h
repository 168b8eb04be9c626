// AttributionSdk: the attribution service: an instance per API key, connected once at
// start-up. This stand-in records the calls; its start-up can be made to fail.
#pragma once

#include <string>

#include "platform/sdk/CallRecord.h"
#include "platform/sdk/SdkError.h"

class AttributionSdk {
 public:
  bool failStartUp = false;

  AttributionSdk& GetInstance(const std::string& apiKey) {
    if (failStartUp) throw SdkError("attribution: no instance for the key \"" + apiKey + "\"");
    apiKey_ = apiKey;
    return *this;
  }
  void Connect() {
    connected_ = true;
    record.Add({"connect", apiKey_, false, 0, {}});
  }
  bool connected() const { return connected_; }
  const std::string& apiKey() const { return apiKey_; }

  CallRecord record;

 private:
  std::string apiKey_;
  bool connected_ = false;
};
