// SaveKeys: the keys in the order GameSave writes them, with the ranges of play; what a
// load makes of a value is asked of the load's own reader, so the two cannot differ.
#include "core/SaveKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/PlayerController.h"
#include "core/SaveFormat.h"
#include "core/SaveReader.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"

namespace {

// Both limits are exact as doubles, so the casts back to int32 and float in SaveReader return the
// very same bound.
constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();

// The default is what the reader returns when the key is missing or holds another type. With
// `always` false, Problem accepts a save that lacks the key.
SaveKey Int(std::string key, double lo, double hi, double defaultValue = 0, bool always = true) {
  return {std::move(key), SaveKey::Kind::Int, lo, hi, defaultValue, always};
}
SaveKey Float(std::string key, double lo, double hi) { return {std::move(key), SaveKey::Kind::Float, lo, hi, 0, true}; }
// The zero bounds are never applied: SaveReader::Instant takes only the key and clamps to its own
// calendar range.
SaveKey Instant(std::string key) { return {std::move(key), SaveKey::Kind::Instant, 0, 0, 0, true}; }

// A count whose next price no longer fits the crystal counter cannot have been bought.
double CountTop(const InventoryItem& item) {
  // The largest n with Cost + n * step <= 2147483647, negative prices and steps counting as 0. For
  // Cost 100 and step 50 it is 2147483547 / 50 = 42949670, the integer division rounding down. A
  // step of 0 would divide by zero and never raises the price, so it leaves the whole int range.
  const std::int64_t step = std::max(item.AddCostFromCount, 0);
  if (step == 0) return kInt32Max;
  return static_cast<double>((static_cast<std::int64_t>(kInt32Max) - std::max(item.Cost, 0)) / step);
}

// The level a load gives a stat from `save`.
std::int32_t StoredLevel(const Prefs& save, const OneStat& stat) {
  // The level comes from the save and not from the live stat, because GameLoad builds this table
  // before it sets any level. Missing and wrongly typed values give 0 and the clamp matches the
  // stat's own entry below, so this is the level the load will set.
  const std::int32_t stored = save.TypeOf(stat.Name) == Prefs::Type::Int ? save.GetInt(stat.Name) : 0;
  return std::clamp(stored, 0, stat.HighestReachableLvl());
}

}  // namespace

SaveKeys::SaveKeys(const PlayerController& pc, const Prefs& save) {
  keys_ = {Float("Money", 0, kFloatMax), Float("Income", 0, kFloatMax), Float("BankMoney", 0, kFloatMax),
           Int("Emerald", 0, kInt32Max), Int("AdsCoin", 0, kInt32Max), Int("NoAds", 0, 1),
           // Nitro cools the cannon to -273 degrees at most; heat has no upper bound, so
           // an overheated cannon stays overheated across a restart.
           Float("CurrentTemperature", -273, kFloatMax),
           Float("CurrentNitro", 0, pc.VolumeNitro ? pc.VolumeNitro->GetValue(StoredLevel(save, *pc.VolumeNitro)) : 0),
           Int("Lvl", 0, PlayerController::HighestReachableLvl()), Instant("LastUpdate"), Int("bSoundOn", 0, 1, 1),
           Int("bShowTutorialUpgrade", 0, 1), Int("bShowTutorialAdsCoinShop", 0, 1)};
  // The cap is asked of each stat when the table is built, so a table must not be kept across a
  // change of what the caps depend on.
  for (const OneStat* s : pc.AllStats) keys_.push_back(Int(s->Name, 0, s->HighestReachableLvl()));
  // Without an inventory these keys stay out of the table, and Problem then neither requires them
  // nor checks their upper ends.
  if (pc.Inv) {
    const Inventory& inv = *pc.Inv;
    // The default of 3 gives a save without this key three items.
    keys_.push_back(Int("Inv.FastCold", 0, CountTop(*inv.FastCold), 3));
    keys_.push_back(Int("Inv.PermanentBoosterCooler", 0, CountTop(*inv.PermanentBoosterCooler)));
    keys_.push_back(Int("Inv.PermanentBoosterMainDamage", 0, CountTop(*inv.PermanentBoosterMainDamage)));
    keys_.push_back(Int("Inv.PermanentBoosterMiniCannonDamage", 0, CountTop(*inv.PermanentBoosterMiniCannonDamage)));
    keys_.push_back(Int("Inv.PermanentBoosterMoney", 0, CountTop(*inv.PermanentBoosterMoney)));
  }
  for (const char* booster :
       {"Inv.BoosterCooler", "Inv.BoosterMainDamage", "Inv.BoosterMiniCannonDamage", "Inv.BoosterMoney"})
    keys_.push_back(Instant(booster));
  // A negative MaxCount means no cap, so the count may fill the int range.
  if (pc.AdsPerks)
    for (const AdsCoinShopPerk* perk : pc.AdsPerks->Items)
      keys_.push_back(Int(perk->Name, 0, perk->MaxCount < 0 ? kInt32Max : perk->MaxCount, 0, false));
  keys_.push_back(Int("CountEmeraldAds", 0, PlayerController::kEmeraldAdsPerPeriod));
  keys_.push_back(Instant("TimeRefreshAds"));
  keys_.push_back(Int("CountAdsQuest", 0, pc.AdsQuestCapacity));
  keys_.push_back(Int("AdsQuestLevel", 0, kInt32Max));
  keys_.push_back(Int("AdsQuestFinished", 0, 1));
  keys_.push_back(Instant("TimeRefreshQuestAds"));
  keys_.push_back(Int("IAPCounter", 0, kInt32Max));
  // A missing key counts as version 1, yet Problem still demands the key. With Current at 2, a
  // stored 3 would be read as 2 and is therefore reported.
  keys_.push_back(Int(SaveFormat::Key, 1, SaveFormat::Current, 1));
}

