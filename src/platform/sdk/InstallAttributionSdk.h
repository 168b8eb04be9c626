// InstallAttributionSdk: the install-attribution service: a developer key, then start-up
// with that key and the name of the scene object that receives its callbacks. This
// stand-in records the calls; its start-up can be made to fail.
#pragma once

#include <string>

#include "platform/sdk/CallRecord.h"
#include "platform/sdk/SdkError.h"

class InstallAttributionSdk {
 public:
  bool failStartUp = false;

  void SetDeveloperKey(const std::string& devKey) {
    devKey_ = devKey;
    record.Add({"setDeveloperKey", devKey, false, 0, {}});
  }
  void InitSdk(const std::string& devKey, const std::string& callbackObjectName) {
    if (failStartUp) throw SdkError("install attribution: start-up refused the developer key");
    initialized_ = true;
    record.Add({"init", devKey, false, 0, {{"callbackObject", callbackObjectName}}});
  }
  bool initialized() const { return initialized_; }

  CallRecord record;

 private:
  std::string devKey_;
  bool initialized_ = false;
};
