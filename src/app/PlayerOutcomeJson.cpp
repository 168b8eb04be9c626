// PlayerOutcomeJson: the samples as arrays in a fixed order, the seed as text (it is 64-bit,
// and no double may round it), and a record missing any field read as nothing.
#include "app/PlayerOutcomeJson.h"

#include <string>

#include "platform/Json.h"

namespace {

// Position is the only key a sample has: one minute, two levels, three floats and seven counts
// make 13 values. A new field has to be added here and in SampleFromJson at the same place, and
// the 13 checked there raised with it, or every sample is turned away.
json::Value SampleToJson(const PlayerSample& s) {
  json::Value a = json::Value::Array();
  a.Push(s.minute);
  for (std::int32_t v : {s.level, s.enemyLevel}) a.Push(v);
  for (float v : {s.money, s.income, s.bank}) a.Push(v);
  for (std::int32_t v : {s.crystals, s.adsCoin, s.upgrades, s.items, s.perks, s.interstitials, s.rewarded}) a.Push(v);
  return a;
}

// The exact length check comes first because it keeps a[0] to a[12] in range.
std::optional<PlayerSample> SampleFromJson(const json::Value& v) {
  if (!v.IsArray() || v.Items().size() != 13) return std::nullopt;
  const auto& a = v.Items();
  auto i = [&](std::size_t k) { return static_cast<std::int32_t>(a[k].AsNumber()); };
  auto f = [&](std::size_t k) { return static_cast<float>(a[k].AsNumber()); };
  PlayerSample s;
  s.minute = a[0].AsNumber();
  s.level = i(1);
  s.enemyLevel = i(2);
  s.money = f(3);
  s.income = f(4);
  s.bank = f(5);
  s.crystals = i(6);
  s.adsCoin = i(7);
  s.upgrades = i(8);
  s.items = i(9);
  s.perks = i(10);
  s.interstitials = i(11);
  s.rewarded = i(12);
  return s;
}

}  // namespace

// The spec's keepMinutes and purchasesFile are not written, so an outcome read back holds their
// defaults, true and empty.
json::Value OutcomeToJson(const PlayerOutcome& o) {
  json::Value v = json::Value::Object();
  v.Set("index", o.spec.index);
  // Seeds are 64-bit: as text, so no double rounds them.
  v.Set("seed", std::to_string(o.spec.seed));
  v.Set("cohort", o.spec.cohort);
  // Stored by name; OutcomeFromJson gives up the whole record when BotStrategyFromName does not
  // know it.
  v.Set("strategy", BotStrategyName(o.spec.strategy));
  v.Set("minutes", o.spec.minutes);
  v.Set("taps", o.spec.tapsPerSecond);
  v.Set("end", SampleToJson(o.end));
  json::Value samples = json::Value::Array();
  // A player run without keepMinutes has no samples; the empty array is still written, since the
  // reader insists on one.
  for (const PlayerSample& s : o.minutes) samples.Push(SampleToJson(s));
  v.Set("samples", std::move(samples));
  json::Value levels = json::Value::Array();
  for (double m : o.levelMinutes) levels.Push(m);
  v.Set("levels", std::move(levels));
  v.Set("errandsFailed", o.errandsFailed);
  json::Value wait = json::Value::Object();
  wait.Set("level", o.longestWait.level);
  wait.Set("minutes", o.longestWait.minutes);
  wait.Set("for", o.longestWait.savingFor);
  wait.Set("price", o.longestWait.price);
  v.Set("longestWait", std::move(wait));
  return v;
}

std::optional<PlayerOutcome> OutcomeFromJson(const json::Value& v) {
  if (!v.IsObject()) return std::nullopt;
  const json::Value *index = v.Find("index"), *seed = v.Find("seed"), *cohort = v.Find("cohort"),
                    *strategy = v.Find("strategy"), *minutes = v.Find("minutes"), *taps = v.Find("taps"),
                    *end = v.Find("end"), *samples = v.Find("samples"), *levels = v.Find("levels"),
                    *failed = v.Find("errandsFailed"), *wait = v.Find("longestWait");
  // Each pointer is tested before its type, and all of them before the code below dereferences
  // any. Keys not looked up here are ignored.
  if (!index || !seed || !seed->IsString() || !cohort || !strategy || !minutes || !taps || !end || !samples ||
      !samples->IsArray() || !levels || !levels->IsArray() || !failed || !wait || !wait->IsObject())
    return std::nullopt;
  const json::Value *waitLevel = wait->Find("level"), *waitMinutes = wait->Find("minutes"),
                    *waitFor = wait->Find("for"), *waitPrice = wait->Find("price");
  if (!waitLevel || !waitMinutes || !waitFor || !waitFor->IsString() || !waitPrice) return std::nullopt;
  const std::optional<BotStrategy> s = BotStrategyFromName(strategy->AsString());
  const std::optional<PlayerSample> last = SampleFromJson(*end);
  if (!s || !last) return std::nullopt;
  PlayerOutcome o;
  o.spec.index = static_cast<int>(index->AsNumber());
  // Parsed as an integer all the way: 9007199254740993 comes back whole, where a double would give
  // 9007199254740992.
  o.spec.seed = std::stoull(seed->AsString());
  o.spec.cohort = static_cast<int>(cohort->AsNumber());
  o.spec.strategy = *s;
  o.spec.minutes = minutes->AsNumber();
  o.spec.tapsPerSecond = taps->AsNumber();
  o.end = *last;
  for (const json::Value& item : samples->Items()) {
    const std::optional<PlayerSample> sample = SampleFromJson(item);
    // One bad sample drops the whole outcome, so a caller never gets a timeline with a gap in it.
    if (!sample) return std::nullopt;
    o.minutes.push_back(*sample);
  }
  for (const json::Value& m : levels->Items()) o.levelMinutes.push_back(m.AsNumber());
  o.errandsFailed = static_cast<std::int32_t>(failed->AsNumber());
  // The values fill PlayerWait in the order it declares its fields: level, minutes, savingFor,
  // price. Reordering that struct means reordering this list.
  o.longestWait = {static_cast<std::int32_t>(waitLevel->AsNumber()), waitMinutes->AsNumber(), waitFor->AsString(),
                   static_cast<float>(waitPrice->AsNumber())};
  return o;
}