// The pointer leads into this table and lives no longer than it does; an unknown key gives
// nullptr.
const SaveKey* SaveKeys::Find(const std::string& key) const {
  for (const SaveKey& k : keys_)
    if (k.key == key) return &k;
  return nullptr;
}

// An unknown name yields a shared entry with the range 0 to 0, so an int or float read through it
// is 0. A key missing from the table thus loses its value without an error.
const SaveKey& SaveKeys::operator[](const std::string& key) const {
  static const SaveKey none;
  const SaveKey* k = Find(key);
  return k ? *k : none;
}

// Runs the load's real read against a private log and drops the value: a logged line is the only
// sign of a change. Each path in SaveReader that alters a value must therefore log, and a path
// that keeps it must stay silent.
std::optional<std::string> SaveKeys::Change(const Prefs& save, const SaveKey& k) const {
  if (!save.HasKey(k.key)) return std::nullopt;
  Log said(4);  // what the reader says of the value, and nothing else
  const SaveReader read(save, said);
  switch (k.kind) {
    case SaveKey::Kind::Int:
      read.IntIn(k);
      break;
    case SaveKey::Kind::Float:
      read.FloatIn(k);
      break;
    case SaveKey::Kind::Instant:
      read.Instant(k.key);
      break;
  }
  if (said.DebugLines().empty()) return std::nullopt;
  std::string line = said.DebugLines().front();
  // Must match the start of SaveReader's messages, or the prefix stays in the text shown.
  const std::string prefix = "Save: ";
  if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
  return line;
}

std::optional<std::string> SaveKeys::TooMany(std::size_t count) {
  if (count <= kMaxEntries) return std::nullopt;
  return "it holds " + std::to_string(count) + " keys, more than any save holds";
}

// Checks the entry count first, then each entry, then the missing keys, and returns at the first
// problem.
std::optional<std::string> SaveKeys::Problem(const PlayerController& pc, const Prefs& save) {
  const std::vector<Prefs::Entry> entries = save.List();
  if (auto tooMany = TooMany(entries.size())) return tooMany;
  // Built from the same save, so its nitro is measured against the tank level it stores itself.
  const SaveKeys keys(pc, save);
  for (const Prefs::Entry& e : entries) {
    if (e.key.empty() || e.key.size() > kMaxKeyBytes || e.key.find('\0') != std::string::npos)
      return "a key of " + std::to_string(e.key.size()) + " bytes" +
             (e.key.find('\0') != std::string::npos ? " holds a NUL" : " is no key of the game");
    // Comes before the read below, whose message quotes the whole text of an unreadable instant.
    if (const auto* text = std::get_if<std::string>(&e.value); text && text->size() > kMaxStringBytes)
      return "key \"" + e.key + "\" holds a text of " + std::to_string(text->size()) +
             " bytes, more than any save holds";
    // A key of the table is judged by its own range alone. The checks further down would refuse a
    // CurrentTemperature of -50, which the table allows.
    if (const SaveKey* k = keys.Find(e.key)) {
      if (auto change = keys.Change(save, *k)) return *change;
      continue;
    }
    // Another part's key (the A/B cohorts, the analytics facade's flags and times, the
    // kit's stored texts): counts and times, never below 0 or beyond the float range.
    if (const auto* i = std::get_if<std::int32_t>(&e.value); i && *i < 0)
      return "key \"" + e.key + "\" holds " + std::to_string(*i) + ", below 0";
    if (const auto* f = std::get_if<float>(&e.value); f && !(std::isfinite(*f) && *f >= 0))
      return "key \"" + e.key + "\" holds a float that is negative or not a finite number";
  }
  // Change stays silent about missing keys, so they are caught here.
  for (const SaveKey& k : keys.All())
    if (k.always && !save.HasKey(k.key)) return "key \"" + k.key + "\" is missing, which every save holds";
  return std::nullopt;
}
