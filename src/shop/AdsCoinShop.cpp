// AdsCoinShop: the perk catalogue and the sums of owned perks.
#include "shop/AdsCoinShop.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/PlayerController.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/NumberFormat.h"

namespace {

// Builds the perk catalogue from one table, kPerks, whose rows tie a member of the shop to its
// price, value and texts. The constructor creates a perk for each row, so the sums at the end can
// be asked before Init and then give 0. Init waits for the text table, then InitAdsShop fills
// Items, names the perks and loads the owned counts, in that order. NamePerks runs again on each
// language change and touches only the shown texts. A new perk needs a member and a row here, or
// its pointer stays null.
struct PerkRow {
  // A pointer to member, so one loop over the table can reach each perk of a given shop through
  // this->*field.
  std::unique_ptr<AdsCoinShopPerk> AdsCoinShop::*field;
  int cost;
  float value;
  // Goes untranslated into Name, so rewording it would lose the saved count.
  const char* name;
  // Russian source text that is handed to the translator, as are the two texts below.
  const char* displayName;
  const char* shortText;  // "{0}" becomes the value
  const char* detailed;   // nullptr: none
};

// The four perks that unlock something say it in a line of their own instead of the
// "Read more" that told nothing; their question window keeps the long text.
const char* const kHandCoolerLine = "Ручной кулер: -1°C за тап";
const char* const kMiniCannonLine = "Золотая мини-пушка";
// The figure is part of the text, not filled in from the row's value, so a change of the 0.5 in
// the table has to be repeated here and in the long text.
const char* const kGeneratorLine = "0.5% шанс +1 AdsCoin за выстрел";
const char* const kMultiShotLine = "5% шанс пяти выстрелов";

// In display order, which is also the order the counts are saved in.
const PerkRow kPerks[] = {
    {&AdsCoinShop::UnlimBoosterMaxTemperature, 50, 10.0f, "Max temperature perk", "Перк максимальной температуры",
     "+{0}°C", nullptr},
    {&AdsCoinShop::UnlimBoosterMiniCannonDamage, 50, 1.0f, "Minigun damage perk", "Перк урона мини-пушек", "+{0}",
     nullptr},
    {&AdsCoinShop::UnlimBoosterHeatResistance, 50, 1.0f, "Heat resistance perk", "Перк жаропрочности", "+{0}%",
     nullptr},
    {&AdsCoinShop::SmallCoolerPerk, 250, 0.5f, "Small cooler perk", "Малый перк кулеров", "+{0}°C/сек", nullptr},
    {&AdsCoinShop::MediumCoolerPerk, 500, 0.8f, "Middle cooler perk", "Средний перк кулеров", "+{0}°C/сек", nullptr},
    {&AdsCoinShop::BigCoolerPerk, 1000, 1.2f, "Big cooler perk", "Большой перк кулеров", "+{0}°C/сек", nullptr},
    {&AdsCoinShop::BoosterAdsCoinPerk1, 300, 5.0f, "More AdsCoin per ad 1", "Больше AdsCoin за рекламу",
     "+{0} AdsCoin", nullptr},
    {&AdsCoinShop::BoosterAdsCoinPerk2, 500, 5.0f, "More AdsCoin per ad 2", "Больше AdsCoin за рекламу",
     "+{0} AdsCoin", nullptr},
    {&AdsCoinShop::BoosterAdsCoinPerk3, 700, 5.0f, "More AdsCoin per ad 3", "Больше AdsCoin за рекламу",
     "+{0} AdsCoin", nullptr},
    {&AdsCoinShop::BoosterRewardedMoneyPerk1, 100, 20.0f, "More Coin per ad 1", "Больше денег за рекламу", "+{0}%",
     nullptr},
    {&AdsCoinShop::BoosterRewardedMoneyPerk2, 200, 30.0f, "More Coin per ad 2", "Больше денег за рекламу", "+{0}%",
     nullptr},
    {&AdsCoinShop::BoosterRewardedMoneyPerk3, 400, 50.0f, "More Coin per ad 3", "Больше денег за рекламу", "+{0}%",
     nullptr},
    {&AdsCoinShop::SmallDamagePerk, 100, 3.0f, "Small damage perk", "Малый перк урона", "+{0}", nullptr},
    {&AdsCoinShop::MediumDamagePerk, 300, 10.0f, "Middle damage perk", "Средний перк урона", "+{0}", nullptr},
    {&AdsCoinShop::BigDamagePerk, 1000, 25.0f, "Big damage perk", "Большой перк урона", "+{0}", nullptr},
    {&AdsCoinShop::HandCoolerPerk, 1000, 1.0f, "Tap-tap cooler", "Тап-тап кулер", kHandCoolerLine,
     "Открыть ручной кулер, который за каждый тап по нему остужает пушку на 1°C"},
    {&AdsCoinShop::AdsMiniCannonPerk, 1500, 1.0f, "ADS Mini-gun", "Рекламная мини-пушка", kMiniCannonLine,
     "Дополнительная золотая мини-пушка!"},
    {&AdsCoinShop::BoosterPercentEffects, 1500, 2.0f, "Trigger effects chances", "Шансы вылета эффектов", "+{0}%",
     nullptr},
    {&AdsCoinShop::AdsProjectilePerk, 1500, 0.5f, "AdsCoin Generator", "Генератор AdsCoin", kGeneratorLine,
     "0.5% шанса при выстреле вы получаете +1 AdsCoin"},
    {&AdsCoinShop::TripleFirePerk, 1500, 5.0f, "Multi shot", "Мульти выстрел", kMultiShotLine,
     "5% шанса, что вместо одного выстрела будет сразу пять без дополнительного нагрева!"},
    {&AdsCoinShop::BoosterRewardEmerald1, 500, 2.0f, "More crystals per ads 1", "Больше кристаллов за рекламу",
     "+{0}", nullptr},
    {&AdsCoinShop::BoosterRewardEmerald2, 1000, 3.0f, "More crystals per ads 2", "Больше кристаллов за рекламу",
     "+{0}", nullptr},
    {&AdsCoinShop::BoosterRewardEmerald3, 2000, 5.0f, "More crystals per ads 3", "Больше кристаллов за рекламу",
     "+{0}", nullptr},
};

// Three perks of one name are told apart by their tier: "I", "II", "III".
const char* TierMark(std::unique_ptr<AdsCoinShopPerk> AdsCoinShop::*field) {
  using S = AdsCoinShop;
  // Matched by member rather than by name, because the three perks of a group share one
  // displayName. The cooler and damage perks have distinct names and need no mark.
  const struct {
    std::unique_ptr<AdsCoinShopPerk> AdsCoinShop::*field;
    const char* mark;
  } tiers[] = {
      {&S::BoosterAdsCoinPerk1, "I"},
      {&S::BoosterAdsCoinPerk2, "II"},
      {&S::BoosterAdsCoinPerk3, "III"},
      {&S::BoosterRewardedMoneyPerk1, "I"},
      {&S::BoosterRewardedMoneyPerk2, "II"},
      {&S::BoosterRewardedMoneyPerk3, "III"},
      {&S::BoosterRewardEmerald1, "I"},
      {&S::BoosterRewardEmerald2, "II"},
      {&S::BoosterRewardEmerald3, "III"},
  };
  for (const auto& t : tiers)
    if (t.field == field) return t.mark;
  // No mark: NamePerks then leaves the translated name as it is.
  return nullptr;
}

// The picture of a perk: what it raises.
const char* PerkIcon(std::unique_ptr<AdsCoinShopPerk> AdsCoinShop::*field) {
  using S = AdsCoinShop;
  const struct {
    std::unique_ptr<AdsCoinShopPerk> AdsCoinShop::*field;
    const char* icon;
  } icons[] = {
      {&S::UnlimBoosterMaxTemperature, "Images/Shop/Thermometer"},
      {&S::UnlimBoosterMiniCannonDamage, "Images/MiniCannon"},
      {&S::UnlimBoosterHeatResistance, "Images/Shop/Shield"},
      {&S::SmallCoolerPerk, "Images/UI/HandCooler"},
      {&S::MediumCoolerPerk, "Images/UI/HandCooler"},
      {&S::BigCoolerPerk, "Images/UI/HandCooler"},
      {&S::HandCoolerPerk, "Images/UI/HandCooler"},
      {&S::SmallDamagePerk, "Images/Projectile/Simple"},
      {&S::MediumDamagePerk, "Images/Projectile/Simple"},
      {&S::BigDamagePerk, "Images/Projectile/Critical"},
      {&S::AdsMiniCannonPerk, "Images/MiniCannonGold"},
      {&S::BoosterPercentEffects, "Images/Projectile/Aced"},
      {&S::TripleFirePerk, "Images/Projectile/Critical"},
      {&S::BoosterRewardedMoneyPerk1, "Images/UI/Money"},
      {&S::BoosterRewardedMoneyPerk2, "Images/UI/Money"},
      {&S::BoosterRewardedMoneyPerk3, "Images/UI/Money"},
      {&S::BoosterRewardEmerald1, "Images/UI/Crystal"},
      {&S::BoosterRewardEmerald2, "Images/UI/Crystal"},
      {&S::BoosterRewardEmerald3, "Images/UI/Crystal"},
  };
  for (const auto& i : icons)
    if (i.field == field) return i.icon;
  return "Images/UI/AdsCoin";  // the AdsCoin perks and the generator
}

}  // namespace

