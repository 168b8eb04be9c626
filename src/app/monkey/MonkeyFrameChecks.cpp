// MonkeyFrameChecks: what the frames since the last check did: the sound they mixed with
// the sound off, the camera's shakes with reduced motion on, and the longest frame's work.
#include <sstream>

#include "app/monkey/MonkeyInvariants.h"

// Both checks judge figures already gathered in view.frames instead of looking at the scene, and
// return the first message that view.Counts accepts, or an empty string. The table at the end
// joins them with the checks of the other files under the names by which a play picks them.
std::string SettingsHonoured(const MonkeyView& view) {
  const MonkeyFrameLog& log = view.frames;
  if (log.soundOffLoudFrames > 0) {
    std::ostringstream out;
    out << "with the sound off the mixer played " << log.soundOffLoudFrames << " frame(s) of sound, peak "
        << log.loudestSoundOff;
    if (!log.loudSource.empty()) out << ", " << log.loudSource;
    if (std::string found = out.str(); view.Counts(found)) return found;
  }
  // Reached also when the sound message was not counted, so one rejected finding does not hide the
  // other.
  if (log.reducedMotionShakes > 0)
    if (std::string found = "with reduced motion the camera moved in " + std::to_string(log.reducedMotionShakes) + " frame(s)"; view.Counts(found)) return found;
  return "";
}

std::string FramesQuick(const MonkeyView& view) {
  if (view.frames.longestWorkMillis <= 50) return "";
  std::ostringstream out;
  // Three significant digits, not three decimals: a floating 61.27 reads 61.3.
  out.precision(3);
  out << "a frame took " << view.frames.longestWorkMillis << " ms of game work";
  if (std::string found = out.str(); view.Counts(found)) return found;
  return "";
}

const std::vector<MonkeyInvariant>& MonkeyInvariants() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<MonkeyInvariant> all = {
      {"nothing-over-panels", NothingOverPanels, false}, {"labels-readable", LabelsReadable, true},
      {"players-language", PlayersLanguage, false},      {"controls-honest", ControlsHonest, false},
      {"store-holds-game", StoreHoldsGame, false},        {"settings-honoured", SettingsHonoured, false},
      {"panels-close", PanelsClose, false},               {"frames-quick", FramesQuick, false},
  };
  return all;
}
