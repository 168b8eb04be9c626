// PrefsExtension: booleans in the preference store, kept as the integers 1 (true) and
// 0 (false) so that the stored keys stay readable by every version of the game.
#pragma once

#include <string_view>

#include "platform/Prefs.h"

class PrefsExtension {
 public:
  static void SetBool(Prefs& prefs, std::string_view name, bool booleanValue);
  // True only when the key holds exactly the integer 1; a missing key reads false.
  static bool GetBool(const Prefs& prefs, std::string_view name);
  // `defaultValue` when the key is missing; otherwise whether it holds exactly the integer 1.
  static bool GetBool(const Prefs& prefs, std::string_view name, bool defaultValue);
};