AdsCoinShop::AdsCoinShop() {
  // MaxCount starts at 1 in the perk's constructor, so each perk sells once until InitAdsShop
  // lifts the limit for some.
  for (const PerkRow& row : kPerks) this->*row.field = std::make_unique<AdsCoinShopPerk>(row.cost, row.value);
}

AdsCoinShop::~AdsCoinShop() = default;

void AdsCoinShop::Init() {
  // The set-up may run after this call returns, so Items can still be empty here.
  tableLoaded_.Run([this] { InitAdsShop(); });
}

void AdsCoinShop::InitAdsShop() {
  // Set up once: a second run would list every perk twice and reload the counts.
  if (!Items.empty()) return;

  // These three can be bought again and again: HasRoom reads -1 as no limit.
  UnlimBoosterMaxTemperature->MaxCount = -1;
  UnlimBoosterMiniCannonDamage->MaxCount = -1;
  UnlimBoosterHeatResistance->MaxCount = -1;

  // Items only borrows the perks; the unique_ptr members keep ownership, so the pointers last as
  // long as the shop's members do.
  for (const PerkRow& row : kPerks) Items.push_back((this->*row.field).get());

  // Must come before the counts are loaded, since Name is the key they are saved under.
  for (const PerkRow& row : kPerks) (this->*row.field)->Name = row.name;
  NamePerks();
  languageChanged_.Run([this] { NamePerks(); });
  // Icons do not depend on the language, so they are set once and not in NamePerks.
  for (const PerkRow& row : kPerks) (this->*row.field)->Icon = PerkIcon(row.field);

  assert(PlayerController::MyPlayer && "the perk shop loads its counts through the player controller");
  // Last, when the list and the save keys are complete.
  PlayerController::MyPlayer->LoadAdsPerks();
}

