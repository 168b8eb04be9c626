// GameWithStandIns: the engine, the stand-ins and the scene wired in the order the game needs
// (the advert service before the scene, whose controller subscribes to it at its start).
#include "app/GameWithStandIns.h"

#include "kit/KitWorldRunner.h"
#include "monetisation/ProductCatalogue.h"
#include "platform/Engine.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/PurchaseStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayer.h"
#include "ui/WelcomeBackScript.h"

GameWithStandIns::GameWithStandIns(Clock& deviceClock, Prefs& prefs, const GameWithStandInsSettings& settings) {
  // Drops empty messages, so the results of fileProblem() can be passed on without a check. It
  // holds a reference to `settings` and is used only inside this constructor.
  auto warn = [&settings](const std::string& message) {
    if (settings.warn && !message.empty()) settings.warn(message);
  };
  engine_ = std::make_unique<Engine>(deviceClock, prefs, settings.seed);
  Engine& engine = *engine_;
  engine.application.systemLanguage = settings.language;
  engine.application.version = settings.version;
  engine.application.developerMode = settings.developerMode;
  if (settings.logSink) engine.log.SetSink(settings.logSink);
  engine.SetScreen(settings.width, settings.height,
                   settings.safeArea.value_or(Rect{0, 0, static_cast<float>(settings.width),
                                                   static_cast<float>(settings.height)}));
  // These two records belong to the engine and can be attached at once; the kit's records are
  // attached further down, after BuildGameScene has returned the kit that holds them.
  if (settings.analytics) {
    settings.analytics->Attach(engine.gameAnalytics().record, "gameAnalytics");
    settings.analytics->Attach(engine.appMetrics().record, "appMetrics");
  }

  // The fields are filled by position, so the default countdown is spelled out just to reach the
  // seed, which is the same one the engine got.
  auto adsOwned = std::make_unique<AdMediationStandIn>(
      engine, AdStandInSettings{settings.ads, AdStandInSettings{}.countdownSeconds, settings.seed});
  // The plain pointer is taken before the move empties `adsOwned`; it stays good only while the
  // engine keeps this service.
  ads_ = adsOwned.get();
  engine.SetAds(std::move(adsOwned));  // before the scene: the controller subscribes at its start
  remoteConfig_ = std::make_unique<RemoteConfigStandIn>(engine, settings.remoteValues, settings.remoteConfigDelay);
  purchases_ = std::make_unique<PurchaseStandIn>(engine, settings.purchasesFile, GameProductCatalogue());
  warn(purchases_->fileProblem());
  // Ownership is granted before the scene is built, and only when asked for; a grant that fails is
  // reported and the game still starts.
  if (settings.noAdsOwned && !purchases_->GrantOwnership("noads")) warn(purchases_->fileProblem());

  GameSceneSettings sceneSettings;
  sceneSettings.adAppKey = settings.adAppKey;
  sceneSettings.purchases = purchases_.get();
  sceneSettings.enemyVisual = settings.enemyVisual;
  sceneSettings.saveNotices = settings.saveNotices;
  parts_ = BuildGameScene(engine, sceneSettings);
  if (settings.analytics) {
    AnalyticsLog* log = settings.analytics;
    // Saves counted before this point are the baseline, not news. With a count of 4 here, a frame
    // that ends at 5 reports true and the next one, still at 5, false; two saves within one frame
    // give a single true.
    for (const NamedCallRecord& r : parts_.kit->sdks().Records()) log->Attach(*r.record, r.kind);
    // The log keeps step with the save (the autosave's every few seconds of play).
    savesLogged_ = prefs.saves();
    // The handler keeps `this`, the log and the store by address, so the log and the store must
    // outlive the frames the engine runs.
    engine.OnAfterFrame.Subscribe([this, log, &prefs] {
      log->FrameEnded(prefs.saves() != savesLogged_);
      savesLogged_ = prefs.saves();
    });
  }
}

GameWithStandIns::~GameWithStandIns() = default;

void GameWithStandIns::Load() { engine_->scene().Load(); }

bool GameWithStandIns::CollectWelcomeBack() {
  const WelcomeBackScript* welcome = engine_->scene().FindObjectOfType<WelcomeBackScript>();
  Button* collect = welcome ? welcome->CollectButton() : nullptr;
  if (!collect || !collect->isActiveAndEnabled() || !collect->IsInteractable()) return false;
  // The layout is brought up to date first, since the button's screen rectangle is read right
  // below, outside a frame.
  LayoutUI(*engine_);
  const RectTransform* rt = RectTransform::Of(collect->gameObject());
  if (!rt || !rt->placed()) return false;
  const Rect& r = rt->screenRect();
  // True means that the press and release are queued, not that the reward is in: RunHeadlessPlay
  // drops that frame's taps and then runs the frame.
  engine_->QueuePointer({PointerPhase::Press, r.centerX(), r.centerY()});
  engine_->QueuePointer({PointerPhase::Release, r.centerX(), r.centerY()});
  return true;
}

void GameWithStandIns::TapCannon() {
  float x = 0, y = 0;
  // Without a screen point nothing is queued, yet RunHeadlessPlay still counts the tap as made, so
  // it shows up among the blocked ones.
  if (!CannonScreenPoint(*engine_, parts_, x, y)) return;
  engine_->QueuePointer({PointerPhase::Press, x, y});
  engine_->QueuePointer({PointerPhase::Release, x, y});
}
