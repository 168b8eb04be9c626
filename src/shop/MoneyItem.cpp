// MoneyItem: the pack's payout, measured against the income estimate at purchase time.
#include "shop/MoneyItem.h"

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "core/Saturating.h"

void MoneyItem::Buy() {
  PlayerController& player = Player();
  player.Emerald -= Cost;
  // The payout is worked out anew rather than taken from Description. At 50 money a second, a
  // TimeValue of 1200 pays 60,000.
  player.Money = SaturatingAdd(player.Money, GetMoneyAmount(CurrentMoneyPerSec()));
  SendStatistic();
}

bool MoneyItem::IsCanBuy() const { return Player().Emerald >= Cost; }

int MoneyItem::GetCost() const { return Cost; }

void MoneyItem::UpdateDescription() {
  // Uses the same formula as Buy(), so label and payout agree while the income estimate stands
  // still.
  Description = "+" + HelperStringConverter::GetStringFromFloat(GetMoneyAmount(CurrentMoneyPerSec()));
}

float MoneyItem::CurrentMoneyPerSec() { return Player().CalculationMoneyPerSecBestOpp().MoneyPerSec; }
