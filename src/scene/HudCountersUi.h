// HudCountersUi: the HUD ("SafeArea" with its UIPlayerScript, over the main panel inside
// the safe area) and its top band: the money, crystal and AdsCoin counters the flying
// icons aim at, the settings button, and the cannon's temperature and heat bar. Needs the
// scene's layers built.
#pragma once

struct SceneUi;
struct UiBuilder;
class UIPlayerScript;

// Returns the HUD, on the safe area every other HUD part is built in.
UIPlayerScript& BuildHudCounters(UiBuilder& b, SceneUi& ui);
