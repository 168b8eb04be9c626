// The HUD's per-frame drawing and its two actions: the fast-cooling pill and the star.
#include "ui/UIPlayerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "combat/CannonScript.h"
#include "core/CountText.h"
#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "formulas/Formulas.h"
#include "localisation/TextFormat.h"
#include "platform/NumberFormat.h"
#include "localisation/Translator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "shop/Inventory.h"
#include "ui/GameUIScript.h"

namespace {

// This one constant feeds both the question's text and the subtraction, so the figure the player
// agrees to is the figure taken off. The text casts it to int, so a fraction would be taken off
// but not shown.
constexpr float kPillCooling = 100;
constexpr Color kColdColor{0, 0.4f, 0.9f, 1};
constexpr Color kHotColor{0.8f, 0.2f, 0.2f, 1};
constexpr Color kOverheatColor{1, 0, 0, 1};

// The general form of a float as the label shows it: the fewest decimals that read back
// as the same value (150, 152.5, 152.3), never an exponent in the range a cannon reaches.
std::string GeneralText(float value) {
  char buf[64];
  if (std::fabs(value) < 1e9f) {
    // The comparison is made in float, so the search stops at the first text that means the same
    // float. 152.5 prints without a point first, reads back as a whole number and fails, then
    // "152.5" matches.
    for (int decimals = 0; decimals <= 9; ++decimals) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
      if (std::strtof(buf, nullptr) == value) return buf;
    }
  }
  // Reached by values of 1e9 and more, by NaN (the comparison above is false for it) and by
  // fractions too small for nine decimals. Nine significant digits are enough to read any finite
  // float back unchanged.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  return buf;
}

// The pointer is borrowed from the player's inventory and looked up afresh at each use. Callers
// must handle null, which stands for no player, no inventory or no such item.
InventoryItem* Pill() {
  PlayerController* pc = PlayerController::MyPlayer;
  return pc && pc->Inv ? pc->Inv->FastCold.get() : nullptr;
}

}  // namespace

namespace {
std::string MaximumText(float M) { return NumberFormat::Shown(GeneralText(M)); }

// Written over `out`, into the room it has: the label changes every frame the cannon cools.
void WriteTemperatureText(std::string& out, const std::string& heat, float T, const std::string& maximum) {
  out.assign(heat);
  out += NumberFormat::Shown(FormatFixed(T, 1));
  out += "°C/ ";
  out += maximum;
  out += "°C";
}
}  // namespace

// Builds the whole label from nothing, looking up the words and formatting the maximum on each
// call. Update() goes through the same writer with stored pieces, so the two cannot drift apart in
// layout.
std::string UIPlayerScript::TemperatureLabel(float T, float M) {
  std::string text;
  WriteTemperatureText(text, Translator::Translate("Нагрев: "), T, MaximumText(M));
  return text;
}

// The bar measures only the stretch from the threshold to M, not from zero. If the threshold were
// 20 and M 120, a T of 70 would give (70 - 20) / 100 = 0.5.
float UIPlayerScript::TemperatureBar(float T, float M) {
  const float threshold = FormulasSpace::Formulas::FuncThresholdTemperature();
  const float span = M - threshold;
  // With no stretch to divide by, the bar becomes a switch: full at M, otherwise empty. The
  // negated test also catches a NaN span, which "span <= 0" would let through.
  if (!(span > 0)) return T >= M ? 1.0f : 0.0f;
  // The clamp is needed at both ends: T may lie below the threshold, notably after a pill, or
  // above M.
  return std::clamp((T - threshold) / span, 0.0f, 1.0f);
}

// Overheating wins over the bar's own value. Otherwise the colour is a blend: a bar of 0.5 gives
// red 0.4, green 0.3, blue 0.55.
Color UIPlayerScript::TemperatureColor(float bar, bool overheated) {
  if (overheated) return kOverheatColor;
  Color c = Color::Lerp(kColdColor, kHotColor, bar);
  c.a = 1;
  return c;
}

void UIPlayerScript::Start() {
  GameUIScript* ui = GameUIScript::Instance;
  // The navigation buttons are wired only if the UI root exists by now; nothing here tries again
  // later. The pill's button is wired outside this block because PressFastCold() checks for the
  // root itself.
  if (ui) {
    if (ButtonUpgrade) ButtonUpgrade->onClick.Subscribe([] { GameUIScript::Instance->PressUpgradeTable(); });
    if (ButtonBank) ButtonBank->onClick.Subscribe([] { GameUIScript::Instance->PressBank(); });
    if (ButtonSettings) ButtonSettings->onClick.Subscribe([] { GameUIScript::Instance->PressSettings(); });
    if (ButtonShop) ButtonShop->onClick.Subscribe([] { GameUIScript::Instance->PressShop(); });
    if (ButtonSpecial) ButtonSpecial->onClick.Subscribe([] { GameUIScript::Instance->PressShopEmerald(); });
    if (ButtonLaboratory) ButtonLaboratory->onClick.Subscribe([] { GameUIScript::Instance->PressBoosterStatistics(); });
    if (ButtonShopAds) ButtonShopAds->onClick.Subscribe([] { GameUIScript::Instance->PressShopAds(); });
  }
  if (ButtonFastCold) ButtonFastCold->onClick.Subscribe([this] { PressFastCold(); });
}

