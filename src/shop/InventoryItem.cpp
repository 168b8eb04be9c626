// InventoryItem: price from the owned count, and the purchase that adds units.
#include "shop/InventoryItem.h"

#include "core/PlayerController.h"

void InventoryItem::Buy() {
  // Charged at the price before this purchase raised the count.
  Player().Emerald -= GetCost();
  Count += CountFromBuy;
  SendStatistic();
}

bool InventoryItem::IsCanBuy() const { return Player().Emerald >= GetCost(); }

int InventoryItem::GetCost() const { return Cost + Count * AddCostFromCount; }
