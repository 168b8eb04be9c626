// AdsCoinShopPerk: the purchase limit, the AdsCoin price and the purchase report.
#include "shop/AdsCoinShopPerk.h"

#include <cassert>

#include "core/PlayerController.h"
#include "core/Saturating.h"
#include "platform/Engine.h"
#include "platform/sdk/AppMetricsSdk.h"

namespace {
// Keeps the owned count of a perk and pays for it from the player controller's AdsCoin balance, so
// the controller must exist before a price check or purchase. IsCanBuy tests limit and balance,
// while Buy tests the limit alone.
PlayerController& Player() {
  assert(PlayerController::MyPlayer && "perks need the player controller to exist");
  return *PlayerController::MyPlayer;
}
}  // namespace

AdsCoinShopPerk::AdsCoinShopPerk(int InCost, float InValue) : MaxCount(1), Cost(InCost), Value(InValue) {}

float AdsCoinShopPerk::GetTotalValue() const { return Value * Count; }

bool AdsCoinShopPerk::HasRoom() const { return MaxCount == -1 || Count < MaxCount; }

bool AdsCoinShopPerk::IsCanBuy() const { return HasRoom() && Player().AdsCoin >= Cost; }

void AdsCoinShopPerk::Buy() {
  if (HasRoom()) {
    // An unlimited perk has no cap of its own, hence the saturating sum.
    Count = SaturatingAdd(Count, 1);
    Player().AdsCoin -= Cost;
  }
  SendStatistic();
}

void AdsCoinShopPerk::SendStatistic() const {
  Player().engine().appMetrics().ReportEvent("BuyAdsShopItem", AnalyticsParams{{Name, AnalyticsValue{Name}}});
}
