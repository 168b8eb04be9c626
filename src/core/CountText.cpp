// Counts in plain digits, never with the decimals of a money amount ("500", not "500.00").
#include "core/CountText.h"

#include "core/HelperStringConverter.h"

std::string CountText(std::int32_t count, std::int32_t plainBelow) {
  // Counts no real play reaches, but a save may hold, take the short form so the text stays
  // inside its pill instead of running under the next button.
  if (count < plainBelow && count > -plainBelow) return std::to_string(count);
  return HelperStringConverter::GetStringFromFloat(static_cast<float>(count));
}
