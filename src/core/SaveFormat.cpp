// SaveFormat: the migration steps, one per version, applied in order.
#include "core/SaveFormat.h"

#include <cmath>

#include "core/SaveReader.h"
#include "platform/Prefs.h"

namespace {

// Version 2 is version 1 that says which it is: the keys and encodings did not change.
// Saves from before the key existed are read exactly as they always were.
void FromVersion1(Prefs& prefs) { prefs.SetInt(SaveFormat::Key, 2); }

using Step = void (*)(Prefs&);
// Step n takes a save of version n + 1 to version n + 2.
constexpr Step kSteps[] = {FromVersion1};
// Prepare indexes kSteps by version, so raising Current without adding a step would read past the
// end of the array. This stops the build instead.
static_assert(sizeof kSteps / sizeof kSteps[0] == SaveFormat::Current - 1, "one step per version");

// The type a key must have when it is present. Check lets a missing key pass, so a save need not
// hold them all.
struct KeyType {
  const char* key;
  Prefs::Type type;
};

// The controller's own keys; stats, perks and the other parts' keys follow the general rules.
constexpr KeyType kTyped[] = {
    {"Money", Prefs::Type::Float},         {"Income", Prefs::Type::Float},
    {"BankMoney", Prefs::Type::Float},     {"Emerald", Prefs::Type::Int},
    {"AdsCoin", Prefs::Type::Int},         {"NoAds", Prefs::Type::Int},
    {"CurrentTemperature", Prefs::Type::Float}, {"CurrentNitro", Prefs::Type::Float},
    {"Lvl", Prefs::Type::Int},             {"LastUpdate", Prefs::Type::String},
    {"bSoundOn", Prefs::Type::Int},        {"bShowTutorialUpgrade", Prefs::Type::Int},
    {"bShowTutorialAdsCoinShop", Prefs::Type::Int}, {"Inv.FastCold", Prefs::Type::Int},
    {"Inv.PermanentBoosterCooler", Prefs::Type::Int}, {"Inv.PermanentBoosterMainDamage", Prefs::Type::Int},
    {"Inv.PermanentBoosterMiniCannonDamage", Prefs::Type::Int}, {"Inv.PermanentBoosterMoney", Prefs::Type::Int},
    {"Inv.BoosterCooler", Prefs::Type::String}, {"Inv.BoosterMainDamage", Prefs::Type::String},
    {"Inv.BoosterMiniCannonDamage", Prefs::Type::String}, {"Inv.BoosterMoney", Prefs::Type::String},
    {"CountEmeraldAds", Prefs::Type::Int}, {"TimeRefreshAds", Prefs::Type::String},
    {"CountAdsQuest", Prefs::Type::Int},   {"AdsQuestLevel", Prefs::Type::Int},
    {"AdsQuestFinished", Prefs::Type::Int}, {"TimeRefreshQuestAds", Prefs::Type::String},
    {"IAPCounter", Prefs::Type::Int},      {SaveFormat::Key, Prefs::Type::Int},
};

}  // namespace

// Reads only, and stops at the first problem. The order of the passes matters: types and instant
// texts are proved first, and the last loop relies on that. `problem` may be null and is left as
// it was on success.
bool SaveFormat::Check(const Prefs& prefs, std::string* problem) {
  auto fail = [&](std::string why) {
    if (problem) *problem = std::move(why);
    return false;
  };
  const std::int32_t version = VersionOf(prefs);
  if (version > Current)
    return fail("it was made by a newer version of the game (save format " + std::to_string(version) +
                "; this game reads formats up to " + std::to_string(Current) + ")");
  for (const KeyType& k : kTyped) {
    // Empty when the key is missing, which makes both tests below false and skips the key.
    const auto type = prefs.TypeOf(k.key);
    if (type && *type != k.type)
      return fail(std::string("\"") + k.key + "\" holds a " + Prefs::TypeName(*type) + ", not a " +
                  Prefs::TypeName(k.type));
    if (type == Prefs::Type::String && !SaveReader::ParseDouble(prefs.GetString(k.key)))
      return fail(std::string("\"") + k.key + "\" holds \"" + prefs.GetString(k.key) + "\", which is not an instant");
  }
  // This pass covers every key in the store, the stats and perks included, which the typed list
  // does not name. Strings are not looked at here.
  for (const Prefs::Entry& e : prefs.List()) {
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
      if (*i < 0) return fail("\"" + e.key + "\" holds " + std::to_string(*i) + ", below 0");
    } else if (const auto* f = std::get_if<float>(&e.value)) {
      // The finite test has to stand beside the sign test: NaN is not less than 0, so the sign
      // test alone would let it through.
      if (!std::isfinite(*f)) return fail("\"" + e.key + "\" holds a float that is not a finite number");
      if (*f < 0 && e.key != "CurrentTemperature") return fail("\"" + e.key + "\" holds a negative number");
    }
  }
  // ParseDouble's result is used without a check because the first loop has already refused these
  // keys if they were not strings or did not parse.
  for (const char* instant : {"LastUpdate", "TimeRefreshAds", "TimeRefreshQuestAds"})
    if (prefs.HasKey(instant) && *SaveReader::ParseDouble(prefs.GetString(instant)) < 0)
      return fail(std::string("\"") + instant + "\" holds an instant before the year 1");
  return true;
}

// An int is returned as stored, even 0 or a negative one; Prepare raises those to 1 itself.
std::int32_t SaveFormat::VersionOf(const Prefs& prefs) {
  if (prefs.TypeOf(Key) != Prefs::Type::Int) return 1;
  return prefs.GetInt(Key);
}

// The version is judged before anything is written, so a save that is too new keeps its contents.
// A save without the key goes 1, then kSteps[0], then 2, and reports Migrated.
SaveFormat::Outcome SaveFormat::Prepare(Prefs& prefs, std::string* message) {
  std::int32_t version = VersionOf(prefs);
  if (version > Current) {
    if (message)
      *message = "the save was written by a newer version of the game (save format " + std::to_string(version) +
                 "; this game reads formats up to " + std::to_string(Current) + ")";
    return Outcome::TooNew;
  }
  // A version below 1 was never written by the game: it reads as the oldest there is.
  if (version < 1) version = 1;
  if (version == Current && prefs.TypeOf(Key) == Prefs::Type::Int) {
    // Cleared so that text left from an earlier call is not taken for a report on this save.
    if (message) message->clear();
    return Outcome::UpToDate;
  }
  const std::int32_t from = version;
  // The step for version v sits at index v - 1, and each step works on what the one before it
  // left.
  for (; version < Current; ++version) kSteps[version - 1](prefs);
  prefs.SetInt(Key, Current);
  if (message)
    *message = "the save was brought from format " + std::to_string(from) + " to " + std::to_string(Current);
  return Outcome::Migrated;
}
