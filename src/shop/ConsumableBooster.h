// ConsumableBooster: a crystal-shop booster that works for one hour after its purchase.
// Its state depends only on the device clock, so its hour also runs while the game is closed.
#pragma once

#include <cstdint>

#include "shop/IBuyable.h"

class ConsumableBooster : public IBuyable {
 public:
  // How long a purchase keeps the booster active.
  static constexpr double ActiveMillis = 3600000.0;

  std::int32_t Cost = 50;
  // Activation instant in milliseconds since 0001-01-01 local time; 0 = never.
  double LastUse = 0;

  void Buy() override;
  // Not while active, so an hour is never extended.
  bool IsCanBuy() const override;
  int GetCost() const override;

  bool IsActive() const;
  void Activate();
  // The instant the active hour ends (LastUse plus an hour), in the same milliseconds.
  double ActiveUntil() const { return LastUse + ActiveMillis; }

 private:
  static double NowMillis();
};
