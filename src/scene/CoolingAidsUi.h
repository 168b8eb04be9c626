// CoolingAidsUi: the HUD's cooling aids and the testers' lines, built after the HUD in
// its free spots: the tap cooler (hidden until its perk is owned), the nitro button with
// its charge bar (hidden until the nitro stat is bought), and the three small labels the
// controller writes, shown in developer mode only. Needs the UI built and the controller,
// the cannon and the UI root in the scene's parts.
#pragma once

class Engine;
struct GameSceneParts;
struct SceneUi;

// The tap cooler (hidden until its perk is owned), the nitro button (hidden until the
// nitro stat is bought) and the three labels the controller writes.
void BuildCoolingAidsAndLabels(Engine& engine, SceneUi& ui, GameSceneParts& parts);
