// The display settings' store keys, their reading with a safe fallback, and their effect
// on the engine and on the testers' labels.
#include "ui/DisplaySettings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "core/PrefsExtension.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
// These keys name values in players' existing stores. Renaming one makes the setting fall back to
// its default in Awake().
constexpr const char* kTextSizeKey = "TextSize";
constexpr const char* kHighContrastKey = "bHighContrast";
constexpr const char* kReduceMotionKey = "bReduceMotion";
constexpr const char* kDeveloperKey = "bDevMode";

// A stored size the panel does not offer (an older or damaged save) reads as the nearest.
int NearestTextSize(int percent) {
  // The closest size so far, starting from the smallest. A stored 113 is 13 away from 100 but 12
  // from 125, so it reads as 125; anything above 150 reads as 150.
  int best = DisplaySettings::kTextSizes[0];
  for (int size : DisplaySettings::kTextSizes)
    if (std::abs(size - percent) < std::abs(best - percent)) best = size;
  return best;
}
}  // namespace

void DisplaySettings::Awake() {
  Prefs& prefs = engine().prefs();
  textSize_ = NearestTextSize(prefs.GetInt(kTextSizeKey, 100));
  // Until the player has set a switch, the device's wish turns it on, and it stays the
  // player's own from then on: what the player sets later wins over the device.
  const Application& device = engine().application;
  if (!prefs.HasKey(kHighContrastKey) && device.prefersHighContrast) Store(kHighContrastKey, 1, true);
  if (!prefs.HasKey(kReduceMotionKey) && device.prefersReducedMotion) Store(kReduceMotionKey, 1, true);
  highContrast_ = PrefsExtension::GetBool(prefs, kHighContrastKey, false);
  reduceMotion_ = PrefsExtension::GetBool(prefs, kReduceMotionKey, false);
  developerSwitch_ = PrefsExtension::GetBool(prefs, kDeveloperKey, false);
  Apply();
  Update();
}

void DisplaySettings::Update() {
  // Checked every frame because the engine's developerMode flag can change without passing through
  // this class. SetActive is called only on a difference.
  const bool shown = DeveloperMode();
  for (GameObject* o : DeveloperOnly)
    if (o && !o->IsDestroyed() && o->activeSelf() != shown) o->SetActive(shown);
}

void DisplaySettings::StepTextSize() {
  const int* end = std::end(kTextSizes);
  const int* at = std::find(std::begin(kTextSizes), end, textSize_);
  // Steps 100, 125, 150 and back to 100. The test for end must come first, since at + 1 is not
  // valid once the search has failed.
  textSize_ = (at == end || at + 1 == end) ? kTextSizes[0] : *(at + 1);
  Store(kTextSizeKey, textSize_, false);
  Apply();
}

void DisplaySettings::SetHighContrast(bool on) {
  highContrast_ = on;
  Store(kHighContrastKey, on, true);
  Apply();
}

void DisplaySettings::SetReduceMotion(bool on) {
  reduceMotion_ = on;
  Store(kReduceMotionKey, on, true);
  Apply();
}

bool DisplaySettings::DeveloperMode() const {
  return developerSwitch_ || (engine().application.developerMode && !switchedOff_);
}

void DisplaySettings::SetDeveloperSwitch(bool on) {
  developerSwitch_ = on;
  Store(kDeveloperKey, on, true);
  Update();
}

bool DisplaySettings::CountVersionPress() {
  const double now = engine().time.unscaledTime;
  versionPresses_ = now - lastVersionPress_ <= kDeveloperPressGap ? versionPresses_ + 1 : 1;
  lastVersionPress_ = now;
  if (versionPresses_ < kDeveloperPresses) return false;
  versionPresses_ = 0;
  // The switch turns the mode the player sees: on a run started in developer mode the
  // first five presses turn it off, not on again.
  const bool on = !DeveloperMode();
  switchedOff_ = !on;
  SetDeveloperSwitch(on);
  return true;
}

void DisplaySettings::Apply() {
  Accessibility& a = engine().accessibility;
  // Per cent to factor: 125 becomes 1.25.
  a.textScale = static_cast<float>(textSize_) / 100.0f;
  a.highContrast = highContrast_;
  a.reduceMotion = reduceMotion_;
}

// Switches arrive as 0 or 1 in value, and isBool picks the matching store format, which must be
// the one Awake() reads. A failed save is only logged; the setting still holds for this session.
void DisplaySettings::Store(const char* key, int value, bool isBool) {
  Prefs& prefs = engine().prefs();
  if (isBool)
    PrefsExtension::SetBool(prefs, key, value != 0);
  else
    prefs.SetInt(key, value);
  // A switch the player flips is kept at once, not at the next autosave.
  if (!prefs.Save()) engine().log.Exception(std::string("DisplaySettings: ") + key + " could not be stored");
}

void DisplaySettings::RemapReferences(const CloneMap& map) {
  // The reference makes each entry change in place, so a cloned component toggles the objects the
  // map gives it.
  for (GameObject*& o : DeveloperOnly) o = map.Map(o);
}
