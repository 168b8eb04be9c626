// AdsCoinItem: a pack of AdsCoin bought with crystals. Set up by the inventory but not
// offered by the shop.
#pragma once

#include <cstdint>

#include "shop/IBuyable.h"

class AdsCoinItem : public IBuyable {
 public:
  std::int32_t Cost = 100;
  std::int32_t CountAdsCoin = 100;

  void Buy() override;
  bool IsCanBuy() const override;
  int GetCost() const override;
};
