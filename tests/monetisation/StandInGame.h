// The whole game scene with the working ad-mediation stand-in in place of the engine's
// silent one, and helpers to count what the game reported.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "monetisation/PurshaseSource.h"
#include "platform/Scene.h"
#include "platform/sdk/AdMediationStandIn.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/PurchaseStandIn.h"
#include "support/GameFixture.h"

class StandInGame {
 public:
  StandInGame(ManualClock& clock, Prefs& prefs, AdStandInSettings adSettings = {}, std::uint64_t seed = 7)
      : game(clock, prefs, "en", seed) {
    auto owned = std::make_unique<AdMediationStandIn>(game.engine(), adSettings);
    ads = owned.get();
    // The scene is loaded but has not started: the controller subscribes to the SDK in
    // its start step, on the first frame, so the SDK may still be replaced here.
    game.engine().SetAds(std::move(owned));
  }

  Engine& engine() { return game.engine(); }
  PlayerController& player() { return game.player(); }
  PurshaseSource& purchases() { return *engine().scene().FindObjectOfType<PurshaseSource>(); }
  // As the host scene does when it is given a framework; the framework must go first.
  void Connect(PurchaseStandIn& framework) { framework.Initialize(purchases()); }

  std::size_t AppMetrics(const std::string& name) { return engine().appMetrics().record.Count(name); }
  std::size_t Design(const std::string& name) {
    std::size_t n = 0;
    for (const SdkCall& c : engine().gameAnalytics().record.calls()) n += c.kind == "design" && c.name == name;
    return n;
  }

  GameSession game;
  AdMediationStandIn* ads = nullptr;
};
