// The entity route: events go to the providers their providerName lists (or to all),
// a failing provider stops only itself, and every event entity is gone in the frame it
// was routed, so nothing is reported twice.
#include "kit/analytics/RedesignedAnalyticsSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/World.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/KitSdks.h"
#include "support/EngineFixture.h"

namespace {

// Event entities are placed straight in a world and routed by LateUpdate, and the results are read
// from the log and the SDK records. For each entity the system picks providers by providerName,
// writes a debug line starting with this text for every send that succeeds, and removes the entity
// in the same pass. Routed() turns those lines back into provider keys, so that order and repeats
// can be compared. The world has to be woken first, since that is when the default providers are
// registered.
constexpr const char* kLine = "[AnalyticsSystem] Provider: ";

// A provider that notes event names in a vector it does not own, which must stay alive while
// events are routed to it. A failing one throws before it notes anything, so a name in the vector
// means a completed send.
class Recording final : public kit::IAnalyticsProvider {
 public:
  explicit Recording(std::vector<std::string>* out, bool fail = false) : out_(out), fail_(fail) {}
  void SendEvent(const kit::AnalyticsEventComponent& c) override {
    if (fail_) throw std::runtime_error("service down");
    out_->push_back(c.eventName);
  }

 private:
  std::vector<std::string>* out_;
  bool fail_;
};

class KitRoutingTest : public testing::Test {
 protected:
  void SetUp() override {
    world.Awake();  // registers the three providers
    // The start-up system is not part of this world, so the social network is initialised by hand.
    sdks.social.Init();
  }
  ecs::Entity Event(const std::string& providers, const std::string& name = "Ev") {
    kit::AnalyticsEventComponent c;
    c.providerName = providers;
    c.eventName = name;
    const ecs::Entity e = world.CreateEntity();
    world.Add<kit::AnalyticsEventComponent>(e, c);
    return e;
  }
  // The provider keys of the log lines written, in order.
  std::vector<std::string> Routed() const {
    std::vector<std::string> keys;
    for (const std::string& l : f.engine.log.DebugLines())
      if (l.rfind(kLine, 0) == 0) {
        const std::string rest = l.substr(std::string(kLine).size());
        // The key runs up to the first space: "AppMetrics Ev" gives "AppMetrics".
        keys.push_back(rest.substr(0, rest.find(' ')));
      }
    return keys;
  }

  EngineFixture f;
  KitSdks sdks;
  ecs::World world;
  // Built from f, sdks and world, so it has to stay declared after them.
  kit::RedesignedAnalyticsSystem& routing =
      world.AddSystem<kit::RedesignedAnalyticsSystem>(f.engine.log, f.engine.appMetrics(), sdks.social, f.engine.gameAnalytics());
};

}  // namespace

TEST_F(KitRoutingTest, RoutesByProviderNames) {
  struct Case {
    const char* providerName;
    std::vector<std::string> keys;
  };
  // An empty or blank list means all providers, in the order they were registered. Anything else
  // is split at ';' and served in the order written: an unknown piece is passed over without
  // stopping the rest, a repeated one is served twice, and letter case counts. ";" is not an empty
  // list but two empty pieces, which match no provider.
  const Case cases[] = {
      {"", {"AppMetrics", "SocialNetwork", "GameAnalytics"}},
      {" \t", {"AppMetrics", "SocialNetwork", "GameAnalytics"}},
      {"GameAnalytics;AppMetrics", {"GameAnalytics", "AppMetrics"}},
      {"SocialNetwork", {"SocialNetwork"}},
      {"AppMetrics;Nobody;GameAnalytics", {"AppMetrics", "GameAnalytics"}},
      {"appmetrics", {}},
      {"AppMetrics; GameAnalytics", {"AppMetrics"}},  // pieces match exactly, blanks included
      {"AppMetrics;AppMetrics", {"AppMetrics", "AppMetrics"}},
      {";", {}},
  };
  for (const Case& c : cases) {
    f.engine.log.Clear();
    Event(c.providerName);
    world.LateUpdate(0);
    EXPECT_EQ(Routed(), c.keys) << '"' << c.providerName << '"';
  }
  f.engine.log.Clear();
  Event("AppMetrics");
  world.LateUpdate(0);
  ASSERT_EQ(f.engine.log.DebugLines().size(), 1u);
  EXPECT_EQ(f.engine.log.DebugLines()[0], "[AnalyticsSystem] Provider: AppMetrics Ev");
}

