// OneStat: one upgradeable stat bought with money: its level, cached value, Russian name
// (also its save key and text-table key), unit postfix, level gate and cap, value and
// price functions, upgrade hooks and description.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Event.h"

class OneStat {
 public:
  using GetValueDelegate = std::function<float(int)>;
  using GetCostDelegate = std::function<float(int)>;
  using UpgradeDelegate = std::function<void()>;
  using AdditionalCanUpgradeDelegate = std::function<bool()>;

  OneStat(std::string _Name, GetValueDelegate DelegateFunction, int _MinimumLvlRequired, std::string _Postfix);

  std::int32_t Lvl = 0;
  std::string Name;
  float Value = 0;
  std::int32_t MinimumLvlRequired = 0;
  std::int32_t MaximumLvlUpgrade = 1000000;
  std::string Postfix;
  GetValueDelegate GetValue;
  GetCostDelegate GetCost;
  Event<> OnUpgrade;
  std::string Description;
  AdditionalCanUpgradeDelegate AdditionalCanUpgrade;

  // Sets the level without charging or gating (the load uses it); runs the hooks. A level
  // outside 0 to HighestReachableLvl() is brought to the nearer end: stored data may hold
  // any integer, and a stat far beyond its cap (a million extra cores) stalls the game.
  void SetLvl(int InLvl);
  // The highest level play can reach: at most MaximumLvlUpgrade, and no level whose price
  // (paid from the level below) or value is no longer a finite float. Price ladders only
  // climb, so that boundary is found by halving.
  std::int32_t HighestReachableLvl() const;
  // Buys one level with the player's money, if there is enough of it.
  void Upgrade();
  // Affordable, past the level gate, and not maxed: no level is sold that the next load
  // would take back (its price or value no longer a finite number).
  bool IsCanUpgrade() const;
  // No further level can be bought: the cap is reached, or the next price or value is no
  // longer a finite number.
  bool IsMaxed() const { return Lvl >= HighestReachableLvl(); }
  std::string GetPostfix() const;
  // The value at `level` as the panels show it, with its unit: a stat bought once (a
  // mini-cannon) counts in whole digits, every other in the game's short number form.
  std::string GetValueText(int level) const;

  SubscriptionId SubscribeUpgrade(UpgradeDelegate hook) { return OnUpgrade.Subscribe(std::move(hook)); }
  void UnsubscribeUpgrade(SubscriptionId id) { OnUpgrade.Unsubscribe(id); }
};
