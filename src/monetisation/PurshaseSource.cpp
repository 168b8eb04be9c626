// PurshaseSource: the rewards of the six products, the purchase counter and its reports,
// and the completions held until the controller has loaded the saved game.
#include "monetisation/PurshaseSource.h"

#include "analytics/AnalyticsSystem.h"
#include "core/PlayerController.h"
#include "core/Saturating.h"
#include "platform/Engine.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "ui/ElementCentre.h"
#include "ui/GameUIScript.h"

namespace {

struct CrystalPack {
  const char* id;
  std::int32_t crystals;
};
constexpr CrystalPack kPacks[] = {{"emerald_tier1", 100},
                                  {"emerald_tier2", 300},
                                  {"emerald_tier3", 700},
                                  {"emerald_tier4", 2000},
                                  {"emerald_tier5", 10000}};

}  // namespace

// The controller builds its stat table and loads the save in one start step, so a built
// table means the load has run.
bool PurshaseSource::GameLoaded() {
  const PlayerController* player = PlayerController::MyPlayer;
  return player && !player->AllStats.empty();
}

void PurshaseSource::OnPurshaseComplete(const Product& product) {
  held_.push_back(product.id);
  if (GameLoaded())
    ApplyHeld();
  else
    engine().log.Debug("Purchase of " + product.id + " held until the saved game is loaded");
}

void PurshaseSource::OnPurchaseFailure(const Product& /*product*/, PurchaseFailureReason reason) {
  engine().log.Debug(std::string("Fail: ") + PurchaseFailureReasonName(reason));
}

void PurshaseSource::Complete(const std::string& id) {
  PlayerController& player = *PlayerController::MyPlayer;
  engine().log.Debug("Complete");
  for (const CrystalPack& pack : kPacks)
    if (id == pack.id) player.Emerald = SaturatingAdd(player.Emerald, pack.crystals);
  bool bought = false;
  if (id == "noads" && player.bNoAds != 1) {
    player.bNoAds = 1;
    player.GameSave();
    bought = true;
  }
  engine().log.Debug(std::string("bBuyNoAds = ") + (bought ? "True" : "False"));
  if (id != "noads" || bought) {
    player.IAPCounter = SaturatingAdd(player.IAPCounter, 1);
    if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->IAPPurchase(id, player.IAPCounter);
    player.GameSave();
    engine().appMetrics().ReportEvent("BuyCrystall", {{id, id}});
    // A purchase the player just made sparkles at the counter it fills (restored owned
    // products were counted above only when new, so a restore stays quiet).
    if (GameUIScript* ui = GameUIScript::Instance; ui && ui->TargetForCrystall)
      ui->CelebratePurchase(ElementCentre(*ui->TargetForCrystall));
  }
}

void PurshaseSource::ApplyHeld() {
  if (held_.empty() || !GameLoaded()) return;
  std::vector<std::string> batch;
  batch.swap(held_);
  for (const std::string& id : batch) Complete(id);
}

// The host scene starts this component after the controller, so what arrived during
// start-up is applied before the first frame's updates.
void PurshaseSource::Start() { ApplyHeld(); }

void PurshaseSource::Update() { ApplyHeld(); }

void PurshaseSource::OnDestroy() {
  if (PurchaseSdk* framework = store()) framework->Disconnect(*this);
}
