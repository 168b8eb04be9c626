// PlayerSimulation: the headless game on a memory store, a bot at the controls, and the
// play clock counted as `play --headless` counts it (frames under an advert are not play).
#include "app/PlayerSimulation.h"

#include <cmath>
#include <cstdio>

#include "app/HeadlessGame.h"
#include "app/Version.h"
#include "combat/EnemyScript.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "core/PrefsExtension.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "scene/BotPlayer.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr long long kFramesPerMinute = 3600;

// Every simulated install starts on the same local morning, far from midnight, so the
// daily refills fall alike for all of them.
double StartMillis() { return DateTime::ToMillis(CivilTime{2026, 1, 5, 10, 0, 0, 0}); }

PlayerSample Sample(double minute, const HeadlessGame& game, const BotPlayer& bot, AdMediationStandIn& ads) {
  const PlayerController& pc = *game.parts().controller;
  PlayerSample s;
  s.minute = minute;
  s.level = pc.Lvl;
  s.enemyLevel = game.parts().enemy ? game.parts().enemy->Lvl : 0;
  s.money = pc.Money;
  s.income = pc.IncomeMoney;
  s.bank = pc.BankMoney;
  s.crystals = pc.Emerald;
  s.adsCoin = pc.AdsCoin;
  s.upgrades = bot.upgradesBought();
  s.items = bot.itemsBought();
  s.perks = bot.perksBought();
  s.interstitials = ads.interstitialsShown();
  s.rewarded = ads.rewardsPaid();
  return s;
}

json::Value SampleToJson(const PlayerSample& s) {
  json::Value a = json::Value::Array();
  a.Push(s.minute);
  for (std::int32_t v : {s.level, s.enemyLevel}) a.Push(v);
  for (float v : {s.money, s.income, s.bank}) a.Push(v);
  for (std::int32_t v : {s.crystals, s.adsCoin, s.upgrades, s.items, s.perks, s.interstitials, s.rewarded}) a.Push(v);
  return a;
}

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

// Frames played at each level, and at each what the bot wanted to buy; keeps the longest
// stay. A purchase is a stat at one of its levels, so its price is the one it waited for.
class WaitWatch {
 public:
  void Frame(std::int32_t level, const OneStat* wanted) {
    if (level != level_) Close(level);
    ++frames_;
    if (!wanted) return;
    for (Want& w : wants_)
      if (w.stat == wanted && w.statLevel == wanted->Lvl) {
        ++w.frames;
        return;
      }
    wants_.push_back({wanted, wanted->Lvl, wanted->GetCost(wanted->Lvl), 1});
  }

  PlayerWait Longest() {
    Close(level_);
    return longest_;
  }

 private:
  struct Want {
    const OneStat* stat;
    std::int32_t statLevel;
    float price;
    long long frames;
  };

  void Close(std::int32_t next) {
    if (frames_ > longestFrames_) {
      longestFrames_ = frames_;
      longest_ = PlayerWait{level_, static_cast<double>(frames_) / kFramesPerMinute, "", 0};
      const Want* most = nullptr;
      for (const Want& w : wants_)
        if (!most || w.frames > most->frames) most = &w;
      if (most) {
        longest_.savingFor = most->stat->Name;
        longest_.price = most->price;
      }
    }
    level_ = next;
    frames_ = 0;
    wants_.clear();
  }

  std::int32_t level_ = 0;
  long long frames_ = 0, longestFrames_ = 0;
  std::vector<Want> wants_;
  PlayerWait longest_;
};

}  // namespace

std::optional<double> PlayerOutcome::MinuteOfLevel(int level) const {
  if (level < 1 || static_cast<std::size_t>(level) > levelMinutes.size()) return std::nullopt;
  return levelMinutes[static_cast<std::size_t>(level) - 1];
}

