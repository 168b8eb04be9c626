// The HUD's safe area, its counters, the settings button and the heat readout.
#include "scene/HudCountersUi.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/SceneUi.h"
#include "scene/UiBuilder.h"
#include "ui/GameUIScript.h"
#include "ui/UIPlayerScript.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

// A counter: an icon and a number beside it. Returns the icon, the flying icons' target.
GameObject& Counter(UiBuilder& b, Transform* parent, const std::string& name, const std::string& icon, float x,
                    float w, TextLabel** label, const std::string& labelName) {
  // The caller picks only the panel's place and width. The icon takes 10 to 90 and the number
  // starts at 100, so w must stay well above 120.
  RectTransform& panel = b.Top(name, parent, x, 20, w, 100);
  b.Picture(panel, "Images/UI/CounterBack", kCounterBackColor, false);
  RectTransform& iconRt = b.Top(name + "Icon", &panel.transform(), 10, 10, 80, 80);
  b.Picture(iconRt, icon, Color::White(), false);
  // The number gets what the icon leaves, less 20 units at the right: a panel 370 wide gives it
  // 250.
  RectTransform& text = b.Top(labelName, &panel.transform(), 100, 10, w - 120, 80);
  *label = &UiBuilder::Rimmed(b.Text(text, "0", 48, TextLabel::Alignment::Left));
  (*label)->wrap = false;
  return iconRt.gameObject();
}

}  // namespace

// ui.mainLayer is dereferenced at once, so BuildSceneLayers, which sets it, has to run first.
UIPlayerScript& BuildHudCounters(UiBuilder& b, SceneUi& ui) {
  GameUIScript& root = ui.root;
  Transform* mainT = &ui.mainLayer->transform();

  // The HUD in the safe area, over the main panel.
  RectTransform& safe = b.Stretched("SafeArea", mainT);
  safe.gameObject().AddComponent<SafeAreaFilter>();
  Transform* hudT = &safe.transform();
  // The script sits on the safe area's own object, so hud.transform() is the safe area:
  // BuildNavigationBar hangs its row and pill from it.
  auto& hud = safe.gameObject().AddComponent<UIPlayerScript>();
  hud.Cannon = &ui.cannon;

  // Top row: money, crystals, AdsCoin, settings.
  root.TargetForMoney = &Counter(b, hudT, "PanelMoney", "Images/UI/Money", 20, 370, &hud.PlayerMoney, "PlayerMoney");
  // The top row is laid out by hand with gaps of 15: money ends at 20 + 370 = 390, crystals run
  // from 405 to 675, AdsCoin from 690 to 945, settings from 960 to 1060. Widening one counter
  // means moving those after it.
  root.TargetForCrystall =
      &Counter(b, hudT, "PanelEmerald", "Images/UI/Crystal", 405, 270, &hud.PlayerEmerald, "PlayerEmerald");
  root.TargetForAdsCoin =
      &Counter(b, hudT, "PanelAdsCoin", "Images/UI/AdsCoin", 690, 255, &hud.PlayerAdsCoin, "PlayerAdsCoin");
  RectTransform& settings = b.Top("ButtonSettings", hudT, 960, 20, 100, 100);
  hud.ButtonSettings = &b.LabelledButton(settings, "", 0, kButtonColor);
  // The button has an empty caption and shows only a picture, so this is the name a screen reader
  // can give it.
  settings.gameObject().AddComponent<Accessible>().name = "Настройки";
  b.Picture(b.Stretched("Icon", &settings.transform(), 12), "Images/UI/Settings", Color::White(), false);

  // The cannon's temperature.
  RectTransform& tempLabel = b.Top("CannonTemperature", hudT, 20, 140, 1040, 56);
  hud.CannonTemperature = &UiBuilder::Rimmed(b.Text(tempLabel, "", 40));
  hud.CannonTemperature->wrap = false;
  // The bar ends at 204 + 40 = 244. PanelBuilder hangs its panels from kUnderHud, 270, so a lower
  // or taller bar needs that constant raised too.
  RectTransform& tempBar = b.Top("CannonTemperatureBar", hudT, 20, 204, 1040, 40);
  hud.CannonTemperatureBar = &b.Gauge(tempBar, {0, 0.4f, 0.9f, 1}, &hud.CannonTemperatureBarImage);
  return hud;
}
