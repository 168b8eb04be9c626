// MonkeyInvariants: what must hold after every command the monkey plays, each under the
// name its reports use. Each returns what is wrong, empty when it holds. They know the
// game's screen (panels, labels, controls), its store and its settings, and nothing of
// any particular fault.
#pragma once

#include <string>
#include <vector>

#include "app/monkey/MonkeyView.h"

// 1. Nothing is drawn over an open panel or question window but what belongs to it.
std::string NothingOverPanels(const MonkeyView& view);
// 2. Every visible label fits its box, is not covered by another element, and stands out
//    from what the frame shows behind it (4.5:1, 3:1 for large text).
std::string LabelsReadable(const MonkeyView& view);
// 3. Only the player's language, and no "nan", "inf", "{0}", negative balance or empty price.
std::string PlayersLanguage(const MonkeyView& view);
// 4. A control whose text says it does something takes a press at its centre, or looks disabled.
std::string ControlsHonest(const MonkeyView& view);
// 5. The store read afresh holds the running game; a restart loses nothing saved.
std::string StoreHoldsGame(const MonkeyView& view);
// 6. Sound off: the mixer is silent; reduced motion: nothing shakes.
std::string SettingsHonoured(const MonkeyView& view);
// 7. At most one stat window, none without its table; a cross or the back key closes its panel.
std::string PanelsClose(const MonkeyView& view);
// 8. No frame took longer than 50 ms of game work.
std::string FramesQuick(const MonkeyView& view);

struct MonkeyInvariant {
  const char* name;
  std::string (*check)(const MonkeyView&);
  bool needsPixels;  // reads the rendered frame
};

// The eight, in the order above.
const std::vector<MonkeyInvariant>& MonkeyInvariants();
