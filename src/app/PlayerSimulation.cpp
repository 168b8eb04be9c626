// PlayerSimulation: the headless game on a memory store, a bot at the controls, and the
// play clock counted as `play --headless` counts it (frames under an advert are not play).
#include "app/PlayerSimulation.h"

#include <cmath>
#include <cstdio>

#include "app/GameWithStandIns.h"
#include "app/Version.h"
#include "combat/EnemyScript.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "core/PrefsExtension.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "scene/BotPlayer.h"

namespace {

// Plays one bot-driven game from a spec to an outcome, frame by frame, and converts outcomes to
// JSON and back. The cohort is stored before the game is built, and the level listener is attached
// before loading. Each turn of the loop lets the bot act, moves the clock and then runs an engine
// frame; one counter of advert-free frames dates both the samples and the level times. Samples
// travel as bare arrays, so their writer and reader must agree on the order of the values.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// 60 frames a second times 60 seconds; it has to change together with kFrameSeconds, or game
// minutes and clock minutes drift apart.
constexpr long long kFramesPerMinute = 3600;

// Every simulated install starts on the same local morning, far from midnight, so the
// daily refills fall alike for all of them.
double StartMillis() { return DateTime::ToMillis(CivilTime{2026, 1, 5, 10, 0, 0, 0}); }

PlayerSample Sample(double minute, const GameWithStandIns& game, const BotPlayer& bot, AdMediationStandIn& ads) {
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
  // Levels below 1 are turned away before the cast, which would make a negative one huge. With
  // three entries, level 3 reads index 2 and level 4 gives nothing.
  if (level < 1 || static_cast<std::size_t>(level) > levelMinutes.size()) return std::nullopt;
  return levelMinutes[static_cast<std::size_t>(level) - 1];
}

void InstallCohort(Prefs& prefs, int cohort) {
  // The game's four tests and how many cohorts each draws from.
  const struct {
    const char* name;
    int cohorts;
  } tests[] = {{"TInter", 2}, {"TRewardCD", 2}, {"TMoneyScale", 3}, {"TAdCoinShow", 2}};
  // A cohort a test does not have falls back to 0: cohort 2 stores 2 for TMoneyScale, since 2 < 3,
  // but 0 for the three tests with two cohorts.
  for (const auto& t : tests) prefs.SetInt(ABTest(t.name).PrefsKey(), cohort < t.cohorts ? cohort : 0);
  PrefsExtension::SetBool(prefs, "isTestInitialized", true);
}

PlayerOutcome SimulatePlayer(const PlayerSpec& spec) {
  MemoryPrefs prefs;
  InstallCohort(prefs, spec.cohort);
  ManualClock clock(StartMillis());
  GameWithStandInsSettings settings;
  settings.seed = spec.seed;
  settings.version = Version::Full();
  settings.purchasesFile = spec.purchasesFile;
  settings.warn = [](const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); };
  GameWithStandIns game(clock, prefs, settings);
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
