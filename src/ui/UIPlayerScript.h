// UIPlayerScript: the player's HUD: cannon temperature label and bar, money and crystal
// counters, the navigation buttons, the fast-cooling pill and the gift star's timer.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"
#include "ui/ShownInputs.h"

class Button;
class CannonScript;
class GameObject;
class Image;
class Slider;
class TextLabel;

class UIPlayerScript : public Behaviour<UIPlayerScript> {
 public:
  TextLabel* CannonTemperature = nullptr;
  Slider* CannonTemperatureBar = nullptr;
  Image* CannonTemperatureBarImage = nullptr;
  TextLabel* PlayerMoney = nullptr;
  TextLabel* PlayerEmerald = nullptr;
  TextLabel* PlayerAdsCoin = nullptr;  // the AdsCoin balance, written like money
  Button* ButtonUpgrade = nullptr;
  Button* ButtonBank = nullptr;
  Button* ButtonSpecial = nullptr;
  Button* ButtonLaboratory = nullptr;
  Button* ButtonSettings = nullptr;
  Button* ButtonShop = nullptr;
  GameObject* PanelNotifyShop = nullptr;
  Button* ButtonShopAds = nullptr;
  Button* ButtonFastCold = nullptr;
  TextLabel* TextFastColdCounter = nullptr;
  GameObject* StarTemplateRef = nullptr;
  CannonScript* Cannon = nullptr;
  float RemainingTimeToStarAds = 30;
  bool bNeedShowStar = true;

  void Start() override;
  void Update() override;

  void RemapReferences(const CloneMap& map) override;

  void PressFastCold();
  void SetTimeToNextStar(float AddTime);

  // The label's text for a temperature T and a maximum M.
  static std::string TemperatureLabel(float T, float M);
  // The bar's value and fill colour.
  static float TemperatureBar(float T, float M);
  static Color TemperatureColor(float bar, bool overheated);

 private:
  // Each label's text is made again only when what it shows changed.
  ShownInputs temperatureShown_, moneyShown_, emeraldShown_, adsCoinShown_, pillShown_;
  // The temperature label's translated words, looked up once per language, and its
  // maximum's text, made once per maximum.
  std::string heatWords_, maximumText_;
  ShownInputs heatWordsShown_, maximumShown_;
};