TEST_F(KitRoutingTest, EveryEventEntityIsGoneInTheFrameItWasRouted) {
  std::vector<ecs::Entity> es;
  // Events 1 and 3 go to all providers, while 0, 2 and 4 name one that does not exist. Game
  // analytics therefore gets 2 calls, yet all five entities must go, including those nobody
  // received.
  for (int i = 0; i < 5; ++i) es.push_back(Event(i % 2 ? "" : "Nobody", "E" + std::to_string(i)));
  world.LateUpdate(0);
  for (ecs::Entity e : es) EXPECT_FALSE(world.IsAlive(e));
  EXPECT_TRUE(routing.events->IsEmpty());
  const std::size_t sent = f.engine.gameAnalytics().record.total();
  EXPECT_EQ(sent, 2u);
  world.LateUpdate(0);
  EXPECT_EQ(f.engine.gameAnalytics().record.total(), sent);  // nothing reported twice
}

TEST_F(KitRoutingTest, AFailingProviderStopsOnlyItself) {
  std::vector<std::string> heard;
  // The failing provider goes first and a working one last, so a throw that ended the pass would
  // silence every provider behind it.
  routing.providers.insert(routing.providers.begin(), {"Broken", std::make_unique<Recording>(&heard, true)});
  routing.providers.emplace_back("Last", std::make_unique<Recording>(&heard));
  Event("");
  Event("Broken;Last", "Second");
  world.LateUpdate(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"Ev", "Second"}));
  // "Broken" is missing because its sends never completed. The first four keys belong to "Ev", the
  // final "Last" to "Second".
  EXPECT_EQ(Routed(), (std::vector<std::string>{"AppMetrics", "SocialNetwork", "GameAnalytics", "Last", "Last"}));
  ASSERT_EQ(f.engine.log.ExceptionLines().size(), 2u);
  EXPECT_EQ(f.engine.log.ExceptionLines()[0], "[AnalyticsSystem] Provider: Broken skipped Ev: service down");
  EXPECT_EQ(world.EntityCount(), 0u);
}

TEST_F(KitRoutingTest, AnUnreadableReceiptIsSkippedWithOneLineByEachProviderThatReadsIt) {
  kit::AnalyticsEventComponent c;
  c.eventName = "Purchase";
  c.revenueProductId = "noads";
  c.revenueValue = 2.99;
  c.revenueCurrency = "USD";
  c.revenueTransactionId = "GPA.7";
  // Cut off after the colon, so it cannot be parsed. No provider is named, so all three are handed
  // the event.
  c.revenueReceipt = "{\"Payload\":";
  world.Add<kit::AnalyticsEventComponent>(world.CreateEntity(), c);
  world.LateUpdate(0);
  EXPECT_EQ(f.engine.log.ExceptionLines().size(), 2u);  // app metrics and game stats
  EXPECT_EQ(Routed(), std::vector<std::string>{"SocialNetwork"});
  EXPECT_EQ(sdks.social.record.Count(""), 1u);  // the purchase, through the transaction id
  // A provider that cannot read the receipt sends no part of the event, not even its plain name.
  EXPECT_TRUE(f.engine.appMetrics().record.calls().empty());
  EXPECT_TRUE(f.engine.gameAnalytics().record.calls().empty());
  EXPECT_EQ(world.EntityCount(), 0u);
}

TEST_F(KitRoutingTest, EventsMadeWhileRoutingGoOutNextFrame) {
  class Echo final : public kit::IAnalyticsProvider {
   public:
    explicit Echo(ecs::World& w) : w_(&w) {}
    void SendEvent(const kit::AnalyticsEventComponent& c) override {
      // Only the original name is answered. Without this check each follow-up would create another
      // one and the world would never empty.
      if (c.eventName != "Ev") return;
      kit::AnalyticsEventComponent next;
      next.providerName = "Echo";
      next.eventName = "Follow-up";
      w_->Add<kit::AnalyticsEventComponent>(w_->CreateEntity(), next);  // may move the storage
    }

   private:
    ecs::World* w_;
  };
  routing.providers.emplace_back("Echo", std::make_unique<Echo>(world));
  // Each of the twenty events adds an entity during the pass, so the component storage grows while
  // it is being worked through.
  for (int i = 0; i < 20; ++i) Event("Echo;GameAnalytics");
  world.LateUpdate(0);
  EXPECT_EQ(f.engine.gameAnalytics().record.total(), 20u);
  // The twenty originals are gone and their twenty follow-ups remain: a pass removes only the
  // events it routed, so none is lost before being sent.
  EXPECT_EQ(world.EntityCount(), 20u);
  world.LateUpdate(0);
  EXPECT_EQ(world.EntityCount(), 0u);
  EXPECT_EQ(f.engine.log.CountDebug("Provider: Echo Follow-up"), 20u);
}
