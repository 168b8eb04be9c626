// The only place that reads the machine's clock.
#include <chrono>
#include <ctime>

#include "platform/Clock.h"
#include "platform/DateTime.h"

// Splits the system time into local calendar fields and packs those back into milliseconds, so the
// result follows the local wall clock and shifts with its UTC offset.
double SystemClock::NowMillis() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0.
  CivilTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
              local.tm_min,        local.tm_sec,     static_cast<int>(sinceEpoch % 1000)};
  return DateTime::ToMillis(t);
}
