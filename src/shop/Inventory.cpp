// Inventory: the crystal-shop catalogue and the multipliers of the owned items.
#include "shop/Inventory.h"

#include <cassert>
#include <string>

#include "core/PlayerController.h"
#include "localisation/Translator.h"

namespace {
// Only the two damage multipliers read this level, so they need a live controller, while the
// cooler and money multipliers work from the items alone.
std::int32_t AdsQuestLevel() {
  assert(PlayerController::MyPlayer && "the inventory's multipliers need the player controller");
  return PlayerController::MyPlayer->AdsQuestLevel;
}
}  // namespace

// The items exist from construction on, but with their class defaults: prices, names and the Items
// list wait for InitInventory().
Inventory::Inventory()
    : SmallPackMoney(std::make_unique<MoneyItem>()),
      MediumPackMoney(std::make_unique<MoneyItem>()),
      BigPackMoney(std::make_unique<MoneyItem>()),
      SmallAdsCoinPack(std::make_unique<AdsCoinItem>()),
      MediumAdsCoinPack(std::make_unique<AdsCoinItem>()),
      BigAdsCoinPack(std::make_unique<AdsCoinItem>()),
      FastCold(std::make_unique<InventoryItem>()),
      PermanentBoosterCooler(std::make_unique<InventoryItem>()),
      PermanentBoosterMainDamage(std::make_unique<InventoryItem>()),
      PermanentBoosterMiniCannonDamage(std::make_unique<InventoryItem>()),
      PermanentBoosterMoney(std::make_unique<InventoryItem>()),
      BoosterCooler(std::make_unique<ConsumableBooster>()),
      BoosterMainDamage(std::make_unique<ConsumableBooster>()),
      BoosterMiniCannonDamage(std::make_unique<ConsumableBooster>()),
      BoosterMoney(std::make_unique<ConsumableBooster>()) {}

// Members are destroyed in reverse order of declaration, so the two subscription holders go before
// the items their callbacks write to. Keep them declared last.
Inventory::~Inventory() = default;

void Inventory::Init() {
  tableLoaded_.Run([this] { InitInventory(); });
}

void Inventory::InitInventory() {
  // Built once: a second call would list every item twice.
  if (!Items.empty()) return;

  // Flat price: with nothing added per owned unit, GetCost() stays 10, and each purchase adds 3
  // pills. The permanent boosters keep the InventoryItem defaults, so with 2 owned the next costs
  // 100 + 2 * 25 = 150.
  FastCold->Cost = 10;
  FastCold->AddCostFromCount = 0;
  FastCold->CountFromBuy = 3;

  // Bigger packs give more per crystal: 1200 / 25 = 48 seconds of income, then 60, then 96. At 10
  // money per second the small pack pays 12000.
  SmallPackMoney->TimeValue = 1200;
  MediumPackMoney->TimeValue = 6000;
  BigPackMoney->TimeValue = 24000;
  SmallPackMoney->Cost = 25;
  MediumPackMoney->Cost = 100;
  BigPackMoney->Cost = 250;

  SmallAdsCoinPack->Cost = 100;
  MediumAdsCoinPack->Cost = 600;
  BigAdsCoinPack->Cost = 2000;
  // These counts are repeated as text in NameItems(), "+200" and so on, so change both together.
  SmallAdsCoinPack->CountAdsCoin = 200;
  MediumAdsCoinPack->CountAdsCoin = 1500;
  BigAdsCoinPack->CountAdsCoin = 6000;

  // Plain pointers into the items owned above. Filling the list also marks the catalogue as built
  // for the check at the top.
  Items = {SmallPackMoney.get(),
           MediumPackMoney.get(),
           BigPackMoney.get(),
           FastCold.get(),
           PermanentBoosterCooler.get(),
           PermanentBoosterMainDamage.get(),
           PermanentBoosterMiniCannonDamage.get(),
           PermanentBoosterMoney.get(),
           BoosterCooler.get(),
           BoosterMainDamage.get(),
           BoosterMiniCannonDamage.get(),
           BoosterMoney.get()};

  NameItems();
  languageChanged_.Run([this] { NameItems(); });
}

