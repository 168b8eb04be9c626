// The item shop panel: one button per inventory item, built once.
#include "ui/UIShopScript.h"

#include <string>

#include "core/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shop/Inventory.h"
#include "ui/UIShopItemScript.h"

void UIShopScript::Start() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc || !pc->Inv || !MainPanel || !ButtonItemTemplate) return;
  int index = 0;
  for (IBuyable* item : pc->Inv->Items) {
    GameObject& button = scene().Instantiate(*ButtonItemTemplate, &MainPanel->transform());
    // Numbered in list order, so a script or a tester can tell the buttons apart.
    button.name = ButtonItemTemplate->name + std::to_string(++index);
    if (auto* script = button.GetComponent<UIShopItemScript>()) script->SetItem(item);
  }
}

void UIShopScript::RemapReferences(const CloneMap& map) {
  MainPanel = map.Map(MainPanel);
  ButtonItemTemplate = map.Map(ButtonItemTemplate);
}
