// The perk shop panel: one button per perk, built once, the ads-quest area and the balance.
#include "ui/UIShopAdsScript.h"

#include <string>

#include "core/CountText.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/TextLabel.h"
#include "shop/AdsCoinShop.h"
#include "ui/UIShopAdsItemScript.h"

void UIShopAdsScript::Start() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc || !pc->AdsPerks || !MainPanel || !ButtonItemTemplate) return;
  int index = 0;
  for (AdsCoinShopPerk* perk : pc->AdsPerks->Items) {
    GameObject& button = scene().Instantiate(*ButtonItemTemplate, &MainPanel->transform());
    // Numbered in list order, so a script or a tester can tell the buttons apart.
    button.name = ButtonItemTemplate->name + std::to_string(++index);
    if (auto* script = button.GetComponent<UIShopAdsItemScript>()) script->SetItem(perk);
  }
}

void UIShopAdsScript::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (pc && PanelQuestAds) PanelQuestAds->SetActive(pc->AdsQuestFinished == 0);
  if (pc && TextBalance)
    TextBalance->text = Translator::Translate("Ваш баланс:") + " " + CountText(pc->AdsCoin, 10000000);
}

void UIShopAdsScript::RemapReferences(const CloneMap& map) {
  MainPanel = map.Map(MainPanel);
  ButtonItemTemplate = map.Map(ButtonItemTemplate);
  PanelQuestAds = map.Map(PanelQuestAds);
  TextBalance = map.Map(TextBalance);
}
