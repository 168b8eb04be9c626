// The perk shop's item button: labels, count badge, sold-out overlay and the confirmed purchase.
#include "ui/UIShopAdsItemScript.h"

#include <string>
#include <vector>

#include "localisation/LocalizedText.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shop/AdsCoinShopPerk.h"
#include "ui/ElementCentre.h"
#include "ui/GameUIScript.h"

void UIShopAdsItemScript::SetItem(AdsCoinShopPerk* NewItem) {
  Item = NewItem;
  if (Btn) Btn->onClick.Subscribe([this] { PressButton(); });
  if (!Item) return;
  // The catalogue names its perks again after a language change, before the labels ask.
  const AdsCoinShopPerk* perk = Item;
  if (TextName) LocalizedText::Show(*TextName, [perk] { return perk->DisplayName; });
  if (TextDescription) LocalizedText::Show(*TextDescription, [perk] { return perk->SmallDescription; });
  // The AdsCoin beside it says the currency.
  if (TextPrice) TextPrice->text = std::to_string(Item->Cost);
  if (Icon && !Item->Icon.empty()) Icon->sprite = Item->Icon;
}

void UIShopAdsItemScript::Update() {
  if (!Item) {
    if (Btn) Btn->SetInteractable(false);
    return;
  }
  const bool soldOut = Item->Count == Item->MaxCount;
  if (Btn) Btn->SetInteractable(!soldOut && Item->IsCanBuy());
  if (Item->MaxCount == -1) {
    const bool owned = Item->Count > 0;
    if (PanelCount) PanelCount->SetActive(owned);
    if (owned && TextCount) TextCount->text = std::to_string(Item->Count);
  } else {
    if (TextSolded) TextSolded->gameObject().SetActive(soldOut);
    if (PanelSolded) PanelSolded->SetActive(soldOut);
  }
}

void UIShopAdsItemScript::PressButton() {
  if (!Item || !GameUIScript::Instance) return;
  // Two windows for one perk may both be answered yes: the second must not spend AdsCoin
  // the first already spent, so the purchase is checked again at the answer.
  AdsCoinShopPerk* perk = Item;
  // The long text, where the perk has one, above the question; both made again in the
  // catalogue's new words when the language changes while the window is open.
  auto text = [perk] {
    const std::string detailed = Translator::Translate(perk->DetailedDescription);
    return (detailed.empty() ? std::string() : detailed + "\n\n") +
           FormatText(Translator::Translate("Желаете купить {0} за {1} AdsCoin?"),
                      std::vector<std::string>{Translator::Translate(perk->DisplayName), std::to_string(perk->Cost)});
  };
  const Vector3 at = ElementCentre(gameObject());
  Scene* scene = &this->scene();
  const ObjectId self = gameObject().id();
  GameUIScript::Instance->CreateModalWindow(
      text,
      [perk, at, scene, self] {
        if (!perk->IsCanBuy()) return;
        perk->Buy();
        // The perk's row may be gone with its panel by the answer.
        if (GameUIScript* ui = GameUIScript::Instance) ui->CelebratePurchase(at, true, scene->FindById(self));
      },
      nullptr, {"Покупка", "Купить", "Отмена"});
}

void UIShopAdsItemScript::RemapReferences(const CloneMap& map) {
  Btn = map.Map(Btn);
  TextName = map.Map(TextName);
  TextPrice = map.Map(TextPrice);
  TextDescription = map.Map(TextDescription);
  TextCount = map.Map(TextCount);
  PanelCount = map.Map(PanelCount);
  PanelSolded = map.Map(PanelSolded);
  TextSolded = map.Map(TextSolded);
  Icon = map.Map(Icon);
}
