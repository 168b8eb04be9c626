// BoosterPanelUi: the booster overview ("UIBoosterStatistics") on the front layer: the
// four permanent boosters' lines with their pictures and the one-hour boosters running now.
// Built with a PanelBuilder, hidden until the HUD opens it.
#pragma once

class GameObject;
class Transform;
struct PanelBuilder;

GameObject& BuildBoosterStatistics(PanelBuilder& b, Transform* layer);
