// DateTime: local calendar instants as milliseconds since 0001-01-01 00:00 local time,
// the game's time base. Pure arithmetic on the proleptic Gregorian calendar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CivilTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

namespace DateTime {

inline constexpr double MillisPerDay = 86400000.0;

// Days from 0001-01-01 to the given date (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);
CivilTime CivilFromMillis(double millis);

// Milliseconds since 0001-01-01 00:00:00 (the tick count of the instant times 0.0001).
double ToMillis(const CivilTime& t);

// Local midnight of the day that holds the instant.
double StartOfDay(double millis);

// Reads "YYYY-MM-DDTHH:MM:SS" (the T may be a space); nothing else is accepted.
std::optional<CivilTime> ParseIso(std::string_view text);
std::string FormatIso(double millis);
// "YYYY-MM-DD HH:MM": a time as a player reads it in a message.
std::string FormatMinutes(double millis);

}  // namespace DateTime
