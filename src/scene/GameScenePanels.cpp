// The host scene's panels, each built by its own file on the 1080-unit-wide front layer of
// a portrait phone (the upgrades, the shops, the boosters, the bank, the gift), handed to
// the UI root in the order the game has always created them.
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
