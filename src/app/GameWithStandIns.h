// GameWithStandIns: the real game scene with its SDK stand-ins (adverts, purchases, remote
// configuration), built on a store and a device clock the caller chooses. Headless play,
// the window and the simulated players all start the game through it, so they play the
// same game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdk/AdMediationStandIn.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "scene/EnemyVisuals.h"
#include "scene/GameScene.h"

class AnalyticsLog;
class Clock;
class Engine;
class Prefs;
class PurchaseStandIn;

struct GameWithStandInsSettings {
  std::uint64_t seed = 1;
  std::string language = "en";  // "ru" or "en"
  std::string version;           // the application's version, as analytics and the settings panel show it
  bool developerMode = false;    // the testers' labels on screen (`--dev`)
  AdAvailability ads = AdAvailability::Always();
  std::string adAppKey = GameSceneSettings{}.adAppKey;
  // The remote configuration as the service would serve it; nothing: a download that failed.
  std::optional<RemoteConfigValues> remoteValues = RemoteConfigValues{};
  double remoteConfigDelay = 1;  // real seconds until it is ready
  std::string purchasesFile;     // the purchase stand-in's ownership file (may not exist)
  bool noAdsOwned = false;       // the store already holds the no-ads product
  EnemyVisualKind enemyVisual = EnemyVisualKind::Dragon;
  // Windows over the game that tell a player about the save (a restore, a save that fails);
  // a run nobody watches reports otherwise, and must not have its taps caught by them.
  bool saveNotices = false;
  int width = 720, height = 1280;  // the screen, in pixels
  std::optional<Rect> safeArea;    // in the screen's pixels; nothing: the whole screen
  Log::Sink logSink;               // where the game's log lines go; none: nowhere
  // Where every SDK call is logged; none: not logged. It must be created before the game.
  AnalyticsLog* analytics = nullptr;
  // Problems worth a line on stderr (a purchases file that cannot be used); the game goes on.
  std::function<void(const std::string&)> warn;
};

class GameWithStandIns {
 public:
  // Builds the engine, the stand-ins and the scene; the scene is not loaded yet, so the
  // caller may subscribe to its parts first.
  GameWithStandIns(Clock& deviceClock, Prefs& prefs, const GameWithStandInsSettings& settings);
  ~GameWithStandIns();
  GameWithStandIns(const GameWithStandIns&) = delete;
  GameWithStandIns& operator=(const GameWithStandIns&) = delete;

  void Load();

  Engine& engine() { return *engine_; }
  AdMediationStandIn& ads() { return *ads_; }
  PurchaseStandIn& purchases() { return *purchases_; }
  const GameSceneParts& parts() const { return parts_; }

  // A tap on the cannon where the camera shows it, through the engine's pointer input, as a
  // finger would; it reaches the game at the next frame.
  void TapCannon();
  // A press on the collect button of the "while you were away" window when it is open, as
  // a player would answer it before tapping on; false when it is not there.
  bool CollectWelcomeBack();

 private:
  std::unique_ptr<Engine> engine_;
  AdMediationStandIn* ads_ = nullptr;  // owned by the engine
  std::unique_ptr<RemoteConfigStandIn> remoteConfig_;
  std::unique_ptr<PurchaseStandIn> purchases_;
  GameSceneParts parts_;
  std::uint64_t savesLogged_ = 0;  // the store's saves the analytics log has kept step with
};
