// The ad-mediation stand-in on its own: the availability text, the application key, loads
// with their delay and fill, the order of the events, the overlay's countdown in real time
// and when its close button works.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdMediationStandIn.h"
#include "support/EngineFixture.h"

namespace {

// Every row is parsed, written back with ToString and parsed again, so the two must agree on both
// numbers. A part left out takes its default, fill 1 or delay 0: "delay=3" gives 1 and 3,
// "fill=0.5" gives 0.5 and 0.
TEST(AdAvailability, ReadsTheThreeFormsOfTheText) {
  const struct {
    const char* text;
    double fill;
    double delay;
    // The written form puts fill before delay whatever the input's order, drops spaces, and
    // shortens the extremes: fill 1 with delay 0 becomes "always", fill 0 with delay 0 becomes
    // "never".
    const char* written;
  } cases[] = {
      {"always", 1, 0, "always"},
      {"never", 0, 0, "never"},
      {"fill=0.7,delay=2", 0.7, 2, "fill=0.7,delay=2"},
      {"delay=2,fill=0.7", 0.7, 2, "fill=0.7,delay=2"},
      {" fill = 0.25 , delay = 0.5 ", 0.25, 0.5, "fill=0.25,delay=0.5"},
      {"fill=0.5", 0.5, 0, "fill=0.5,delay=0"},
      {"delay=3", 1, 3, "fill=1,delay=3"},
      {"fill=1,delay=0", 1, 0, "always"},
      {"fill=0", 0, 0, "never"},
      {"fill=.5,delay=3600", 0.5, 3600, "fill=0.5,delay=3600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto a = AdAvailability::Parse(c.text, &error);
    ASSERT_TRUE(a.has_value()) << error;
    // Compared exactly, so Parse must give the same double as the literal, for 0.7 as well as for
    // 0.5.
    EXPECT_EQ(a->fill, c.fill);
    EXPECT_EQ(a->delaySeconds, c.delay);
    EXPECT_EQ(a->ToString(), c.written);
    const auto again = AdAvailability::Parse(a->ToString());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->fill, a->fill);
    EXPECT_EQ(again->delaySeconds, a->delaySeconds);
  }
}

// Numbers are plain decimals: hexadecimal, exponents, nan and inf are refused. A delay of 3600
// passes in the test above and 3601 fails here. A semicolon does not separate settings, so
// "0.5;delay=2" is read whole as the fill's value, and a trailing comma leaves an empty part that
// is "not a setting".
TEST(AdAvailability, RefusesOtherTextSayingWhatIsWrong) {
  const struct {
    const char* text;
    // A fragment that the error must contain, so the rest of the message may be reworded freely.
    const char* says;
  } cases[] = {
      {"", "empty"},
      {"sometimes", "not a setting"},
      {"Always", "not a setting"},
      {"fill=1.5", "fill must be a number from 0 to 1"},
      {"fill=-0.1", "fill must be a number from 0 to 1"},
      {"fill=abc", "not \"abc\""},
      {"fill=", "fill must be"},
      {"fill=0x1", "fill must be"},
      {"fill=nan", "fill must be"},
      {"fill=1e-1", "fill must be"},
      {"fill=0.5.5", "fill must be"},
      {"delay=-1", "delay must be a number of seconds"},
      {"delay=inf", "delay must be"},
      {"delay=3601", "delay must be"},
      {"fill=0.5,fill=0.6", "fill is given twice"},
      {"delay=1,delay=1", "delay is given twice"},
      {"rate=0.5", "unknown setting \"rate\""},
      {"fill=0.5,", "not a setting"},
      {"fill=0.5;delay=2", "fill must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(AdAvailability::Parse(c.text, &error).has_value());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The length must be exactly eight and spaces are not trimmed, unlike in the availability text,
// where spaces around names and numbers are accepted.
TEST(AdMediationStandIn, AcceptsOnlyEightLowercaseHexadecimalCharacters) {
  const struct {
    const char* key;
    bool valid;
  } cases[] = {
      {"7e1fa02c", true},   {"00000000", true},  {"abcdef09", true}, {"7E1FA02C", false},  {"7e1fa02", false},
      {"7e1fa02c0", false}, {"7e1fa0zc", false}, {"", false},        {" 7e1fa02c", false}, {"7e1f a02", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AdMediationStandIn::IsValidAppKey(c.key), c.valid) << '"' << c.key << '"';
}

// A stand-in owned by a small engine, with every one of its fourteen events written down.
struct AdsFixture : EngineFixture {
  explicit AdsFixture(AdStandInSettings settings = {}) {
    auto owned = std::make_unique<AdMediationStandIn>(engine, settings);
    ads = owned.get();
    engine.SetAds(std::move(owned));
    // Makes a handler for events without arguments. The name is copied into the handler, because
    // the handler is called long after `note` has returned. Events that carry a value get their
    // own lambdas, which add it to the text.
    auto note = [this](const std::string& name) { return [this, name] { events.push_back(name); }; };
    ads->RewardedVideoAdOpenedEvent.Subscribe(note("opened"));
    ads->RewardedVideoAdClosedEvent.Subscribe(note("closed"));
    ads->RewardedVideoAvailabilityChangedEvent.Subscribe(
        [this](bool available) { events.push_back(available ? "available" : "unavailable"); });
    ads->RewardedVideoAdStartedEvent.Subscribe(note("started"));
    ads->RewardedVideoAdEndedEvent.Subscribe(note("ended"));
    ads->RewardedVideoAdRewardedEvent.Subscribe([this](const std::string& p) { events.push_back("rewarded:" + p); });
    ads->RewardedVideoAdShowFailedEvent.Subscribe(
        [this](const AdError& e) { events.push_back("show failed:" + std::to_string(e.code)); });
    ads->InterstitialAdReadyEvent.Subscribe(note("ready"));
    ads->InterstitialAdLoadFailedEvent.Subscribe(
        [this](const AdError& e) { events.push_back("load failed:" + std::to_string(e.code)); });
    ads->InterstitialAdShowSucceededEvent.Subscribe(note("show succeeded"));
    ads->InterstitialAdShowFailedEvent.Subscribe(
        [this](const AdError& e) { events.push_back("show failed:" + std::to_string(e.code)); });
    ads->InterstitialAdClickedEvent.Subscribe(note("clicked"));
    // Interstitials and rewarded videos share the texts "opened", "closed" and "show failed:", so
    // a test tells them apart by what it asked for and by the events around them.
    ads->InterstitialAdOpenedEvent.Subscribe(note("opened"));
    ads->InterstitialAdClosedEvent.Subscribe(note("closed"));
  }
  // Hands over the events noted so far and leaves the list empty, so the next expectation sees
  // just what came after this call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }

  AdMediationStandIn* ads = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(AdMediationStandIn, MalformedKeyIsRefusedWithALogLineAndNothingEverLoads) {
  AdsFixture f;
  f.ads->Init("7E1FA02C");
  EXPECT_FALSE(f.ads->initialised());
  EXPECT_TRUE(f.engine.log.ContainsDebug(
      "AdMediation: refused the application key \"7E1FA02C\": it must be 8 lowercase hexadecimal characters; "
      "adverts stay unavailable"));
  // 13 is the length of "AdMediation: ", so the refusal text opens with the same prefix as the log
  // line.
  EXPECT_EQ(f.ads->refusal().find("refused"), 13u);
  f.ads->LoadInterstitial();
  // Ten seconds at 60 frames a second: the load fails once with 508 and is not retried, and the
  // rewarded video raises no event at all.
  f.Frames(600);
  EXPECT_FALSE(f.ads->IsInterstitialReady());
  EXPECT_FALSE(f.ads->IsRewardedVideoAvailable());
  EXPECT_EQ(f.Take(), (Events{"load failed:508"}));
  f.ads->ShowInterstitial("Interstitial_EveryTime");
  f.ads->ShowRewardedVideo("");
  f.Frames(1);
  EXPECT_EQ(f.Take(), (Events{"show failed:508", "show failed:508"}));
  EXPECT_FALSE(f.ads->IsShowing());

  // A good key afterwards still starts it: the refusal is of that key, not for good.
  f.ads->Init("7e1fa02c");
  EXPECT_TRUE(f.ads->initialised());
  EXPECT_TRUE(f.ads->refusal().empty());
}

TEST(AdMediationStandIn, InterstitialEventsComeAtTheFrameBoundaryInTheSdkOrder) {
  AdsFixture f;
  f.ads->Init("7e1fa02c");
  f.ads->LoadInterstitial();
  EXPECT_FALSE(f.ads->IsInterstitialReady()) << "a load answers at the boundary, not inside the call";
  f.Frames(1);
  EXPECT_TRUE(f.ads->IsInterstitialReady());
  // "available" belongs to the rewarded video, which Init starts loading without being asked;
  // "ready" answers LoadInterstitial.
  EXPECT_EQ(f.Take(), (Events{"ready", "available"}));

  f.ads->ShowInterstitial("Interstitial_EveryTime");
  EXPECT_TRUE(f.Take().empty()) << "nothing is delivered inside the show request";
  EXPECT_TRUE(f.ads->IsShowing());
  EXPECT_FALSE(f.ads->IsInterstitialReady()) << "an advert is shown once";
  f.Frames(1);
  EXPECT_EQ(f.Take(), (Events{"opened", "show succeeded"}));
  HeadlessAdOverlay& overlay = f.ads->headlessOverlay();
  EXPECT_TRUE(overlay.visible);
  EXPECT_EQ(overlay.lastKind, AdKind::Interstitial);
  EXPECT_EQ(overlay.lastPlacement, "Interstitial_EveryTime");
  EXPECT_EQ(f.ads->interstitialsShown(), 1);

  // One frame short of the five seconds: 299 of 300 frames at 60 a second, counted from the frame
  // that opened the advert.
  f.Frames(299);
  EXPECT_TRUE(f.Take().empty());
  EXPECT_FALSE(overlay.closable);
  // The interstitial closes by itself on the headless overlay: no button is pressed here.
  f.Frames(1);  // five seconds on screen
  EXPECT_EQ(f.Take(), (Events{"closed"}));
  EXPECT_FALSE(overlay.visible);
  EXPECT_FALSE(f.ads->IsShowing());
  EXPECT_FALSE(f.ads->IsInterstitialReady()) << "the next one loads only when asked";

  for (const char* line :
       {"AdMediation: request Init(7e1fa02c)", "AdMediation: request LoadInterstitial",
        "AdMediation: request ShowInterstitial(Interstitial_EveryTime)", "AdMediation: event InterstitialAdOpenedEvent",
        "AdMediation: event InterstitialAdShowSucceededEvent", "AdMediation: event InterstitialAdClosedEvent"})
    EXPECT_TRUE(f.engine.log.ContainsDebug(line)) << line;
}

TEST(AdMediationStandIn, RewardedVideoWatchedToTheEndPaysAndOneLeftEarlyDoesNot) {
  const struct {
    const char* what;
    // 0 leaves right after the frame that opened the advert, so it is a different case from the
    // negative value.
    int leaveAfterFrames;  // < 0: watched to the end
    Events events;
    int rewards;
  } cases[] = {
      {"watched", -1, {"opened", "started", "unavailable", "ended", "rewarded:RewardedVideo_Bank", "closed"}, 1},
      {"left after two seconds", 120, {"opened", "started", "unavailable", "closed"}, 0},
      {"left at once", 0, {"opened", "started", "unavailable", "closed"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AdsFixture f;
    f.ads->Init("7e1fa02c");
    f.Frames(1);
    ASSERT_TRUE(f.ads->IsRewardedVideoAvailable()) << "a rewarded video loads by itself after Init";
    f.Take();
    f.ads->ShowRewardedVideo("RewardedVideo_Bank");
    EXPECT_FALSE(f.ads->IsRewardedVideoAvailable());
    // The opening frame, which also delivers "started" and "unavailable"; the frames to watch are
    // counted after it.
    f.Frames(1);
    if (c.leaveAfterFrames >= 0) {
      f.Frames(c.leaveAfterFrames);
      // Leaving is a request like the others: "closed" arrives with the next frame, without
      // "ended" or a reward before it.
      f.ads->LeaveEarly();
      f.Frames(1);
    } else {
      f.Frames(300);
    }
    EXPECT_EQ(f.Take(), c.events);
    EXPECT_EQ(f.ads->rewardsPaid(), c.rewards);
    EXPECT_FALSE(f.ads->IsShowing());
    // The replacement video needs one more frame after the close, so "available" does not appear
    // among the events taken above.
    f.Frames(1);
    EXPECT_TRUE(f.ads->IsRewardedVideoAvailable()) << "the next video loads after the close";
    EXPECT_EQ(f.Take(), (Events{"available"}));
  }
}

// A presenter that only shows what it is told: the test presses its buttons.
struct WatchingOverlay final : AdOverlayPresenter {
  void Show(AdKind, const std::string&, AdOverlayActions a) override {
    actions = std::move(a);
    visible = true;
  }
  void Update(float left, bool canClose) override {
    secondsLeft = left;
    closable = canClose;
    ++updates;
  }
  void Hide() override { visible = false; }
  AdOverlayActions actions;
  bool visible = false;
  bool closable = false;
  // Starts at -1, a value no countdown shows, so a missing Update cannot pass for a finished one.
  float secondsLeft = -1;
  int updates = 0;
};

TEST(AdMediationStandIn, CountsDownInRealTimeAndItsCloseButtonWorksOnlyAfterTheEnd) {
  AdsFixture f;
  WatchingOverlay overlay;
  f.ads->SetPresenter(&overlay);
  f.ads->Init("7e1fa02c");
  f.Frames(1);
  f.Take();
  f.ads->ShowRewardedVideo("");
  f.Frames(1);
  ASSERT_TRUE(overlay.visible);
  // The opening frame takes nothing off the countdown: the overlay is first told the full five
  // seconds.
  EXPECT_EQ(overlay.secondsLeft, 5);
  // The game pauses under an advert; the countdown does not.
  f.engine.time.timeScale = 0;
  // 150 frames are 2.5 seconds, which leaves 2.5 of the 5. The tolerance allows for rounding in
  // the summed frame times.
  f.Frames(150);
  EXPECT_NEAR(overlay.secondsLeft, 2.5, 1e-4);
  EXPECT_FALSE(overlay.closable);
  EXPECT_FALSE(overlay.actions.pressClose());
  EXPECT_FALSE(f.ads->PressClose());
  f.Frames(1);
  EXPECT_TRUE(overlay.visible) << "an early press changes nothing";

  // 150 + 1 + 149 makes 300 frames, exactly the five seconds.
  f.Frames(149);
  EXPECT_EQ(overlay.secondsLeft, 0);
  EXPECT_TRUE(overlay.closable);
  EXPECT_TRUE(overlay.visible) << "it waits for the close button";
  f.Frames(600);
  EXPECT_TRUE(overlay.visible);
  // "ended" comes when the countdown runs out, but the reward and the close wait for the button.
  EXPECT_EQ(f.Take(), (Events{"opened", "started", "unavailable", "ended"}));

  EXPECT_TRUE(overlay.actions.pressClose());
  EXPECT_TRUE(overlay.visible) << "the close is delivered at the boundary";
  f.Frames(1);
  EXPECT_FALSE(overlay.visible);
  // The placement was empty, so nothing follows the colon.
  EXPECT_EQ(f.Take(), (Events{"rewarded:", "closed"}));
  // The buttons of an advert that has gone do nothing to the next one.
  const AdOverlayActions stale = overlay.actions;
  f.Frames(1);
  f.ads->ShowRewardedVideo("");
  f.Frames(1);
  stale.leaveEarly();
  f.Frames(1);
  EXPECT_TRUE(overlay.visible);
}

TEST(AdMediationStandIn, AnAdvertOnScreenMovesToAnOverlaySetWhileItShows) {
  AdsFixture f;
  WatchingOverlay first, second;
  f.ads->SetPresenter(&first);
  f.ads->Init("7e1fa02c");
  f.Frames(1);
  f.ads->ShowRewardedVideo("");
  // One frame to open the advert and 300 to run the countdown out, so it is waiting for its close
  // button when the overlay changes.
  f.Frames(301);
  ASSERT_TRUE(first.closable);
  // The switch takes effect inside the call: the first overlay is hidden, and the second is shown
  // and told that the advert can be closed, with no frame in between.
  f.ads->SetPresenter(&second);
  EXPECT_FALSE(first.visible);
  EXPECT_TRUE(second.visible);
  EXPECT_TRUE(second.closable);
  EXPECT_TRUE(second.actions.pressClose());
  f.Frames(1);
  EXPECT_FALSE(second.visible);
  EXPECT_FALSE(f.ads->IsShowing());
}

TEST(AdMediationStandIn, LoadsAnswerAfterTheirDelayInRealSeconds) {
  AdStandInSettings settings;
  // Fill 1 and a delay of 2 seconds: loads succeed, but not before 120 frames have passed.
  settings.availability = {1, 2};
  AdsFixture f(settings);
  f.ads->Init("7e1fa02c");
  f.ads->LoadInterstitial();
  f.ads->LoadInterstitial();  // one load at a time
  f.engine.time.timeScale = 0;
  // One frame short of the two seconds. With the time scale at 0, a delay measured in game time
  // would not end at all.
  f.Frames(119);
  EXPECT_FALSE(f.ads->IsInterstitialReady());
  EXPECT_FALSE(f.ads->IsRewardedVideoAvailable());
  // Frame 121 goes one past the exact moment, so rounding in the summed time cannot matter.
  f.Frames(2);
  EXPECT_TRUE(f.ads->IsInterstitialReady());
  EXPECT_TRUE(f.ads->IsRewardedVideoAvailable());
  // A single "ready": the second LoadInterstitial was dropped with a log line, not queued.
  EXPECT_EQ(f.Take(), (Events{"ready", "available"}));
  EXPECT_TRUE(f.engine.log.ContainsDebug("AdMediation: an interstitial is already loading"));
}

TEST(AdMediationStandIn, NeverFillsAndShowsFailWhenNothingIsLoaded) {
  AdStandInSettings settings;
  settings.availability = AdAvailability::Never();
  AdsFixture f(settings);
  f.ads->Init("7e1fa02c");
  f.ads->LoadInterstitial();
  f.Frames(1200);
  EXPECT_FALSE(f.ads->IsInterstitialReady());
  EXPECT_FALSE(f.ads->IsRewardedVideoAvailable());
  // 509 is a load that was not filled. Twenty seconds bring one failure for the one load asked
  // for, and no event for the rewarded video, whose availability did not change.
  EXPECT_EQ(f.Take(), (Events{"load failed:509"}));
  f.ads->ShowInterstitial("Interstitial_EveryTime");
  f.ads->ShowRewardedVideo("RewardedVideo_Bank");
  EXPECT_FALSE(f.ads->IsShowing());
  f.Frames(1);
  EXPECT_EQ(f.Take(), (Events{"show failed:520", "show failed:520"}));
}

TEST(AdMediationStandIn, OneAdvertAtATime) {
  AdsFixture f;
  f.ads->Init("7e1fa02c");
  f.ads->LoadInterstitial();
  f.Frames(1);
  f.Take();
  f.ads->ShowRewardedVideo("");
  f.ads->ShowInterstitial("Interstitial_EveryTime");
  f.Frames(1);
  // The refusal comes first although it was asked for second, ahead of the opening of the video
  // that caused it.
  EXPECT_EQ(f.Take(), (Events{"show failed:521", "opened", "started", "unavailable"}));
  EXPECT_TRUE(f.ads->IsInterstitialReady()) << "the refused show leaves the loaded interstitial";
}

// Loads are drawn from the stand-in's own seeded numbers: the same seed fills the same
// loads, and the share of filled loads follows the fill rate.
TEST(AdMediationStandIn, FillIsASeededDraw) {
  auto fills = [](std::uint64_t seed) {
    AdStandInSettings settings;
    settings.availability = {0.7, 0};
    settings.seed = seed;
    AdsFixture f(settings);
    f.ads->Init("7e1fa02c");
    std::vector<bool> out;
    for (int i = 0; i < 400; ++i) {
      f.ads->LoadInterstitial();
      f.Frames(1);
      out.push_back(f.ads->IsInterstitialReady());
      // A filled advert has to be used up, or it would still be ready in the next round and count
      // as a fill that was not drawn. LeaveEarly is called both before and after the opening
      // frame, to clear the screen for the next load.
      if (f.ads->IsInterstitialReady()) {
        f.ads->ShowInterstitial("x");
        f.ads->LeaveEarly();
        f.Frames(1);
        f.ads->LeaveEarly();
        f.Frames(1);
      }
    }
    return out;
  };
  const std::vector<bool> a = fills(5), b = fills(5), c = fills(6);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  const auto filled = std::count(a.begin(), a.end(), true);
  // 400 loads at 0.7 should fill about 280. The standard deviation is about 9, so 40 either way is
  // a wide margin, and the fixed seed makes the count the same on repeated runs.
  EXPECT_GT(filled, 240);
  EXPECT_LT(filled, 320);
}

}  // namespace
