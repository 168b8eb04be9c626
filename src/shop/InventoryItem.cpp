// InventoryItem: price from the owned count, and the purchase that adds units.
#include "shop/InventoryItem.h"

#include "core/PlayerController.h"
#include "core/Saturating.h"

void InventoryItem::Buy() {
  // Charged at the price before this purchase raised the count.
  Player().Emerald -= GetCost();
  Count = SaturatingAdd(Count, CountFromBuy);
  SendStatistic();
}

bool InventoryItem::IsCanBuy() const { return Player().Emerald >= GetCost(); }

int InventoryItem::GetCost() const {
  // In 64 bits: a count no crystal balance could have paid for must not wrap the price.
  return SaturatingAdd(Cost, static_cast<std::int64_t>(Count) * AddCostFromCount);
}
