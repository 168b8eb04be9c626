// PrefsExtension: the 1/0 encoding of booleans. Anything but the integer 1 under an
// existing key reads false, a float 1.0 or the text "1" included.
#include "core/PrefsExtension.h"

void PrefsExtension::SetBool(Prefs& prefs, std::string_view name, bool booleanValue) {
  prefs.SetInt(name, booleanValue ? 1 : 0);
}

bool PrefsExtension::GetBool(const Prefs& prefs, std::string_view name) { return prefs.GetInt(name, 0) == 1; }

bool PrefsExtension::GetBool(const Prefs& prefs, std::string_view name, bool defaultValue) {
  if (!prefs.HasKey(name)) return defaultValue;
  return prefs.GetInt(name, 0) == 1;
}
