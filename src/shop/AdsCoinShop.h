// AdsCoinShop: the controller's AdsCoin perk catalogue. Creates the perks, names and
// describes them once the text table is loaded, lists them in display order, and sums
// groups of owned perks for the cannon and the advert rewards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "localisation/EveryLanguageChange.h"
#include "localisation/WhenTableLoaded.h"
#include "platform/Event.h"
#include "shop/AdsCoinShopPerk.h"


class AdsCoinShop {
 public:
  AdsCoinShop();
  ~AdsCoinShop();
  AdsCoinShop(const AdsCoinShop&) = delete;
  AdsCoinShop& operator=(const AdsCoinShop&) = delete;

  std::unique_ptr<AdsCoinShopPerk> SmallCoolerPerk;
  std::unique_ptr<AdsCoinShopPerk> MediumCoolerPerk;
  std::unique_ptr<AdsCoinShopPerk> BigCoolerPerk;
  std::unique_ptr<AdsCoinShopPerk> BoosterAdsCoinPerk1;
  std::unique_ptr<AdsCoinShopPerk> BoosterAdsCoinPerk2;
  std::unique_ptr<AdsCoinShopPerk> BoosterAdsCoinPerk3;
  std::unique_ptr<AdsCoinShopPerk> BoosterRewardedMoneyPerk1;
  std::unique_ptr<AdsCoinShopPerk> BoosterRewardedMoneyPerk2;
  std::unique_ptr<AdsCoinShopPerk> BoosterRewardedMoneyPerk3;
  std::unique_ptr<AdsCoinShopPerk> SmallDamagePerk;
  std::unique_ptr<AdsCoinShopPerk> MediumDamagePerk;
  std::unique_ptr<AdsCoinShopPerk> BigDamagePerk;
  std::unique_ptr<AdsCoinShopPerk> HandCoolerPerk;
  std::unique_ptr<AdsCoinShopPerk> AdsMiniCannonPerk;
  std::unique_ptr<AdsCoinShopPerk> BoosterPercentEffects;
  std::unique_ptr<AdsCoinShopPerk> AdsProjectilePerk;
  std::unique_ptr<AdsCoinShopPerk> TripleFirePerk;
  std::unique_ptr<AdsCoinShopPerk> BoosterRewardEmerald1;
  std::unique_ptr<AdsCoinShopPerk> BoosterRewardEmerald2;
  std::unique_ptr<AdsCoinShopPerk> BoosterRewardEmerald3;
  std::unique_ptr<AdsCoinShopPerk> UnlimBoosterMaxTemperature;
  std::unique_ptr<AdsCoinShopPerk> UnlimBoosterMiniCannonDamage;
  std::unique_ptr<AdsCoinShopPerk> UnlimBoosterHeatResistance;
  // The perks in display order, which is also their save order; empty until set up.
  std::vector<AdsCoinShopPerk*> Items;

  // Sets the perks up now if the text table is ready, else as soon as it is; with no
  // translator in the scene at all, now, with Russian names. Ends by loading the counts.
  void Init();

  // Added to every main-cannon shot before the damage factor.
  float GetBoostDamage() const;
  // Degrees per second added to the cooling before the cooler factor.
  float GetBoostCooler() const;
  int GetBoostAdsCoinForAds() const;
  // Factor on the money of a rewarded video.
  float GetBoostRewardedMoneyForAds() const;
  int GetBoostEmeraldForAds() const;

  // The shortest decimal text that reads back as the same float, without an exponent for
  // ordinary magnitudes: 0.5 -> "0.5", 10 -> "10".
  static std::string ShortestDecimal(float value);

 private:
  void InitAdsShop();
  // The shown names and texts in the player's language, again after each change of it.
  void NamePerks();

  // The translator we wait on, so the subscription can be dropped if we die first.
  WhenTableLoaded tableLoaded_;
  EveryLanguageChange languageChanged_;
};
