// Adverts and their rewards: the interstitial after a kill, the crystal video and its
// daily allowance, the money reward, the daily ads quest, and what the SDK's callbacks
// pause, restore and credit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/ui/TextLabel.h"
#include "scene/GameScene.h"
#include "shop/AdsCoinShop.h"
#include "support/AnswerWindow.h"
#include "support/GameFixture.h"
#include "ui/GameUIScript.h"

namespace {

// Starting at midday leaves twelve hours before the day rolls over, so tests that play a few
// seconds or minutes never meet the midnight resets by accident.
const double kNoon = DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0});

// An SDK whose adverts are as loaded as the test says. Showing opens the advert at once;
// the test decides when and how it ends.
class ScriptedAds final : public AdMediationSdk {
 public:
  // Both flags are read anew on each query, so a test can change them in the middle of a game and
  // the next kill or button press sees the new answer.
  bool interstitialReady = true;
  bool rewardedAvailable = true;

  bool IsInterstitialReady() const override { return interstitialReady; }
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  // The overrides add no record of their own; the requests that the tests count come from the base
  // call. The events fire before this returns, so the game has already reacted, pause included, by
  // the time the kill or button press that led here is over.
  void ShowInterstitial(const std::string& placement) override {
    AdMediationSdk::ShowInterstitial(placement);
    InterstitialAdShowSucceededEvent.Invoke();
    InterstitialAdOpenedEvent.Invoke();
  }
  // Opening and starting pay nothing. The advert then stays open until the test calls EndRewarded
  // or raises the failure event itself.
  void ShowRewardedVideo(const std::string& placement) override {
    AdMediationSdk::ShowRewardedVideo(placement);
    RewardedVideoAdOpenedEvent.Invoke();
    RewardedVideoAdStartedEvent.Invoke();
  }

  void CloseInterstitial() { InterstitialAdClosedEvent.Invoke(); }
  // The player watched to the end (or not); the SDK may report the reward on either side
  // of the close.
  void EndRewarded(bool earned, bool rewardBeforeClose = true) {
    RewardedVideoAdEndedEvent.Invoke();
    if (earned && rewardBeforeClose) RewardedVideoAdRewardedEvent.Invoke("RewardedVideo_Bank");
    RewardedVideoAdClosedEvent.Invoke();
    if (earned && !rewardBeforeClose) RewardedVideoAdRewardedEvent.Invoke("RewardedVideo_Bank");
  }

  // The comparison yields 0 or 1, so adding it to n counts the matches. Here both the kind and the
  // placement must match; the overload below accepts every placement.
  std::size_t Requests(const std::string& kind, const std::string& placement) const {
    std::size_t n = 0;
    for (const auto& c : record.calls()) n += c.kind == kind && c.name == placement;
    return n;
  }
  std::size_t Requests(const std::string& kind) const {
    std::size_t n = 0;
    for (const auto& c : record.calls()) n += c.kind == kind;
    return n;
  }
};

// The whole scene with the scripted SDK, which must be in place before the scene loads.
struct AdsGame {
  explicit AdsGame(double startMillis = kNoon) : clock(startMillis), engine(clock, prefs, 7) {
    auto scripted = std::make_unique<ScriptedAds>();
    // Ownership moves to the engine on the next line, so the raw pointer has to be taken first. It
    // is valid for as long as the engine keeps this SDK.
    ads = scripted.get();
    engine.SetAds(std::move(scripted));
    engine.resources.SetRoot(OVERHEAT_SOURCE_DIR "/assets");
    engine.application.systemLanguage = "en";
    engine.screen.Resize(720, 1280);
    parts = BuildGameScene(engine);
    // The spy listens before the scene loads, so interface requests made during loading are
    // recorded too. Tests that need an exact count after some setup clear it first.
    uiRequests.ListenTo(*parts.ui);
    engine.scene().Load();
    engine.Frame(0);  // the start steps
  }

