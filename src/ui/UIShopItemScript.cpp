// The crystal shop's item button: picture, labels, button state, badges, a running
// booster's time left, and the confirmed purchase.
#include "ui/UIShopItemScript.h"

#include <string>
#include <vector>

#include "localisation/LocalizedText.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shop/AdsCoinItem.h"
#include "shop/ConsumableBooster.h"
#include "shop/IBuyable.h"
#include "shop/InventoryItem.h"
#include "shop/MoneyItem.h"
#include "ui/ElementCentre.h"
#include "ui/GameUIScript.h"
#include "ui/UIAdsQuest.h"

void UIShopItemScript::SetItem(IBuyable* NewItem) {
  Item = NewItem;
  if (Btn) Btn->onClick.Subscribe([this] { PressButton(); });
  UpdateUI();
}

void UIShopItemScript::UpdateUI() {
  if (!Item) return;
  // The catalogue names its items again after a language change, before the labels ask.
  IBuyable* item = Item;
  if (TextName) LocalizedText::Show(*TextName, [item] { return item->Name; });
  if (TextDescription) LocalizedText::Show(*TextDescription, [item] { return item->Description; });
  // The crystal beside it says the currency.
  if (TextPrice) TextPrice->text = std::to_string(Item->GetCost());
  if (Icon && !Item->Icon.empty()) Icon->sprite = Item->Icon;
}

void UIShopItemScript::Update() {
  if (Btn) Btn->SetInteractable(Item && Item->IsCanBuy());
  if (!Item) return;
  if (auto* money = dynamic_cast<MoneyItem*>(Item)) {
    money->UpdateDescription();
    if (TextDescription) TextDescription->text = money->Description;
    if (MoneyImage) ShowCurrency(*MoneyImage);
  } else if (dynamic_cast<AdsCoinItem*>(Item)) {
    if (AdsCoinImage) ShowCurrency(*AdsCoinImage);
  } else if (auto* booster = dynamic_cast<ConsumableBooster*>(Item)) {
    // An active hour says how much of it is left; after it, what the booster does.
    if (TextDescription)
      TextDescription->text =
          booster->IsActive()
              ? FormatText(Translator::Translate("Активен: {0}"),
                           std::vector<std::string>{CountdownText(booster->ActiveUntil(), engine().clock().NowMillis())})
              : booster->Description;
  } else if (auto* stack = dynamic_cast<InventoryItem*>(Item)) {
    const bool owned = stack->Count > 0;
    if (PanelCount) PanelCount->SetActive(owned);
    if (owned && TextCount) TextCount->text = std::to_string(stack->Count);
  }
}

void UIShopItemScript::ShowCurrency(GameObject& icon) {
  icon.SetActive(true);
  // The amount starts where the coin ends.
  const RectTransform* at = RectTransform::Of(icon);
  RectTransform* text = TextDescription ? RectTransform::Of(TextDescription->gameObject()) : nullptr;
  if (at && text && text->anchorMin().x < at->anchorMax().x)
    text->SetAnchorMin({at->anchorMax().x + 0.01f, text->anchorMin().y});
}

void UIShopItemScript::PressButton() {
  if (!Item || !GameUIScript::Instance) return;
  // The answer may come after the panel is gone, or after another window for the same
  // item already spent the crystals: look both up again instead of trusting the press.
  IBuyable* item = Item;
  // The price asked stays the one of the press while the language changes.
  const std::string cost = std::to_string(Item->GetCost());
  auto text = [item, cost] {
    return FormatText(Translator::Translate("Желаете купить {0} за {1} кристаллов?"),
                      std::vector<std::string>{Translator::Translate(item->Name), cost});
  };
  Scene* scene = &this->scene();
  const ObjectId self = gameObject().id();
  GameUIScript::Instance->CreateModalWindow(
      text,
      [item, scene, self] {
        if (!item->IsCanBuy()) return;
        item->Buy();
        GameObject* o = scene->FindById(self);
        if (o)
          if (auto* script = o->GetComponent<UIShopItemScript>()) script->UpdateUI();
        if (GameUIScript* ui = GameUIScript::Instance) ui->CelebratePurchase(o ? ElementCentre(*o) : Vector3{}, true, o);
      },
      nullptr, {"Покупка", "Купить", "Отмена"});
}

void UIShopItemScript::RemapReferences(const CloneMap& map) {
  Btn = map.Map(Btn);
  TextName = map.Map(TextName);
  TextPrice = map.Map(TextPrice);
  TextDescription = map.Map(TextDescription);
  TextCount = map.Map(TextCount);
  PanelCount = map.Map(PanelCount);
  MoneyImage = map.Map(MoneyImage);
  AdsCoinImage = map.Map(AdsCoinImage);
  Icon = map.Map(Icon);
}
