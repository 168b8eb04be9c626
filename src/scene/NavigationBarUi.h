// NavigationBarUi: the HUD's bottom row ("BottomBar"): the six buttons that open the shop,
// the crystals, the perks, the boosters, the upgrades and the bank, one caption size along
// the bar, the shop's notice dot, and the fast-cooling pill above it on the right. Needs
// the HUD.
#pragma once

class GameUIScript;
class UIPlayerScript;
struct UiBuilder;

void BuildNavigationBar(UiBuilder& b, GameUIScript& root, UIPlayerScript& hud);