void Inventory::NameItems() {
  // The money packs' descriptions follow the income estimate, which needs the stat table
  // that the controller builds only at its start step: MoneyItem::UpdateDescription fills them.
  struct Entry {
    IBuyable* item;
    const char* name;
    // Null leaves the item's Description alone, so a language change does not wipe the payout text
    // of a money pack.
    const char* description;
    const char* icon;
  };
  const Entry catalogue[] = {
      {SmallPackMoney.get(), "Малый пак монет", nullptr, "Images/Shop/MoneySmall"},
      {MediumPackMoney.get(), "Средний пак монет", nullptr, "Images/Shop/MoneyMedium"},
      {BigPackMoney.get(), "Большой пак монет", nullptr, "Images/Shop/MoneyBig"},
      {FastCold.get(), "Таблетка быстрого охлаждения", "х3", "Images/UI/Pill"},
      {PermanentBoosterCooler.get(), "Постоянный бустер кулеров", "+20% навсегда", "Images/Shop/PermanentCooler"},
      {PermanentBoosterMainDamage.get(), "Постоянный бустер урона", "+15% навсегда", "Images/Shop/PermanentDamage"},
      {PermanentBoosterMiniCannonDamage.get(), "Постоянный бустер мини-пушек", "+15% навсегда",
       "Images/Shop/PermanentMiniCannon"},
      {PermanentBoosterMoney.get(), "Постоянный бустер денег", "+25% навсегда", "Images/Shop/PermanentMoney"},
      {BoosterCooler.get(), "Бустер кулеров", "+40% на 1 час", "Images/Shop/BoosterCooler"},
      {BoosterMainDamage.get(), "Бустер урона", "+30% на 1 час", "Images/Shop/BoosterDamage"},
      {BoosterMiniCannonDamage.get(), "Бустер мини-пушек", "+30% на 1 час", "Images/Shop/BoosterMiniCannon"},
      {BoosterMoney.get(), "Бустер денег", "+50% на 1 час", "Images/Shop/BoosterMoney"},
      {SmallAdsCoinPack.get(), "Малый пак AdsCoin", "+200", "Images/UI/AdsCoin"},
      {MediumAdsCoinPack.get(), "Средний пак AdsCoin", "+1500", "Images/UI/AdsCoin"},
      {BigAdsCoinPack.get(), "Большой пак AdsCoin", "+6000", "Images/UI/AdsCoin"},
  };
  for (const Entry& e : catalogue) {
    // Translation starts from the Russian literal, not from the stored Name, so a second language
    // change does not try to translate a translation.
    e.item->Name = Translator::Translate(e.name, -2);
    e.item->Icon = e.icon;
    // Stored translated, like the name, and written in Russian like every text of the
    // game: "х3" with the Cyrillic letter, "+20% навсегда" (the table has the English).
    if (e.description) e.item->Description = Translator::Translate(e.description, -2);
  }
}

// Permanent units add up among themselves and the timed booster multiplies the sum: 2 units with
// the booster active give 1.4 * 1.4 = 1.96. The percentages are also written in the catalogue's
// descriptions.
float Inventory::GetCoolerMultiplier() const {
  return (BoosterCooler->IsActive() ? 1.4f : 1.0f) * (0.2f * PermanentBoosterCooler->Count + 1.0f);
}

// Three factors multiply: 2 permanent units, an active booster and quest level 5 give 1.3 * 1.3 *
// 1.15, about 1.94.
float Inventory::GetMainDamageMultiplier() const {
  return (BoosterMainDamage->IsActive() ? 1.3f : 1.0f) * (0.15f * PermanentBoosterMainDamage->Count + 1.0f) *
         (0.03f * AdsQuestLevel() + 1.0f);
}

float Inventory::GetMiniCannonDamageMultiplier() const {
  return (BoosterMiniCannonDamage->IsActive() ? 1.3f : 1.0f) *
         (0.15f * PermanentBoosterMiniCannonDamage->Count + 1.0f) * (0.03f * AdsQuestLevel() + 1.0f);
}

// With 2 permanent units and the booster active, income is multiplied by 1.5 * 1.5 = 2.25.
float Inventory::GetMoneyMultiplier() const {
  return (BoosterMoney->IsActive() ? 1.5f : 1.0f) * (0.25f * PermanentBoosterMoney->Count + 1.0f);
}
