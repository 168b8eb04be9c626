// InventoryItem: a stackable crystal-shop item (the fast-cooling pill and the permanent
// boosters). Its price climbs with every unit owned.
#pragma once

#include <cstdint>

#include "shop/IBuyable.h"

class InventoryItem : public IBuyable {
 public:
  std::int32_t Count = 0;
  std::int32_t Cost = 100;
  std::int32_t AddCostFromCount = 25;
  std::int32_t CountFromBuy = 1;

  void Buy() override;
  bool IsCanBuy() const override;
  int GetCost() const override;
};
