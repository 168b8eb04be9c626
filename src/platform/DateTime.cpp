// Calendar arithmetic after Howard Hinnant's days_from_civil algorithm.
#include "platform/DateTime.h"

#include <cmath>
#include <cstdio>

namespace DateTime {
namespace {

// Years here start on 1 March, which puts the leap day last and keeps the month lengths before it
// regular. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, so the sum is 584388
// + 135080 - 719468 = 0.
constexpr std::int64_t DaysFromEpoch1970(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Rounds towards minus infinity, so yoe stays within 0 to 399: y = -1 gives era -1 and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The -3 wraps in unsigned arithmetic and still gives 0 for March; April gives 1, and (153 + 2)
  // / 5 = 31 days before it.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// constexpr, so instants computed during static initialisation elsewhere see it set.
constexpr std::int64_t kEpoch0001 = DaysFromEpoch1970(1, 1, 1);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
  return DaysFromEpoch1970(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch0001;
}

CivilTime CivilFromMillis(double millis) {
  // Floor, not truncation, keeps the time of day non-negative: -1 ms is day -1 with 86399999 ms
  // left, or 23:59:59.999.
  const double dayCount = std::floor(millis / MillisPerDay);
  std::int64_t z = static_cast<std::int64_t>(dayCount) + kEpoch0001 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the final term it would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;

  CivilTime t;
  // January and February go back to the following calendar year, undoing the shift in
  // DaysFromEpoch1970.
  t.year = static_cast<int>(y + (m <= 2));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  double rest = millis - dayCount * MillisPerDay;
  const auto ms = static_cast<std::int64_t>(std::floor(rest));
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

double ToMillis(const CivilTime& t) {
  const double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day));
  // The time fields are not range-checked but simply add up, so hour 24 lands on the next
  // midnight.
  return days * MillisPerDay + t.hour * 3600000.0 + t.minute * 60000.0 + t.second * 1000.0 + t.millisecond;
}

double StartOfDay(double millis) { return std::floor(millis / MillisPerDay) * MillisPerDay; }

std::optional<CivilTime> ParseIso(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  CivilTime t;
  if (!digits(0, 4, t.year) || text[4] != '-' || !digits(5, 2, t.month) || text[7] != '-' ||
      !digits(8, 2, t.day) || (text[10] != 'T' && text[10] != ' ') || !digits(11, 2, t.hour) ||
      text[13] != ':' || !digits(14, 2, t.minute) || text[16] != ':' || !digits(17, 2, t.second)) {
    return std::nullopt;
  }
  // The month is checked before DaysInMonth uses it as an array index. 1900-02-29 is refused and
  // 2000-02-29 accepted.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

std::string FormatIso(double millis) {
  const CivilTime t = CivilFromMillis(millis);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

std::string FormatMinutes(double millis) {
  // Sixteen characters end after the minutes of a four-digit year, so seconds are cut, not
  // rounded.
  std::string text = FormatIso(millis).substr(0, 16);
  if (text.size() > 10) text[10] = ' ';
  return text;
}

}  // namespace DateTime
