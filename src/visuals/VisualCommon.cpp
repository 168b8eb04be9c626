// Effect fading and damage digits for the enemy presentations.
#include "visuals/VisualCommon.h"

#include <cmath>
#include <cstdio>

#include "core/HelperStringConverter.h"

float EffectStrength(float remaining) {
  if (!(remaining > -1)) return 0;
  if (remaining >= 0) return 1;
  return remaining + 1;
}

std::string DamageText(float damage) {
  double whole = std::trunc(static_cast<double>(damage));
  if (!std::isfinite(whole) || whole == 0) whole = 0;  // no "-0", "nan" or "inf" on screen
  // Late hits run to twenty digits: those take the short form every other number has.
  if (std::fabs(whole) >= kPlainDamageBelow) return HelperStringConverter::GetStringFromFloat(damage);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}
