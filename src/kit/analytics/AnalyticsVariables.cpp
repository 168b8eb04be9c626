// AnalyticsVariables: registration, empty by default and with no flags.
#include "kit/analytics/AnalyticsVariables.h"

namespace kit {

AnalyticsVariables& AnalyticsVariables::Get() {
  auto reg = [](const char* name) -> ConsoleVariable& {
    return DebugConsole::Global().RegisterString(name, "", ConsoleFlagNone);
  };
  // Braced initialisers run left to right: the console lists them in this order.
  static AnalyticsVariables variables{reg("BackendAppID"),        reg("BackendAppKey"),
                                      reg("MetricsAndroid"),      reg("MetricsiOS"),
                                      reg("Attribution"),         reg("InstallTrackerAppID"),
                                      reg("InstallTrackerDevKey"), reg("SocialAppId")};
  return variables;
}

}  // namespace kit
