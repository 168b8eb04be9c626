// AdsCoinItem: crystals in, AdsCoin out.
#include "shop/AdsCoinItem.h"

#include "core/PlayerController.h"
#include "core/Saturating.h"

// Trades Cost crystals for CountAdsCoin AdsCoin; Buy takes the price without testing the balance,
// so IsCanBuy must hold beforehand.
void AdsCoinItem::Buy() {
  PlayerController& player = Player();
  player.Emerald -= Cost;
  player.AdsCoin = SaturatingAdd(player.AdsCoin, CountAdsCoin);
  SendStatistic();
}

bool AdsCoinItem::IsCanBuy() const { return Player().Emerald >= Cost; }

int AdsCoinItem::GetCost() const { return Cost; }
