// HelperStringConverter: the short text every display shows for money, prices, stats and
// hit points — about three significant digits and a magnitude suffix (1.23K, 12.3M, 123aa).
#pragma once

#include <string>

class HelperStringConverter {
 public:
  HelperStringConverter() = delete;

  // Up to 999.99 with two decimals and no suffix; above, "K", "M", "B", "T", "aa" .. "ag",
  // each in three shapes (1.23K, 12.3K, 123K). Rounds the exact binary value, halves away
  // from zero, and writes the device's decimal separator (NumberFormat). Zero of either sign
  // gives "0"; a negative value is prefixed with a hyphen-minus.
  //
  // Beyond the suffix table, chosen so no input is left without a text:
  //  - 10^36 and above (logarithm 36 or more) keep the last suffix, "ag", with no
  //    decimals: 1e37 gives "10000ag".
  //  - Below about 0.001 (logarithm -3 or lower) gives "0.00", or "-0.00" for a negative
  //    value, like the small values just above it.
  //  - Infinity gives "∞" (U+221E) with its sign; NaN gives "0", as an undefined amount
  //    is shown as no amount.
  static std::string GetStringFromFloat(float DigitValue);
};
