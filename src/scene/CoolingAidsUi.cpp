// The tap cooler, the nitro button and the testers' labels, in free spots of the HUD.
#include "scene/CoolingAidsUi.h"

#include <string>

#include "combat/HandCoolerScript.h"
#include "combat/NitroScript.h"
#include "core/PlayerController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scene/GameScene.h"
#include "scene/SceneUi.h"
#include "ui/DisplaySettings.h"
#include "ui/GameUIScript.h"

namespace {

// A HUD element pinned to the lower-left corner of the safe area, in reference units.
RectTransform& HudSpot(Scene& scene, Transform* safeArea, const std::string& name, float x, float y, float w, float h) {
  GameObject& o = scene.CreateObject(name, safeArea);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchor({0, 0});
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({x, y});
  rt.SetSizeDelta({w, h});
  return rt;
}

}  // namespace

// The tap cooler (hidden until its perk is owned), the nitro button (hidden until the
// nitro stat is bought) and the three labels the controller writes.
void BuildCoolingAidsAndLabels(Engine& engine, SceneUi& ui, GameSceneParts& parts) {
  Scene& scene = engine.scene();
  GameObject* safe = ui.mainLayer ? ui.mainLayer->FindDescendant("SafeArea") : nullptr;
  Transform* at = safe ? &safe->transform() : (ui.mainLayer ? &ui.mainLayer->transform() : nullptr);
  PlayerController& pc = *parts.controller;

  RectTransform& handCooler = HudSpot(scene, at, "HandCooler", 540, 190, 160, 150);
  handCooler.gameObject().AddComponent<Image>().sprite = "Images/UI/HandCooler";
  handCooler.gameObject().AddComponent<Button>();
  handCooler.gameObject().AddComponent<HandCoolerScript>();
  pc.HandCooler = &handCooler.gameObject();

  RectTransform& nitro = HudSpot(scene, at, "Nitro", 720, 190, 160, 150);
  auto& nitroImage = nitro.gameObject().AddComponent<Image>();
  nitroImage.sprite = "Images/UI/Nitro";
  // Held, not clicked: the script follows the press, the release and the pointer leaving.
  nitro.gameObject().AddComponent<PointerHandler>();
  auto& nitroSound = nitro.gameObject().AddComponent<AudioSource>();
  nitroSound.clip = "Audio/Nitro";
  nitroSound.loop = true;
  GameObject& sliderObject = scene.CreateObject("NitroSlider", &nitro.transform());
  auto& sliderRect = sliderObject.AddComponent<RectTransform>();
  sliderRect.SetAnchor({0.5f, 0});
  sliderRect.SetPivot({0.5f, 0});
  sliderRect.SetAnchoredPosition({0, -24});
  sliderRect.SetSizeDelta({150, 18});
  sliderObject.AddComponent<Image>().color = {0.4f, 0.8f, 1, 1};
  auto& slider = sliderObject.AddComponent<Slider>();
  auto& nitroScript = nitro.gameObject().AddComponent<NitroScript>();
  nitroScript.CannonRef = parts.cannon;
  nitroScript.SliderRef = &slider;
  nitroScript.ImageRef = &nitroImage;
  nitroScript.NitroSound = &nitroSound;

  // Small print over the grass on the right, clear of the buttons: the lines for testers.
  auto label = [&](const char* name, float y) -> TextLabel& {
    RectTransform& rt = HudSpot(scene, at, name, 600, y, 460, 32);
    auto& l = rt.gameObject().AddComponent<TextLabel>();
    l.fontSize = 22;
    l.alignment = TextLabel::Alignment::Right;
    l.color = {1, 1, 1, 0.55f};
    return l;
  };
  pc.TextFPS = &label("TextFPS", 380);
  pc.InterstitialTimerText = &label("InterstitialTimerText", 412);
  pc.DebugText = &label("DebugText", 444);
  // Players never see them: they show in developer mode only.
  if (auto* display = parts.ui->gameObject().GetComponent<DisplaySettings>())
    display->DeveloperOnly = {&pc.TextFPS->gameObject(), &pc.InterstitialTimerText->gameObject(),
                              &pc.DebugText->gameObject()};
}
