// AdsCoinShopPerk: one permanent perk bought with AdsCoin. Its effect is Value per unit
// owned; most perks sell once, the unlimited ones (MaxCount -1) at a constant price.
#pragma once

#include <cstdint>
#include <string>

class AdsCoinShopPerk {
 public:
  AdsCoinShopPerk(int InCost, float InValue);
  AdsCoinShopPerk(const AdsCoinShopPerk&) = delete;
  AdsCoinShopPerk& operator=(const AdsCoinShopPerk&) = delete;

  // Internal English name: the save key of Count and the analytics parameter, so it
  // must never change between versions.
  std::string Name;
  // Stored translated into the current language, and again after each change of it.
  std::string DisplayName;
  std::string SmallDescription;
  // Shown in the purchase confirmation; empty for most perks.
  std::string DetailedDescription;
  // The sprite path of the perk's picture in the perk shop.
  std::string Icon;
  std::int32_t Count = 0;
  // -1: no limit.
  std::int32_t MaxCount = 1;
  // AdsCoin per unit.
  std::int32_t Cost = 0;
  float Value = 0;

  float GetTotalValue() const;
  bool IsCanBuy() const;
  // Trusts the caller's IsCanBuy() for the balance; the event is sent even when sold out.
  void Buy();
  void SendStatistic() const;

 private:
  bool HasRoom() const;
};
