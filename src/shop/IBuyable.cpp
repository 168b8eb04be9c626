// IBuyable: the purchase report shared by every crystal-shop item.
#include "shop/IBuyable.h"

#include <cassert>

#include "analytics/AnalyticsSystem.h"
#include "core/PlayerController.h"
#include "platform/Engine.h"
#include "platform/sdk/AppMetricsSdk.h"

// Sends an item's Name first to the analytics facade, if one exists, then to app metrics through
// the engine that Player() reaches, so a purchase report needs a live player controller.
void IBuyable::SendStatistic() const {
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->ItemPurchase(Name);
  Player().engine().appMetrics().ReportEvent("BuyInventoryItem", AnalyticsParams{{Name, AnalyticsValue{Name}}});
}

PlayerController& IBuyable::Player() {
  assert(PlayerController::MyPlayer && "shop items need the player controller to exist");
  return *PlayerController::MyPlayer;
}
