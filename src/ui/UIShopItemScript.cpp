// The crystal shop's item button: labels, button state, badges and the confirmed purchase.
#include "ui/UIShopItemScript.h"

#include <string>
#include <vector>

#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "shop/AdsCoinItem.h"
#include "shop/IBuyable.h"
#include "shop/InventoryItem.h"
#include "shop/MoneyItem.h"
#include "ui/GameUIScript.h"

void UIShopItemScript::SetItem(IBuyable* NewItem) {
  Item = NewItem;
  if (Btn) Btn->onClick.Subscribe([this] { PressButton(); });
  UpdateUI();
}

void UIShopItemScript::UpdateUI() {
  if (!Item) return;
  if (TextName) TextName->text = Item->Name;
  if (TextDescription) TextDescription->text = Item->Description;
  if (TextPrice) TextPrice->text = "x " + std::to_string(Item->GetCost());
}

void UIShopItemScript::Update() {
  if (Btn) Btn->interactable = Item && Item->IsCanBuy();
  if (!Item) return;
  if (auto* money = dynamic_cast<MoneyItem*>(Item)) {
    money->UpdateDescription();
    if (TextDescription) TextDescription->text = money->Description;
    if (MoneyImage) MoneyImage->SetActive(true);
  } else if (dynamic_cast<AdsCoinItem*>(Item)) {
    if (AdsCoinImage) AdsCoinImage->SetActive(true);
  } else if (auto* stack = dynamic_cast<InventoryItem*>(Item)) {
    const bool owned = stack->Count > 0;
    if (PanelCount) PanelCount->SetActive(owned);
    if (owned && TextCount) TextCount->text = std::to_string(stack->Count);
  }
}

void UIShopItemScript::PressButton() {
  if (!Item || !GameUIScript::Instance) return;
  const std::string text = FormatText(Translator::Translate("Желаете купить {0} за {1} кристаллов?"),
                                      std::vector<std::string>{Translator::Translate(Item->Name),
                                                               std::to_string(Item->GetCost())});
  // The answer may come after the panel is gone, or after another window for the same
  // item already spent the crystals: look both up again instead of trusting the press.
  IBuyable* item = Item;
  Scene* scene = &this->scene();
  const ObjectId self = gameObject().id();
  GameUIScript::Instance->CreateModalWindow(
      text,
      [item, scene, self] {
        if (!item->IsCanBuy()) return;
        item->Buy();
        if (GameObject* o = scene->FindById(self))
          if (auto* script = o->GetComponent<UIShopItemScript>()) script->UpdateUI();
      },
      nullptr);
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
}