  PlayerController& player() { return *parts.controller; }
  GameUIScript& ui() { return *parts.ui; }
  // The clock jumps to the given instant, but the frame step stays at 1/60 s however far the jump
  // goes. Deadlines kept as clock times therefore see hours pass, while anything driven by the
  // frame step advances by a single frame.
  void FrameAt(double millis) {
    clock.Set(millis);
    engine.Frame(1.0f / 60);
  }
  // A second of idle play: the interstitial countdown is running, below its full 90 s.
  void PlayASecond() {
    // Sixty steps of 1000/60 ms move the clock by one second, in line with the 1/60 s step given
    // to each frame.
    for (int i = 0; i < 60; ++i) FrameAt(clock.NowMillis() + 1000.0 / 60);
  }
  // The leading :: is required: inside the struct the member hides the free helper of the same
  // name, and the call would not compile without it.
  void WaitOutInterstitialCountdown() { ::WaitOutInterstitialCountdown(engine, clock, player()); }
  // The death is handed straight to the player, so no shots or damage are needed and a test can
  // kill repeatedly without running a frame in between.
  void Kill(int lvl) {
    parts.enemy->Lvl = lvl;
    parts.enemy->Restart(lvl);
    player().ProcessEnemyDeath(*parts.enemy);
  }
  std::size_t AppMetrics(const std::string& name) const { return engine.appMetrics().record.Count(name); }
  std::size_t Design(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& c : engine.gameAnalytics().record.calls()) n += c.kind == "design" && c.name == name;
    return n;
  }
  // Nothing beatable at any level, so the estimate is exactly the income.
  void EstimateIsTheIncome(float perSecond) {
    // The value function is replaced before SetLvl because setting a level recomputes the stat's
    // value from it. In the other order the old damage would remain and the estimate could exceed
    // the income.
    player().Damage->GetValue = [](int) { return 0.0f; };
    player().Damage->SetLvl(0);
    player().IncomeMoney = perSecond;
  }

  // Members are built in this order and destroyed in reverse. The engine is constructed from clock
  // and prefs, so both must be declared before it and outlive it.
  ManualClock clock;
  MemoryPrefs prefs;
  Engine engine;
  ScriptedAds* ads = nullptr;
  GameSceneParts parts;
  UIRequestSpy uiRequests;
};