void AdsCoinShop::NamePerks() {
  for (const PerkRow& row : kPerks) {
    std::string& shown = (this->*row.field)->DisplayName;
    // Assigns the whole string afresh, so a second run does not add the tier mark twice.
    shown = Translator::Translate(row.displayName, -2);
    if (const char* mark = TierMark(row.field)) shown += std::string(" ") + mark;
  }
  for (const PerkRow& row : kPerks) {
    // For the small cooler perk the value 0.5 turns "+{0}°C/сек" into "+0.5°C/сек" where the
    // separator is a point. The rows with a fixed line have no {0} to fill.
    AdsCoinShopPerk& perk = *(this->*row.field);
    // The pattern and its unit in the player's language ("/сек" is Russian), the number
    // with the device's decimal separator.
    perk.SmallDescription = FormatText(Translator::Translate(row.shortText, -2),
                                       std::vector<std::string>{NumberFormat::Shown(ShortestDecimal(perk.Value))});
  }
  // Rows without a long text leave DetailedDescription empty.
  for (const PerkRow& row : kPerks)
    if (row.detailed) (this->*row.field)->DetailedDescription = Translator::Translate(row.detailed, -2);
}

float AdsCoinShop::GetBoostDamage() const {
  // With all three owned once this is 3 + 10 + 25 = 38.
  return SmallDamagePerk->GetTotalValue() + MediumDamagePerk->GetTotalValue() + BigDamagePerk->GetTotalValue();
}

