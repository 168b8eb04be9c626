// KitSdks: the stand-ins of the SDKs that only the service kit starts and feeds (the
// app-backend analytics, social-network, attribution and install-attribution services),
// with each one's call record named by its SDK kind, for the analytics log file.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AppBackendSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/CallRecord.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/InstallAttributionSdk.h"
#include "platform/sdk/SdkError.h"
#include "platform/sdk/SocialNetworkSdk.h"

struct NamedCallRecord {
  const char* kind;
  CallRecord* record;
};

struct KitSdks {
  AppBackendSdk appBackend;
  SocialNetworkSdk social;
  AttributionSdk attribution;
  InstallAttributionSdk installAttribution;

  // The game-analytics SDK is the engine's and shared with the game; this makes its
  // start by the kit fail, for tests of the kit's guarded start-up.
  bool failGameAnalyticsStartUp = false;
  void InitializeGameAnalytics(GameAnalyticsSdk& sdk) {
    if (failGameAnalyticsStartUp) throw SdkError("game analytics: initialisation failed");
    sdk.Initialize();
  }

  std::vector<NamedCallRecord> Records() {
    return {{"appBackend", &appBackend.record},
            {"socialNetwork", &social.record},
            {"attribution", &attribution.record},
            {"installAttribution", &installAttribution.record}};
  }
};