void UIPlayerScript::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  const float dt = engine().time.deltaTime;

  // The countdown runs on below zero, so a star that is due waits for an advert to become
  // available and appears on that frame. It comes before the player check, so it also runs without
  // a player.
  RemainingTimeToStarAds -= dt;
  if (RemainingTimeToStarAds <= 0 && bNeedShowStar && engine().ads().IsRewardedVideoAvailable()) {
    // Cleared at once, or a new star would be made every frame while the advert stays available.
    // SetTimeToNextStar() arms it again.
    bNeedShowStar = false;
    if (StarTemplateRef) {
      GameUIScript* ui = GameUIScript::Instance;
      Transform* front = ui && ui->CanvasFrontRef ? &ui->CanvasFrontRef->transform() : nullptr;
      // Under every panel on the layer: the star belongs with the HUD and must never cover
      // an open shop or its buttons.
      scene().Instantiate(*StarTemplateRef, front).transform().SetAsFirstSibling();
    }
  }

  if (!pc) return;
  if (Cannon) {
    const float T = Cannon->CurrentTemperature;
    const float M = pc->GetMaxTemperature();
    const float bar = TemperatureBar(T, M);
    if (CannonTemperature && temperatureShown_.Changed(T, M)) {
      // These two checks sit inside the outer one, so the stored pieces are brought up to date
      // just before the text that uses them. While only T moves, only T is formatted again.
      if (heatWordsShown_.Changed()) heatWords_ = Translator::Translate("Нагрев: ");
      if (maximumShown_.Changed(M)) maximumText_ = MaximumText(M);  // a few printf calls, rarely needed
      WriteTemperatureText(CannonTemperature->text, heatWords_, T, maximumText_);
    }
    // The bar and its colour are set every frame, outside the label's check, because overheating
    // can start or end without T or M telling so.
    if (CannonTemperatureBar) CannonTemperatureBar->SetValue(bar);
    if (CannonTemperatureBarImage) CannonTemperatureBarImage->color = TemperatureColor(bar, Cannon->OverheatingTime > 0);
  }
  if (PlayerMoney && moneyShown_.Changed(pc->Money))
    PlayerMoney->text = HelperStringConverter::GetStringFromFloat(pc->Money);
  if (PlayerEmerald && emeraldShown_.Changed(pc->Emerald)) PlayerEmerald->text = CountText(pc->Emerald, 10000000);
  if (PlayerAdsCoin && adsCoinShown_.Changed(pc->AdsCoin))
    PlayerAdsCoin->text = CountText(pc->AdsCoin, 10000000);
  if (TextFastColdCounter)
    if (InventoryItem* pill = Pill(); pill && pillShown_.Changed(pill->Count))
      TextFastColdCounter->text = "x" + CountText(pill->Count, 100000);
  if (PanelNotifyShop) PanelNotifyShop->SetActive(pc->CountEmeraldAds > 0);
}

void UIPlayerScript::PressFastCold() {
  InventoryItem* pill = Pill();
  GameUIScript* ui = GameUIScript::Instance;
  if (!pill || pill->Count <= 0 || !ui) return;
  // Handed over as a function, not a finished string, so the text can be made again in another
  // language while the window is open.
  auto text = [] {
    return FormatText(Translator::Translate("Желаете охладить вашу пушку на {0}°C"),
                      {std::to_string(static_cast<int>(kPillCooling))});
  };
  // The answer captures the cannon pointer and not this HUD, so it reads no member of the HUD when
  // the player finally says yes.
  CannonScript* cannon = Cannon;
  ui->CreateModalWindow(
      text,
      [cannon] {
        // Two windows may be open at once: the first yes may have used the last pill.
        InventoryItem* p = Pill();
        if (!p || p->Count <= 0) return;
        if (cannon) cannon->CurrentTemperature -= kPillCooling;
        p->Count -= 1;
      },
      [] {}, {"Охлаждение", "Охладить", "Отмена"});
}

// Replaces the time left, whatever the parameter's name suggests: with 12 seconds to go, a call
// with 60 leaves 60, not 72. The flag must be set too, since showing a star clears it.
void UIPlayerScript::SetTimeToNextStar(float AddTime) {
  RemainingTimeToStarAds = AddTime;
  bNeedShowStar = true;
}

void UIPlayerScript::RemapReferences(const CloneMap& map) {
  CannonTemperature = map.Map(CannonTemperature);
  CannonTemperatureBar = map.Map(CannonTemperatureBar);
  CannonTemperatureBarImage = map.Map(CannonTemperatureBarImage);
  PlayerMoney = map.Map(PlayerMoney);
  PlayerEmerald = map.Map(PlayerEmerald);
  PlayerAdsCoin = map.Map(PlayerAdsCoin);
  // The loop goes over the addresses of the members, so writing through b changes the fields
  // themselves. A new button member has to be added to this list.
  for (Button** b : {&ButtonUpgrade, &ButtonBank, &ButtonSpecial, &ButtonLaboratory, &ButtonSettings, &ButtonShop,
                     &ButtonShopAds, &ButtonFastCold})
    *b = map.Map(*b);
  PanelNotifyShop = map.Map(PanelNotifyShop);
  TextFastColdCounter = map.Map(TextFastColdCounter);
}
