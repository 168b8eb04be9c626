// The host scene's panels: the upgrade table and its cell, the one-stat panel, the item,
// perk and crystal shops, the booster overview, the bank, the gift panel and the gift
// star, laid out on the 1080-unit-wide front layer of a portrait phone. Every panel is an
// opaque rounded card with its title and a cross that closes it (the back key presses the
// cross); lists are cards with a picture, and every price shows its currency.
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scene/BankPanelUi.h"
#include "scene/BoosterPanelUi.h"
#include "scene/CrystalShopUi.h"
#include "scene/GiftUi.h"
#include "scene/ItemShopUi.h"
#include "scene/PanelBuilder.h"
#include "scene/PerkShopUi.h"
#include "scene/SceneUi.h"
#include "scene/UpgradePanelsUi.h"
#include "ui/GameUIScript.h"
#include "ui/UIPlayerScript.h"

namespace {

}  // namespace

void BuildPanels(SceneUi& ui) {
  Scene& scene = ui.engine.scene();
  PanelBuilder b{scene};
  Transform* front = ui.frontLayer ? &ui.frontLayer->transform() : nullptr;
  GameUIScript& root = ui.root;
  root.UIOneStat = &BuildOneStat(b);
  root.UITableUpgrade = &BuildUpgradeTable(b);
  root.UIShop = &BuildShop(b, front);
  root.UIShopAds = &BuildShopAds(b, front);
  root.UIShopEmerald = &BuildShopEmerald(b, front);
  root.UIBoosterStatistics = &BuildBoosterStatistics(b, front);
  root.UIBank = &BuildBank(b);
  root.UIRewardRequest = &BuildRewardRequest(b);
  GameObject& star = BuildStar(b);
  // The HUD creates the star; it may be built before or after the panels.
  if (auto* hud = scene.FindObjectOfType<UIPlayerScript>(true)) hud->StarTemplateRef = &star;
}
