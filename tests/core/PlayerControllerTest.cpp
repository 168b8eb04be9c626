// The controller's start step and per-frame bookkeeping: the interstitial countdown, the
// autosave cadence, the catch-up after an absence, the frame-rate label and game events.
#include "core/PlayerController.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "combat/EnemyScript.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/TextLabel.h"
#include "support/GameFixture.h"

namespace {

const double kNoon = DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0});

// Counts the flushes that carry a whole save (its last key is "IAPCounter").
class SaveCountingPrefs final : public Prefs {
 public:
  int saves = 0;

 protected:
  bool Flush(bool, const std::vector<Change>& changes) override {
    for (const auto& c : changes)
      if (c.key == "IAPCounter") {
        ++saves;
        break;
      }
    return true;
  }
};

struct Game {
  Game() : game(clock, prefs) {}
  // The first frame runs the start steps; no time passes in it.
  void Start() { game.engine().Frame(0); }
  // One frame of `seconds`, the wall clock moving with it.
  void Step(float seconds) {
    clock.AdvanceSeconds(seconds);
    game.engine().Frame(seconds);
  }
  ManualClock clock{kNoon};
  SaveCountingPrefs prefs;
  GameSession game;
  PlayerController& player() { return game.player(); }
  Engine& engine() { return game.engine(); }
};

bool IsDecimalInteger(const std::string& s) {
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return std::strtoll(s.c_str(), nullptr, 10) <= INT_MAX;
}

}  // namespace

TEST(PlayerController, StartStepSetsFrameRateStartsAdsArmsTheCountdownAndRaisesStartGameOnce) {
  Game g;
  std::vector<std::pair<TypeEvent, std::string>> events;
  // Subscribed like the tutorial line: after creation, before the start step.
  g.player().SubscribeGameEvent([&](TypeEvent e, const std::string& v) { events.emplace_back(e, v); });
  g.Start();

  EXPECT_EQ(g.engine().time.targetFrameRate, 60);
  const auto& ads = g.engine().ads().record;
  ASSERT_GE(ads.calls().size(), 2u);
  EXPECT_EQ(ads.calls()[0].kind, "init");
  EXPECT_EQ(ads.calls()[0].name, "7e1fa02c");
  std::size_t loads = 0;
  for (const auto& c : ads.calls()) loads += c.kind == "loadInterstitial";
  EXPECT_EQ(loads, 1u);
  EXPECT_EQ(g.player().GetInterstitialTimer(), 90);
  EXPECT_EQ(g.player().AllStats.size(), 28u);

  g.game.Frames(120);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, TypeEvent::StartGame);
  EXPECT_EQ(events[0].second, "");
}

// The countdown from its full 90 s: a frame of half a second or more does not count, the
// label shows whole seconds, and the last frame stops it at exactly 0.
TEST(PlayerController, InterstitialCountdownSkipsLongFramesAndStopsAtZero) {
  Game g;
  g.engine().time.maximumDeltaTime = 1000;
  g.Start();
  PlayerController& p = g.player();
  const auto after = [&](float dt) {
    g.Step(dt);
    return p.GetInterstitialTimer();
  };
  EXPECT_EQ(after(0.6f), 90) << "a stall does not count";
  EXPECT_EQ(after(0.5f), 90) << "nor does exactly half a second";
  EXPECT_EQ(p.InterstitialTimerText->text, "90");
  EXPECT_EQ(after(1.0f / 60), 90.0f - 1.0f / 60);
  EXPECT_EQ(p.InterstitialTimerText->text, "89") << "the label truncates";
  EXPECT_EQ(after(0.4f), 90.0f - 1.0f / 60 - 0.4f);
  // Down in frames of 0.4 s to the last one, which would end below 0.
  while (p.GetInterstitialTimer() > 0.4f) g.Step(0.4f);
  ASSERT_GT(p.GetInterstitialTimer(), 0);
  EXPECT_EQ(after(0.4f), 0) << "never below 0";
  EXPECT_EQ(p.InterstitialTimerText->text, "0");
  EXPECT_EQ(after(1.0f / 60), 0);
  EXPECT_EQ(p.InterstitialTimerText->text, "0");
}

TEST(PlayerController, InterstitialCountdownStopsWhileTimeIsFrozen) {
  Game g;
  g.Start();
  g.engine().time.timeScale = 0;
  g.game.Frames(600);
  EXPECT_EQ(g.player().GetInterstitialTimer(), 90);
}

