// AppMetricsRuntime: the app-metrics SDK's runtime component, carried by a template
// object that start-up code fills with the API keys and then instantiates; the live
// copy activates the SDK with the key of its platform (the desktop counts as Android).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/sdk/AppMetricsSdk.h"

class AppMetricsRuntime : public Behaviour<AppMetricsRuntime> {
 public:
  std::string androidApiKey;
  std::string iOSApiKey;

  void Awake() override {
    engine().appMetrics().record.Add({"activate", androidApiKey, false, 0, {{"iOSApiKey", iOSApiKey}}});
  }
};
