// AppBackendSdk: the app-backend analytics service: the default app's options (its
// application id and API key, from the app's settings) and events with one named
// parameter. This stand-in records the calls; its start-up can be made to fail.
#pragma once

#include <string>

#include "platform/sdk/CallRecord.h"
#include "platform/sdk/SdkError.h"

struct AppBackendOptions {
  std::string appId;
  std::string apiKey;
};

class AppBackendSdk {
 public:
  // The settings file's values.
  AppBackendOptions options{"1:240611:android:0c7e1fa02c", "AIzaOverheatBackendKey"};
  bool failStartUp = false;

  AppBackendOptions DefaultAppOptions() {
    if (failStartUp) throw SdkError("app-backend analytics: the default app is not configured");
    record.Add({"options", options.appId, false, 0, {{"apiKey", options.apiKey}}});
    return options;
  }

  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    record.Add({"event", name, false, 0, {{parameterName, parameterValue}}});
  }

  CallRecord record;
};
