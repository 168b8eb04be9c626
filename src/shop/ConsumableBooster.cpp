// ConsumableBooster: the one-hour window measured on the device clock.
#include "shop/ConsumableBooster.h"

#include "core/PlayerController.h"
#include "platform/Clock.h"
#include "platform/Engine.h"

void ConsumableBooster::Buy() {
  Activate();
  Player().Emerald -= Cost;
  SendStatistic();
}

bool ConsumableBooster::IsCanBuy() const { return Player().Emerald >= Cost && !IsActive(); }

int ConsumableBooster::GetCost() const { return Cost; }

// A clock set back before LastUse gives a negative span, so the booster stays active
// until the clock passes LastUse plus the hour again.
bool ConsumableBooster::IsActive() const { return NowMillis() - LastUse < ActiveMillis; }

void ConsumableBooster::Activate() { LastUse = NowMillis(); }

double ConsumableBooster::NowMillis() { return Player().engine().clock().NowMillis(); }
