// AnalyticsLine: one call an analytics stand-in was asked to make, as the one-line JSON
// object every analytics log keeps (the desktop's file, the browser's console):
// {"time":"2026-12-23T12:00:00.000"[,"version":...],"sdk":...,"kind":...,"name":...[,"value":...][,"params":{...}]}
// The version is the game build's that made the call, left out when unknown.
#pragma once

#include <string>

#include "platform/sdk/CallRecord.h"

std::string AnalyticsLine(double localMillis, const std::string& sdk, const SdkCall& call,
                          const std::string& version = {});