void InstallCohort(Prefs& prefs, int cohort) {
  // The game's four tests and how many cohorts each draws from.
  const struct {
    const char* name;
    int cohorts;
  } tests[] = {{"TInter", 2}, {"TRewardCD", 2}, {"TMoneyScale", 3}, {"TAdCoinShow", 2}};
  for (const auto& t : tests) prefs.SetInt(ABTest(t.name).PrefsKey(), cohort < t.cohorts ? cohort : 0);
  PrefsExtension::SetBool(prefs, "isTestInitialized", true);
}

PlayerOutcome SimulatePlayer(const PlayerSpec& spec) {
  MemoryPrefs prefs;
  InstallCohort(prefs, spec.cohort);
  ManualClock clock(StartMillis());
  HeadlessGameSettings settings;
  settings.seed = spec.seed;
  settings.version = Version::Full();
  settings.purchasesFile = spec.purchasesFile;
  settings.warn = [](const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); };
  HeadlessGame game(clock, prefs, settings);
  PlayerController& pc = *game.parts().controller;
  AdMediationStandIn& ads = game.ads();

  PlayerOutcome out;
  out.spec = spec;
  long long played = 0;
  pc.SubscribeGameEvent([&](TypeEvent e, const std::string&) {
    if (e != TypeEvent::FirstNewLvl) return;
    while (out.levelMinutes.size() < static_cast<std::size_t>(std::max(pc.Lvl, 0)))
      out.levelMinutes.push_back(static_cast<double>(played) / kFramesPerMinute);
  });
  game.Load();
  BotPlayer bot(game.engine(), game.parts(), BotSettings{spec.strategy, spec.tapsPerSecond});

  const long long frames = std::llround(spec.minutes * kFramesPerMinute);
  WaitWatch waits;
  while (played < frames) {
    const bool underAdvert = ads.IsShowing();
    if (!underAdvert) bot.BeforeFrame();
    clock.AdvanceSeconds(kFrameSeconds);
    game.engine().Frame(kFrameSeconds);
    if (underAdvert) continue;
    ++played;
    waits.Frame(pc.Lvl, bot.wantedStat());
    if (spec.keepMinutes && played % kFramesPerMinute == 0)
      out.minutes.push_back(Sample(static_cast<double>(played / kFramesPerMinute), game, bot, ads));
  }
  out.end = Sample(static_cast<double>(played) / kFramesPerMinute, game, bot, ads);
  out.errandsFailed = bot.errandsFailed();
  out.longestWait = waits.Longest();
  return out;
}

json::Value OutcomeToJson(const PlayerOutcome& o) {
  json::Value v = json::Value::Object();
  v.Set("index", o.spec.index);
  // Seeds are 64-bit: as text, so no double rounds them.
  v.Set("seed", std::to_string(o.spec.seed));
  v.Set("cohort", o.spec.cohort);
  v.Set("strategy", BotStrategyName(o.spec.strategy));
  v.Set("minutes", o.spec.minutes);
  v.Set("taps", o.spec.tapsPerSecond);
  v.Set("end", SampleToJson(o.end));
  json::Value samples = json::Value::Array();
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
  o.spec.seed = std::stoull(seed->AsString());
  o.spec.cohort = static_cast<int>(cohort->AsNumber());
  o.spec.strategy = *s;
  o.spec.minutes = minutes->AsNumber();
  o.spec.tapsPerSecond = taps->AsNumber();
  o.end = *last;
  for (const json::Value& item : samples->Items()) {
    const std::optional<PlayerSample> sample = SampleFromJson(item);
    if (!sample) return std::nullopt;
    o.minutes.push_back(*sample);
  }
  for (const json::Value& m : levels->Items()) o.levelMinutes.push_back(m.AsNumber());
  o.errandsFailed = static_cast<std::int32_t>(failed->AsNumber());
  o.longestWait = {static_cast<std::int32_t>(waitLevel->AsNumber()), waitMinutes->AsNumber(), waitFor->AsString(),
                   static_cast<float>(waitPrice->AsNumber())};
  return o;
}
