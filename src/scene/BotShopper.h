// BotShopper: what a simulated player buys next, by its strategy: the stat upgrade it
// saves money for, the shop item it spends crystals on and the perk it spends AdsCoin on.
// It only chooses; the bot buys through the panels' buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class AdsCoinShopPerk;
class IBuyable;
class OneStat;
class PlayerController;

enum class BotStrategy {
  Cheapest,   // whatever costs least, in each currency, as soon as it is affordable
  BestValue,  // the upgrade worth most income per money; the boosters and perks that fight
  Hoarder,    // never buys anything
};

std::optional<BotStrategy> BotStrategyFromName(std::string_view name);
const char* BotStrategyName(BotStrategy strategy);

class BotShopper {
 public:
  explicit BotShopper(BotStrategy strategy) : strategy_(strategy) {}

  BotStrategy strategy() const { return strategy_; }

  // The stat the strategy wants next, affordable or not; null when it wants none. The
  // player may need to collect the bank or wait for it.
  OneStat* NextStat(const PlayerController& pc);
  // The shop item or perk to buy now; null when the strategy buys none of them now.
  IBuyable* NextItem(const PlayerController& pc) const;
  AdsCoinShopPerk* NextPerk(const PlayerController& pc) const;

 private:
  OneStat* BestValueStat(const PlayerController& pc) const;

  BotStrategy strategy_;
  // The best-value choice depends only on the stat levels and the player's level, so it is
  // kept until either changes.
  std::int64_t chosenForLevels_ = -1;
  std::int32_t chosenForPlayerLevel_ = -1;
  OneStat* chosen_ = nullptr;
};
