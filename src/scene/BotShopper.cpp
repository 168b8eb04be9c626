// BotShopper: the three strategies' choices. Best value asks the game's own income
// estimate (the figure money rewards and packs are priced by) what one more level of each
// stat would earn, trying the level's value and putting the old one back at once.
#include "scene/BotShopper.h"

#include "core/PlayerController.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"

namespace {

// The bank should hold this many seconds of income between two collections.
constexpr float kBankSeconds = 120;

// A maxed stat is sold no further, so a bot saving up for it would wait for ever.
bool MayUpgrade(const PlayerController& pc, const OneStat& s) {
  return pc.Lvl >= s.MinimumLvlRequired && !s.IsMaxed();
}

OneStat* CheapestStat(const PlayerController& pc) {
  OneStat* best = nullptr;
  for (OneStat* s : pc.AllStats)
    if (MayUpgrade(pc, *s) && (!best || s->GetCost(s->Lvl) < best->GetCost(best->Lvl))) best = s;
  return best;
}

std::int64_t LevelSum(const PlayerController& pc) {
  std::int64_t sum = 0;
  for (const OneStat* s : pc.AllStats) sum += s->Lvl;
  return sum;
}

template <class T, class Cost>
T* Cheapest(const std::vector<T*>& items, Cost cost) {
  T* best = nullptr;
  for (T* item : items)
    if (item->IsCanBuy() && (!best || cost(*item) < cost(*best))) best = item;
  return best;
}

}  // namespace

std::optional<BotStrategy> BotStrategyFromName(std::string_view name) {
  if (name == "cheapest") return BotStrategy::Cheapest;
  if (name == "best-value") return BotStrategy::BestValue;
  if (name == "hoarder") return BotStrategy::Hoarder;
  return std::nullopt;
}

const char* BotStrategyName(BotStrategy strategy) {
  switch (strategy) {
    case BotStrategy::Cheapest:
      return "cheapest";
    case BotStrategy::BestValue:
      return "best-value";
    case BotStrategy::Hoarder:
      return "hoarder";
  }
  return "?";
}

OneStat* BotShopper::NextStat(const PlayerController& pc) {
  switch (strategy_) {
    case BotStrategy::Hoarder:
      return nullptr;
    case BotStrategy::Cheapest:
      return CheapestStat(pc);
    case BotStrategy::BestValue:
      break;
  }
  // Income that overflows the bank between collections is lost: capacity comes first.
  if (pc.MaxBank && MayUpgrade(pc, *pc.MaxBank) && pc.BankCapacity < pc.IncomeMoney * kBankSeconds)
    return pc.MaxBank;
  const std::int64_t levels = LevelSum(pc);
  if (levels != chosenForLevels_ || pc.Lvl != chosenForPlayerLevel_) {
    chosen_ = BestValueStat(pc);
    chosenForLevels_ = levels;
    chosenForPlayerLevel_ = pc.Lvl;
  }
  return chosen_;
}

OneStat* BotShopper::BestValueStat(const PlayerController& pc) const {
  const float now = pc.CalculationMoneyPerSecBestOpp().MoneyPerSec;
  OneStat* best = nullptr;
  float bestRatio = 0;
  for (OneStat* s : pc.AllStats) {
    if (!MayUpgrade(pc, *s)) continue;
    const float price = s->GetCost(s->Lvl);
    if (!(price > 0)) continue;
    const float kept = s->Value;
    s->Value = s->GetValue(s->Lvl + 1);
    const float gain = pc.CalculationMoneyPerSecBestOpp().MoneyPerSec - now;
    s->Value = kept;
    const float ratio = gain / price;
    if (ratio > bestRatio) {
      best = s;
      bestRatio = ratio;
    }
  }
  // Early on the estimate sees no enemy it can beat, and no level moves it.
  return best ? best : CheapestStat(pc);
}

IBuyable* BotShopper::NextItem(const PlayerController& pc) const {
  if (!pc.Inv) return nullptr;
  const Inventory& inv = *pc.Inv;
  switch (strategy_) {
    case BotStrategy::Hoarder:
      return nullptr;
    case BotStrategy::Cheapest:
      return Cheapest(inv.Items, [](const IBuyable& i) { return i.GetCost(); });
    case BotStrategy::BestValue: {
      // Permanent money first, then damage: whichever is cheaper now, money on a tie.
      IBuyable* money = inv.PermanentBoosterMoney.get();
      IBuyable* damage = inv.PermanentBoosterMainDamage.get();
      IBuyable* next = damage->GetCost() < money->GetCost() ? damage : money;
      return next->IsCanBuy() ? next : nullptr;
    }
  }
  return nullptr;
}

AdsCoinShopPerk* BotShopper::NextPerk(const PlayerController& pc) const {
  if (!pc.AdsPerks) return nullptr;
  const AdsCoinShop& shop = *pc.AdsPerks;
  auto cost = [](const AdsCoinShopPerk& p) { return p.Cost; };
  switch (strategy_) {
    case BotStrategy::Hoarder:
      return nullptr;
    case BotStrategy::Cheapest:
      return Cheapest(shop.Items, cost);
    case BotStrategy::BestValue: {
      // The perks that hit harder, cool faster or heat slower, cheapest first.
      const std::vector<AdsCoinShopPerk*> combat = {
          shop.SmallDamagePerk.get(),           shop.MediumDamagePerk.get(),  shop.BigDamagePerk.get(),
          shop.SmallCoolerPerk.get(),           shop.MediumCoolerPerk.get(),  shop.BigCoolerPerk.get(),
          shop.UnlimBoosterMaxTemperature.get(), shop.UnlimBoosterHeatResistance.get(),
          shop.TripleFirePerk.get(),            shop.BoosterPercentEffects.get()};
      return Cheapest(combat, cost);
    }
  }
  return nullptr;
}
