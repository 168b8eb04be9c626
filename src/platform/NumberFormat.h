// NumberFormat: how the device writes numbers for people to read: the decimal separator
// of the player's locale ("1,50K" in Russian, "1.50K" in English). Only numbers shown on
// screen follow it; stored values, files, logs, tool output and everything parsed keep
// the point. It starts as the point, and only a front end that shows the game sets it,
// from the device (the desktop's locale variables, the page's navigator.language), as an
// operating system would set its number format for every program.
#pragma once

#include <string>
#include <string_view>

namespace NumberFormat {

// '.' or ',' for a locale name: POSIX ("ru_RU.UTF-8", "de_CH@euro"), BCP 47 ("pt-BR"), a
// bare language ("fr"); "C", "POSIX", an empty or an unknown name give the point.
char DecimalSeparatorFor(std::string_view locale);

// The device's separator now.
char DecimalSeparator();
void SetDeviceLocale(std::string_view locale);

// The desktop's number locale: LC_ALL, then LC_NUMERIC, then LANG, the first set and not
// empty, as the C library honours them.
std::string LocaleFromEnvironment();

// A number written with a point, shown with the device's separator.
std::string Shown(std::string text);

}  // namespace NumberFormat