// Builds the expected window text from the same translation table the game uses, so the tests
// don't repeat the English wording. Only the first {0} is replaced; a text without one comes back
// unchanged.
std::string Fill(const std::string& russian, const std::string& value) {
  std::string text = Translator::Translate(russian);
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

TEST(PlayerControllerAds, DueInterstitialIsShownAfterAKillAndItsCloseCreditsTwentySeconds) {
  AdsGame g;
  PlayerController& p = g.player();
  g.WaitOutInterstitialCountdown();
  p.Lvl = 10;
  // The capacity is far above the expected credit, so the bank's limit can't cut the 40 that is
  // checked below.
  p.BankCapacity = 1e6f;
  p.IncomeMoney = 2;

  g.Kill(4);
  EXPECT_EQ(g.AppMetrics("ShowInterstitial"), 1u);
  EXPECT_EQ(g.AppMetrics("InterstitialNotReady"), 0u);
  EXPECT_EQ(g.ads->Requests("showInterstitial", "Interstitial_EveryTime"), 1u);
  EXPECT_EQ(g.engine.time.timeScale, 0) << "the game pauses under the advert";
  // The countdown restarts as soon as the advert is shown, not when it closes, so another kill
  // would not be due for an advert straight away.
  EXPECT_EQ(p.GetInterstitialTimer(), 90);
  EXPECT_EQ(g.Design("Interstitials:True:10"), 1u);

  // While it is on screen nothing of the game moves.
  g.parts.cannon->CurrentTemperature = 80;
  // At an income of 2 a second, these sixty frames would bank about 2 if the pause did not hold.
  for (int i = 0; i < 60; ++i) g.FrameAt(g.clock.NowMillis() + 1000.0 / 60);
  EXPECT_EQ(p.BankMoney, 0);

  g.clock.AdvanceSeconds(120);  // a long advert
  g.ads->CloseInterstitial();
  EXPECT_EQ(g.engine.time.timeScale, 1);
  EXPECT_EQ(p.GetInterstitialTimer(), 90);
  // The credit is a fixed 20 s × 2 = 40. Paying for the real length of the advert would give at
  // least 240 for the 120 s added above.
  EXPECT_FLOAT_EQ(p.BankMoney, 40);
  EXPECT_LT(g.parts.cannon->CurrentTemperature, 80) << "cooled for the credited time";
  EXPECT_EQ(g.ads->Requests("loadInterstitial"), 2u) << "once at start, once after the close";
  // Moving LastUpdate to the moment of the close is what keeps the absence catch-up from seeing
  // the advert as time away. The next frame then adds only its own 2/60, about 0.033.
  EXPECT_DOUBLE_EQ(p.LastUpdate, g.clock.NowMillis());
  EXPECT_EQ(g.Design("Interstitials:True:10"), 2u);

  // The time spent on the advert is not paid a second time by the absence catch-up.
  g.FrameAt(g.clock.NowMillis() + 1000.0 / 60);
  EXPECT_NEAR(p.BankMoney, 40 + 2.0f / 60, 1e-3);
}

TEST(PlayerControllerAds, InterstitialNotLoadedIsReportedAndRetriedAtTheNextKill) {
  AdsGame g;
  PlayerController& p = g.player();
  p.Lvl = 10;
  g.ads->interstitialReady = false;
  g.WaitOutInterstitialCountdown();
  g.Kill(4);
  EXPECT_EQ(g.AppMetrics("InterstitialNotReady"), 1u);
  // A failed attempt leaves the countdown at zero instead of restarting it, so the advert stays
  // due and each following kill tries again.
  EXPECT_EQ(p.GetInterstitialTimer(), 0);
  g.Kill(4);
  EXPECT_EQ(g.AppMetrics("InterstitialNotReady"), 2u);
  EXPECT_EQ(g.AppMetrics("ShowInterstitial"), 0u);
  EXPECT_EQ(g.ads->Requests("showInterstitial"), 0u);

  g.ads->interstitialReady = true;
  g.Kill(4);
  EXPECT_EQ(g.AppMetrics("ShowInterstitial"), 1u);
}

TEST(PlayerControllerAds, NoInterstitialWhileCountingDownForNoAdsOwnersOrWhenTheTestSaysOff) {
  struct Case {
    const char* what;
    bool countdownRunOut;
    int noAds;
    int interCohort;
  };
  // Each row blocks the advert by one condition alone, with the other two left permissive, so a
  // failing row points at the gate that broke.
  const Case cases[] = {
      {"countdown still running", false, 0, 0},
      {"no-ads owned", true, 1, 0},
      {"interstitials switched off by the A/B test", true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsGame g;
    PlayerController& p = g.player();
    p.Lvl = 10;
    p.bNoAds = c.noAds;
    ASSERT_NE(ABTestingSystem::Instance, nullptr);
    ABTestingSystem::Instance->TInter.SetCurrentCohort(c.interCohort);
    if (c.countdownRunOut) g.WaitOutInterstitialCountdown();
    // The countdown is read before the kill and compared afterwards: a refused advert must not
    // restart it or change it in any way.
    const float timer = p.GetInterstitialTimer();
    EXPECT_EQ(timer > 0, !c.countdownRunOut);
    g.Kill(4);
    // Both reports must be absent. The gates come before the question of whether an advert is
    // loaded, so a refused kill does not even count as not ready.
    EXPECT_EQ(g.AppMetrics("ShowInterstitial") + g.AppMetrics("InterstitialNotReady"), 0u);
    EXPECT_EQ(g.ads->Requests("showInterstitial"), 0u);
    EXPECT_EQ(p.GetInterstitialTimer(), timer);
  }
}

TEST(PlayerControllerAds, NoAdsOwnerTakesFreeCrystalsAtOnce) {
  AdsGame g;
  PlayerController& p = g.player();
  p.bNoAds = 1;
  p.CountEmeraldAds = 5;
  p.PressShowAds();
  EXPECT_EQ(p.Emerald, 10);
  EXPECT_EQ(p.AdsCoin, 30);
  // The free route still uses up the daily allowance and counts towards the quest, just as a
  // watched video does; only the SDK request is skipped.
  EXPECT_EQ(p.CountEmeraldAds, 4);
  EXPECT_EQ(p.CountAdsQuest, 1);
  EXPECT_EQ(g.AppMetrics("PressCrystallFreeShow"), 1u);
  EXPECT_EQ(g.AppMetrics("PressCrystallShow"), 0u);
  EXPECT_EQ(g.ads->Requests("showRewardedVideo"), 0u);
  ASSERT_EQ(g.ui().openWindows().size(), 1u);
  EXPECT_EQ(g.ui().openWindows()[0].text,
            Fill("Вы получили {0} кристаллов", "10") + "\n" + Fill("Вы получили {0} AdsCoin", "30"));

  // The answer is queued and takes effect in the next frame, so a frame has to run before the
  // spawn request can be checked.
  ASSERT_TRUE(QueueWindowAnswer(g.engine, g.ui(), true));
  g.FrameAt(g.clock.NowMillis() + 1000.0 / 60);
  ASSERT_EQ(g.uiRequests.Count("SpawnResourceInUI"), 1);
  for (const auto& r : g.uiRequests.all())
    if (r.operation == "SpawnResourceInUI") {
      EXPECT_EQ(r.number, 8);
      EXPECT_EQ(r.position.x, 1);
      EXPECT_EQ(r.position.y, 0);
    }
  EXPECT_EQ(p.Emerald, 10) << "the window only shows what was already paid";
}

TEST(PlayerControllerAds, CrystalButtonDoesNothingWithNoVideosLeftOrNoneLoaded) {
  struct Case {
    const char* what;
    int left;
    int noAds;
    bool available;
  };
  // The negative row shows that an exhausted allowance means zero or less. A test for exactly zero
  // would let -2 through and pay a no-ads owner. In the last row videos are left, so only the
  // missing advert blocks the press.
  const Case cases[] = {
      {"none left", 0, 0, true},
      {"none left, no-ads owner", 0, 1, true},
      {"a negative count from stored data", -2, 1, true},
      {"no video loaded", 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsGame g;
    PlayerController& p = g.player();
    p.bNoAds = c.noAds;
    p.CountEmeraldAds = c.left;
    g.ads->rewardedAvailable = c.available;
    p.PressShowAds();
    EXPECT_EQ(p.CountEmeraldAds, c.left);
    EXPECT_EQ(p.Emerald, 0);
    EXPECT_EQ(p.AdsCoin, 0);
    EXPECT_EQ(g.AppMetrics("PressCrystallShow") + g.AppMetrics("PressCrystallFreeShow"), 0u);
    EXPECT_EQ(g.ads->Requests("showRewardedVideo"), 0u);
    // The placement changes only when a request goes ahead. A refused press must leave it alone,
    // since it decides what the next reward pays.
    EXPECT_EQ(p.CurrentPlacement, RewardedPlacement::Money);
  }
}

TEST(PlayerControllerAds, WatchedCrystalVideoPaysAndCreditsThirtySecondsWhicheverCallbackComesFirst) {
  for (const bool rewardFirst : {true, false}) {
    SCOPED_TRACE(rewardFirst ? "reward, then close" : "close, then reward");
    AdsGame g;
    PlayerController& p = g.player();
    // One second of play brings the countdown below 90, so finding 90 at the end proves that it
    // was restarted and not merely never started.
    g.PlayASecond();
    ASSERT_LT(p.GetInterstitialTimer(), 90);
    p.Lvl = 4;
    p.CountEmeraldAds = 5;
    p.BankCapacity = 1e6f;
    p.IncomeMoney = 3;

    p.PressShowAds();
    EXPECT_EQ(g.ads->Requests("showRewardedVideo", "RewardedVideo_Bank"), 1u);
    EXPECT_EQ(g.AppMetrics("PressCrystallShow"), 1u);
    EXPECT_EQ(p.CountEmeraldAds, 4);
    // The reward callback carries no word of crystals or money, so the placement stored at the
    // request tells the game which of them to pay.
    EXPECT_EQ(p.CurrentPlacement, RewardedPlacement::Emerald);
    EXPECT_EQ(g.engine.time.timeScale, 0);
    EXPECT_EQ(p.Emerald, 0) << "nothing before the reward";

    g.ads->EndRewarded(true, rewardFirst);
    EXPECT_EQ(p.Emerald, 10);
    EXPECT_EQ(p.AdsCoin, 30);
    EXPECT_EQ(p.CountAdsQuest, 1);
    // Thirty seconds at 3 a second give 90. The credit must come once in either callback order;
    // the 90 checked next is the countdown in seconds and only happens to match.
    EXPECT_FLOAT_EQ(p.BankMoney, 90);
    EXPECT_EQ(p.GetInterstitialTimer(), 90);
    EXPECT_EQ(g.engine.time.timeScale, 1);
    EXPECT_EQ(g.Design("Rewarded:Emerald:Triggered:4"), 1u);
    for (const char* name : {"RewardedVideoAdOpenedEvent", "RewardedVideoAdStartedEvent", "RewardedVideoAdEndedEvent",
                             "RewardedVideoAdRewardedEvent", "RewardedVideoAdClosedEvent"})
      EXPECT_TRUE(g.engine.log.ContainsDebug(name)) << name;
    // The label keeps the last callback received, so its text confirms that the two orders really
    // differed.
    EXPECT_EQ(p.DebugText->text, rewardFirst ? "RewardedVideoAdClosedEvent" : "RewardedVideoAdRewardedEvent");
  }
}

TEST(PlayerControllerAds, VideoClosedEarlyOrFailingPaysNothing) {
  struct Case {
    const char* what;
    bool closes;  // else the show fails
    bool restartsCountdown;
  };
  const Case cases[] = {{"closed before the reward", true, true}, {"failed to show", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsGame g;
    PlayerController& p = g.player();
    g.PlayASecond();
    const float running = p.GetInterstitialTimer();
    ASSERT_LT(running, 90);
    p.CountEmeraldAds = 5;
    p.BankCapacity = 1e6f;
    p.IncomeMoney = 3;
    p.PressShowAds();
    ASSERT_EQ(g.engine.time.timeScale, 0);
    if (c.closes)
      g.ads->EndRewarded(false);
    else
      g.ads->RewardedVideoAdShowFailedEvent.Invoke(AdError{509, "no fill"});
    EXPECT_EQ(p.Emerald, 0);
    EXPECT_EQ(p.AdsCoin, 0);
    // The thirty-second bank credit depends on the reward, not on the close: a video closed early
    // leaves the bank empty.
    EXPECT_EQ(p.BankMoney, 0);
    EXPECT_EQ(p.CountAdsQuest, 0);
    EXPECT_EQ(p.CountEmeraldAds, 4) << "the request counts";
    // A close restarts the countdown at 90 even without a reward, while a failed show leaves it
    // where it was, as no advert was watched.
    EXPECT_EQ(p.GetInterstitialTimer(), c.restartsCountdown ? 90.0f : running);
    EXPECT_EQ(g.engine.time.timeScale, 1);
  }
}

TEST(PlayerControllerAds, CrystalAllowanceOfAFreshInstallArrivesAfterHalfAnHourAndRefillsAtMidnight) {
  // Two hours before midnight leaves room for the first allowance at 22:30 and then for the
  // midnight refill within the same test.
  const double start = DateTime::ToMillis({2026, 12, 23, 22, 0, 0, 0});
  const double midnight = DateTime::ToMillis({2026, 12, 24, 0, 0, 0, 0});
  AdsGame g(start);
  PlayerController& p = g.player();
  EXPECT_EQ(p.CountEmeraldAds, 0);
  EXPECT_DOUBLE_EQ(p.TimeRefreshAds, start + 1800000);
  EXPECT_DOUBLE_EQ(p.TimeRefreshQuestAds, midnight) << "the quest day is set on the first frame";

  g.FrameAt(start + 1800000 - 1000);
  EXPECT_EQ(p.CountEmeraldAds, 0);
  g.FrameAt(start + 1800000);
  EXPECT_EQ(p.CountEmeraldAds, 0) << "only once the instant has passed";
  g.FrameAt(start + 1800000 + 500);
  EXPECT_EQ(p.CountEmeraldAds, 5);
  // After the first grant the deadline becomes the next midnight, not another half hour, and from
  // then on it moves a day at a time.
  EXPECT_DOUBLE_EQ(p.TimeRefreshAds, midnight);

  // Owning no-ads makes each press pay at once, so two presses take the allowance from 5 to 3 and
  // the quest to 2 without any SDK callbacks.
  p.bNoAds = 1;
  p.PressShowAds();
  p.PressShowAds();
  EXPECT_EQ(p.CountEmeraldAds, 3);
  EXPECT_EQ(p.CountAdsQuest, 2);
  g.FrameAt(midnight - 1000);
  EXPECT_EQ(p.CountEmeraldAds, 3);
  EXPECT_EQ(p.CountAdsQuest, 2);

  g.FrameAt(midnight + 500);
  EXPECT_EQ(p.CountEmeraldAds, 5);
  EXPECT_DOUBLE_EQ(p.TimeRefreshAds, midnight + DateTime::MillisPerDay);
  EXPECT_EQ(p.CountAdsQuest, 0);
  EXPECT_DOUBLE_EQ(p.TimeRefreshQuestAds, midnight + DateTime::MillisPerDay);
}

TEST(PlayerControllerAds, AllowanceRefillReplacesWhatIsLeftAndDoesNotAccumulate) {
  AdsGame g;
  PlayerController& p = g.player();
  p.CountEmeraldAds = 4;
  // The refill needs the deadline to be strictly in the past, hence one millisecond before now.
  // Adding to the remainder would give 4 + 5 = 9; the expected result is 5.
  p.TimeRefreshAds = g.clock.NowMillis() - 1;
  g.FrameAt(g.clock.NowMillis() + 1000.0 / 60);
  EXPECT_EQ(p.CountEmeraldAds, 5);
}

TEST(PlayerControllerAds, TenthRewardCompletesTheQuestAndClaimingRaisesLaterAdsCoinRewards) {
  AdsGame g;
  PlayerController& p = g.player();
  g.EstimateIsTheIncome(1);
  // The money reward is called directly, without a video. It counts towards the quest like a
  // crystal reward, so nine calls leave it one short and the early claim must change nothing.
  for (int i = 1; i <= 9; ++i) p.GetRewardMoneyRequest();
  EXPECT_EQ(p.CountAdsQuest, 9);
  p.ClaimAdsQuest();
  EXPECT_EQ(p.AdsQuestLevel, 0) << "not full yet";
  EXPECT_EQ(p.AdsQuestFinished, 0);

  p.GetRewardMoneyRequest();
  EXPECT_EQ(p.CountAdsQuest, 10);
  p.GetRewardMoneyRequest();
  EXPECT_EQ(p.CountAdsQuest, 10) << "an eleventh reward keeps the count";

  // Earlier rewards opened windows of their own, so the spy is cleared to make the count below
  // cover the claim alone.
  g.uiRequests.Clear();
  p.ClaimAdsQuest();
  EXPECT_EQ(p.AdsQuestFinished, 1);
  EXPECT_EQ(p.AdsQuestLevel, 1);
  EXPECT_EQ(g.uiRequests.Count("CreateModalWindowOneButton"), 1);
  EXPECT_EQ(g.ui().openWindows().back().text, "Daily quest complete!");
  // The first quest level raises the reward from 30 to 33 AdsCoin.
  EXPECT_EQ(p.GetCountAdsCoinForRewardedAds(), 33);

  p.CountEmeraldAds = 5;
  const int coins = p.AdsCoin;
  p.PressShowAds();
  g.ads->EndRewarded(true);
  EXPECT_EQ(p.AdsCoin, coins + 33);
  // Claiming does not empty the counter, and further rewards leave it at 10, so it stays full
  // until the day changes.
  EXPECT_EQ(p.CountAdsQuest, 10);

  // The next day starts a new quest; the level and its higher reward stay.
  g.FrameAt(DateTime::StartOfDay(g.clock.NowMillis()) + DateTime::MillisPerDay + 1000);
  EXPECT_EQ(p.CountAdsQuest, 0);
  EXPECT_EQ(p.AdsQuestFinished, 0);
  EXPECT_EQ(p.AdsQuestLevel, 1);
  EXPECT_EQ(p.GetCountAdsCoinForRewardedAds(), 33);

  // With an AdsCoin perk the boost comes on top.
  p.AdsPerks->BoosterAdsCoinPerk1->Count = 1;
  const int boost = p.AdsPerks->GetBoostAdsCoinForAds();
  ASSERT_GT(boost, 0);
  EXPECT_EQ(p.GetCountAdsCoinForRewardedAds(), 33 + boost);
}

TEST(PlayerControllerAds, MoneyRewardPaysThreeHundredSecondsOfTheBestEstimate) {
  AdsGame g;
  PlayerController& p = g.player();
  g.EstimateIsTheIncome(4);
  // This guards the setup: the sums below hold only if the best estimate is exactly the income of
  // 4.
  ASSERT_EQ(p.CalculationMoneyPerSecBestOpp().MoneyPerSec, 4);
  EXPECT_EQ(p.GetRewardValueSeconds(), 300);
  p.Money = 5;

  p.GetRewardMoneyRequest();
  // 5 already held plus 300 s × 4 makes 1205. The window names only the reward, 1200, shortened to
  // 1.20K.
  EXPECT_EQ(p.Money, 1205);
  EXPECT_EQ(p.IncomeMoney, 4) << "the estimate grows no income here";
  EXPECT_EQ(p.CountAdsQuest, 1);
  ASSERT_EQ(g.ui().openWindows().size(), 1u);
  EXPECT_EQ(g.ui().openWindows()[0].text, Fill("Вы получили {0} монет", "1.20K"));

  ASSERT_TRUE(QueueWindowAnswer(g.engine, g.ui(), true));
  g.FrameAt(g.clock.NowMillis() + 1000.0 / 60);
  ASSERT_EQ(g.uiRequests.Count("SpawnResourceInUI"), 1);
  for (const auto& r : g.uiRequests.all())
    if (r.operation == "SpawnResourceInUI") {
      EXPECT_EQ(r.number, 8);
      EXPECT_EQ(r.position.x, 1);
    }
  // Answering the window starts only the visual effect; the money was added before it opened and
  // must not be added again.
  EXPECT_EQ(p.Money, 1205);
}

TEST(PlayerControllerAds, RewardPerksRaiseTheMoneySecondsAndTheCrystals) {
  AdsGame g;
  PlayerController& p = g.player();
  EXPECT_EQ(p.GetCountEmeraldForAds(), 10);
  EXPECT_EQ(p.GetCountAdsCoinForRewardedAds(), 30);
  p.AdsPerks->BoosterRewardedMoneyPerk1->Count = 1;
  p.AdsPerks->BoosterRewardEmerald1->Count = 1;
  const float moneyPerk = p.AdsPerks->BoosterRewardedMoneyPerk1->GetTotalValue();
  const int crystalPerk = p.AdsPerks->GetBoostEmeraldForAds();
  ASSERT_GT(moneyPerk, 0);
  ASSERT_GT(crystalPerk, 0);
  // The money perk is a percentage: a value of 10 would turn 300 s into 330 s. The crystal perk is
  // added as a plain number instead.
  EXPECT_FLOAT_EQ(p.GetRewardValueSeconds(), 300 * (1 + 0.01f * moneyPerk));
  EXPECT_EQ(p.GetCountEmeraldForAds(), 10 + crystalPerk);
}

TEST(PlayerControllerAds, WatchedMoneyVideoPaysTheRewardAndThirtySecondsOfBank) {
  AdsGame g;
  PlayerController& p = g.player();
  p.Lvl = 6;
  g.EstimateIsTheIncome(4);
  p.BankCapacity = 1e6f;
  // What the reward-request panel does for a player without no-ads.
  p.CurrentPlacement = RewardedPlacement::Money;
  g.engine.ads().ShowRewardedVideo("");
  ASSERT_EQ(g.engine.time.timeScale, 0);
  g.ads->EndRewarded(true);
  // One watched video pays twice from the same rate: 300 s × 4 = 1200 in money and 30 s × 4 = 120
  // in the bank. Crystals stay at zero because the placement is Money.
  EXPECT_EQ(p.Money, 1200);
  EXPECT_FLOAT_EQ(p.BankMoney, 120);
  EXPECT_EQ(p.Emerald, 0);
  EXPECT_EQ(g.Design("Rewarded:Money:Triggered:6"), 1u);
  EXPECT_EQ(g.engine.time.timeScale, 1);
  EXPECT_EQ(p.GetInterstitialTimer(), 90);
}
