// Inventory: the controller's crystal shop. Creates the items, sets the catalogue once
// the text table is loaded, keeps the owned counts and activation instants, lists what the
// shop offers, and gives the four multipliers that combat and economy apply.
#pragma once

#include <memory>
#include <vector>

#include "localisation/EveryLanguageChange.h"
#include "localisation/WhenTableLoaded.h"
#include "platform/Event.h"
#include "shop/AdsCoinItem.h"
#include "shop/ConsumableBooster.h"
#include "shop/IBuyable.h"
#include "shop/InventoryItem.h"
#include "shop/MoneyItem.h"


class Inventory {
 public:
  Inventory();
  ~Inventory();
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  // Builds the catalogue now if the text table is ready, else as soon as it is. With no
  // translator in the scene at all it builds now, and the names stay in Russian.
  void Init();

  float GetCoolerMultiplier() const;
  float GetMainDamageMultiplier() const;
  float GetMiniCannonDamageMultiplier() const;
  float GetMoneyMultiplier() const;

 private:
  std::unique_ptr<MoneyItem> SmallPackMoney;
  std::unique_ptr<MoneyItem> MediumPackMoney;
  std::unique_ptr<MoneyItem> BigPackMoney;
  // Set up but not offered: they are not in Items.
  std::unique_ptr<AdsCoinItem> SmallAdsCoinPack;
  std::unique_ptr<AdsCoinItem> MediumAdsCoinPack;
  std::unique_ptr<AdsCoinItem> BigAdsCoinPack;

 public:
  std::unique_ptr<InventoryItem> FastCold;
  std::unique_ptr<InventoryItem> PermanentBoosterCooler;
  std::unique_ptr<InventoryItem> PermanentBoosterMainDamage;
  std::unique_ptr<InventoryItem> PermanentBoosterMiniCannonDamage;
  std::unique_ptr<InventoryItem> PermanentBoosterMoney;
  std::unique_ptr<ConsumableBooster> BoosterCooler;
  std::unique_ptr<ConsumableBooster> BoosterMainDamage;
  std::unique_ptr<ConsumableBooster> BoosterMiniCannonDamage;
  std::unique_ptr<ConsumableBooster> BoosterMoney;
  // What the shop offers, in display order; empty until the catalogue is built.
  std::vector<IBuyable*> Items;

 private:
  void InitInventory();
  // The names and descriptions in the player's language, again after each change of it.
  void NameItems();

  // The translator we wait on, so the subscription can be dropped if we die first.
  WhenTableLoaded tableLoaded_;
  EveryLanguageChange languageChanged_;
};
