// AnalyticsVariables: the analytics module's eight debug-console variables, registered
// on first use; start-up writes the identifiers in use into them for QA to read.
#pragma once

#include "platform/DebugConsole.h"

namespace kit {

struct AnalyticsVariables {
  ConsoleVariable& BackendAppID;
  ConsoleVariable& BackendAppKey;
  ConsoleVariable& MetricsAndroid;
  ConsoleVariable& MetricsiOS;
  ConsoleVariable& Attribution;
  ConsoleVariable& InstallTrackerAppID;
  ConsoleVariable& InstallTrackerDevKey;
  ConsoleVariable& SocialAppId;

  static AnalyticsVariables& Get();
};

}  // namespace kit