float AdsCoinShop::GetBoostCooler() const {
  return SmallCoolerPerk->GetTotalValue() + MediumCoolerPerk->GetTotalValue() + BigCoolerPerk->GetTotalValue();
}

int AdsCoinShop::GetBoostAdsCoinForAds() const {
  // Adds first and cuts the fraction off once, unlike the crystal sum below, which cuts each
  // perk's part. The present whole values give the same either way.
  return static_cast<int>(BoosterAdsCoinPerk1->GetTotalValue() + BoosterAdsCoinPerk2->GetTotalValue() +
                          BoosterAdsCoinPerk3->GetTotalValue());
}

float AdsCoinShop::GetBoostRewardedMoneyForAds() const {
  // Value is in percent: 20 with one owned gives 0.2. All three owned make the factor 1 + 0.2 +
  // 0.3 + 0.5 = 2, and none leaves it at 1.
  const auto percent = [](const AdsCoinShopPerk& p) { return 0.01f * p.Value * p.Count; };
  return 1.0f +
         (percent(*BoosterRewardedMoneyPerk1) + percent(*BoosterRewardedMoneyPerk2) + percent(*BoosterRewardedMoneyPerk3));
}

int AdsCoinShop::GetBoostEmeraldForAds() const {
  return static_cast<int>(BoosterRewardEmerald1->GetTotalValue()) +
         static_cast<int>(BoosterRewardEmerald2->GetTotalValue()) +
         static_cast<int>(BoosterRewardEmerald3->GetTotalValue());
}

std::string AdsCoinShop::ShortestDecimal(float value) {
  char text[32];
  // Infinity and NaN print without an exponent, which the parsing below relies on finding.
  if (!std::isfinite(value)) {
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  // The fewest significant digits that read back as the same float (nine always do).
  int precision = 1;
  for (; precision < 9; ++precision) {
    // %e counts only the digits after the point, hence one less than the significant digits
    // wanted.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    if (std::strtof(text, nullptr) == value) break;
  }
  // Needed when the loop ends without a match: text then still holds the eight-digit try.
  std::snprintf(text, sizeof text, "%.*e", precision - 1, value);

  // Written out in plain digits unless the number is huge or tiny. The digits come from
  // the rounded form: printing the float itself in full would show its binary tail.
  const char* e = std::strchr(text, 'e');
  // Reads the signed number after the e: "1.25e+01" gives 1.
  const int exponent = std::atoi(e + 1);
  if (exponent < -5 || exponent >= 15) return text;  // such as "1e+20"
  std::string digits;
  for (const char* c = text; c < e; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // The sign comes from the value, because the digit filter above drops it.
  std::string plain = value < 0 ? "-" : "";
  if (exponent < 0) {
    // 0.05 is "5e-02": one zero goes between the point and the 5.
    plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
    // A whole number, padded with zeros up to its magnitude: 10 is "1e+01", so "1" gains one zero.
    plain += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    // The point falls inside the digits: 12.5 has digits "125" and exponent 1, giving "12" and
    // "5".
    plain += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  return plain;
}