// The countdown restarts at a full 3 s, so the overshoot of one frame is not carried over.
TEST(PlayerController, AutosavesEveryThreeScaledSecondsRestartingAtThree) {
  struct Case {
    float dt;
    std::vector<int> savedOnFrames;
  };
  const Case cases[] = {
      {1.0f, {3, 6, 9, 12}},  // reaching 0 exactly saves
      {0.7f, {5, 10}},        // 3.5 s, then 3 s more: 7 s; carrying over would save on frame 9
      {0.25f, {12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    Game g;
    g.engine().time.maximumDeltaTime = 1000;
    g.Start();
    const int before = g.prefs.saves;
    std::vector<int> saved;
    for (int frame = 1; frame <= 12; ++frame) {
      const int was = g.prefs.saves;
      g.Step(c.dt);
      if (g.prefs.saves != was) saved.push_back(frame);
    }
    EXPECT_EQ(saved, c.savedOnFrames);
    EXPECT_EQ(g.prefs.saves - before, static_cast<int>(c.savedOnFrames.size()));
  }
}

TEST(PlayerController, NoAutosaveWhileTimeIsFrozen) {
  Game g;
  g.Start();
  g.engine().time.timeScale = 0;
  const int before = g.prefs.saves;
  g.game.Frames(600);
  EXPECT_EQ(g.prefs.saves, before);
  g.engine().time.timeScale = 1;
  g.game.Seconds(3.5);
  EXPECT_EQ(g.prefs.saves, before + 1);
}

TEST(PlayerController, CatchesUpOnlyAfterMoreThanNinetySecondsWithoutFrames) {
  struct Case {
    double away;
    bool catchUp;
  };
  const Case cases[] = {{150, true}, {91, true}, {89, false}, {80, false}, {5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    Game g;
    g.Start();
    g.game.Frames(2);
    PlayerController& p = g.player();
    p.BankCapacity = 1e9f;
    p.IncomeMoney = 1;
    p.BankMoney = 0;
    g.game.enemy().HitPoints = g.game.enemy().MaxHitPoints / 2;
    g.engine().log.Clear();

    g.clock.AdvanceSeconds(c.away);  // suspended: the clock runs, no frames
    g.Step(1.0f / 60);

    // The frame's own delta, and with a catch-up the whole wall-clock gap since the last
    // frame, which includes this frame once more.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(p.BankMoney, frame + (c.catchUp ? c.away + frame : 0), 0.002);
    EXPECT_EQ(g.engine().log.ContainsDebug("DeltaTime = "), c.catchUp);
    // The catch-up also restarts the enemy.
    EXPECT_EQ(g.game.enemy().HitPoints == g.game.enemy().MaxHitPoints, c.catchUp);
    EXPECT_DOUBLE_EQ(p.LastUpdate, g.clock.NowMillis());
  }
}

// An advert (scale 0) or a multi-shot (scale 0.1) must not be paid twice: the advert
// callbacks credit fixed time instead.
TEST(PlayerController, NoCatchUpAtTimeScaleOfOneTenthOrLessButLastUpdateStillMoves) {
  struct Case {
    float scale;
    bool catchUp;
  };
  const Case cases[] = {{0.0f, false}, {0.1f, false}, {0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Game g;
    g.Start();
    g.game.Frames(2);
    PlayerController& p = g.player();
    p.BankCapacity = 1e9f;
    p.IncomeMoney = 1;
    p.BankMoney = 0;
    g.engine().time.timeScale = c.scale;

    g.clock.AdvanceSeconds(150);
    g.Step(1.0f / 60);
    const double scaledFrame = c.scale / 60.0;
    EXPECT_NEAR(p.BankMoney, scaledFrame + (c.catchUp ? 150 + 1.0 / 60 : 0), 0.002);
    EXPECT_DOUBLE_EQ(p.LastUpdate, g.clock.NowMillis());

    // Back at full speed the lost time stays lost.
    g.engine().time.timeScale = 1;
    const float bank = p.BankMoney;
    g.Step(1.0f / 60);
    EXPECT_NEAR(p.BankMoney, bank + 1.0f / 60, 0.001);
  }
}

TEST(PlayerController, FrameRateLabelSettlesAtSixtyForSixtyFramesASecond) {
  Game g;
  g.Start();
  g.game.Frames(1000);
  EXPECT_NEAR(g.player().GetSmoothFrameTime(), 1.0f / 60, 1e-5);
  const std::string shown = g.player().TextFPS->text;
  EXPECT_TRUE(shown == "59" || shown == "60") << shown;
}

// The label follows real frame time, so an advert on screen (time scale 0) neither
// freezes it nor drives it to infinity.
TEST(PlayerController, FrameRateLabelKeepsShowingRealFramesWhilePaused) {
  Game g;
  g.Start();
  g.engine().time.timeScale = 0;
  g.game.Frames(1000);
  const std::string shown = g.player().TextFPS->text;
  EXPECT_TRUE(shown == "59" || shown == "60") << shown;
}

TEST(PlayerController, FrameRateLabelNeverOverflowsOnFramesOfNoTime) {
  Game g;
  g.Start();
  for (int i = 0; i < 5000; ++i) {
    g.engine().Frame(0);
    if (i % 500 == 499) {
      const std::string shown = g.player().TextFPS->text;
      ASSERT_TRUE(IsDecimalInteger(shown)) << "after " << i + 1 << " frames: " << shown;
    }
  }
  EXPECT_GT(g.player().GetSmoothFrameTime(), 0);
}

TEST(PlayerController, GameEventsReachSubscribersInOrderAndNobodyIsFine) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  p.OverHeating();  // no subscriber: nothing happens

  std::vector<std::string> seen;
  p.SubscribeGameEvent([&](TypeEvent e, const std::string& v) {
    seen.push_back("a" + std::to_string(static_cast<int>(e)) + v);
  });
  const SubscriptionId b = p.SubscribeGameEvent([&](TypeEvent e, const std::string& v) {
    seen.push_back("b" + std::to_string(static_cast<int>(e)) + v);
  });
  p.OverHeating();
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2"}));

  p.UnsubscribeGameEvent(b);
  seen.clear();
  p.OverHeating();
  EXPECT_EQ(seen, (std::vector<std::string>{"a2"}));
}

TEST(PlayerController, BankFillsWithIncomeEveryFrameButMoneyDoesNot) {
  Game g;
  g.Start();
  g.engine().log.Clear();
  PlayerController& p = g.player();
  p.BankCapacity = 1e6f;
  p.IncomeMoney = 6;
  const float money = p.Money;
  g.game.Frames(60);
  EXPECT_NEAR(p.BankMoney, 6, 0.01);
  EXPECT_EQ(p.Money, money);
  EXPECT_FALSE(g.engine().log.ContainsDebug("DeltaTime = ")) << "frames use their own delta quietly";
}
