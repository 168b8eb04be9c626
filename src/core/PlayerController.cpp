// The controller's construction, start-up and per-frame bookkeeping.
#include "core/PlayerController.h"

#include <cmath>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/TextLabel.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"

PlayerController* PlayerController::MyPlayer = nullptr;

PlayerController::PlayerController() {
  SmoothFrameTime = 0.02f;
  bSoundOn = true;
  AdsQuestCapacity = 10;
  TimeToSave = 3;
  Inv = std::make_unique<Inventory>();
  AdsPerks = std::make_unique<AdsCoinShop>();
  // A later controller, a clone included, leaves MyPlayer alone while it is set.
  if (!MyPlayer) MyPlayer = this;
}

// A clone starts as a fresh controller with the scene's references and settings; the
// player state is never shared between two controllers.
PlayerController::PlayerController(const PlayerController& other) : PlayerController() {
  // The delegated constructor has already made a new Inventory and AdsCoinShop, so only scene
  // links and settings are copied here.
  executionOrder = other.executionOrder;
  MiniCannon1 = other.MiniCannon1;
  MiniCannon2 = other.MiniCannon2;
  MiniCannon3 = other.MiniCannon3;
  MiniCannon4 = other.MiniCannon4;
  MiniCannonFromAds = other.MiniCannonFromAds;
  HandCooler = other.HandCooler;
  DebugText = other.DebugText;
  InterstitialTimerText = other.InterstitialTimerText;
  TextFPS = other.TextFPS;
  AdsQuestCapacity = other.AdsQuestCapacity;
  AdAppKey = other.AdAppKey;
}

PlayerController::~PlayerController() {
  if (MyPlayer == this) MyPlayer = nullptr;
}

double PlayerController::CountMilliSecondsNow() const { return engine().clock().NowMillis(); }

void PlayerController::Awake() {
  Inv->Init();
  AdsPerks->Init();
}

void PlayerController::Start() {
  engine().time.targetFrameRate = 60;
  engine().ads().Init(AdAppKey);
  // Both sets of handlers are subscribed before the first LoadInterstitial, so its outcome finds
  // them in place.
  MediationRewardedVideoInit();
  MediationInterstitialInit();
  engine().ads().LoadInterstitial();
  InterstitialTimer = 90;
  OnGameEvent.Invoke(TypeEvent::StartGame, "");
  // The stats must exist before GameLoad, which restores their levels.
  BuildStatTable();
  SetDescription();
  GameLoad();
}

void PlayerController::OnDestroy() {
  for (auto& unsubscribe : adSubscriptions_) unsubscribe();
  adSubscriptions_.clear();
}

void PlayerController::Update() {
  const Time& time = engine().time;
  const float dt = time.deltaTime;

  // Smoothed on real frame time: with the game paused (time scale 0) the scaled time
  // would drive the average to 0 and the shown rate to infinity.
  SmoothFrameTime = SmoothFrameTime * 0.99f + time.unscaledDeltaTime * 0.01f;
  if (TextFPS) {
    const float fps = SmoothFrameTime > 0 ? 1.0f / SmoothFrameTime : 0.0f;
    // An average of 0.016 s shows as 62; the cap keeps the cast within the range of int.
    const int shown = fps >= 100000.0f ? 99999 : static_cast<int>(fps);
    TextFPS->text = std::to_string(shown);
  }

  // 0 stands for this frame's deltaTime; any other argument is a number of seconds to credit.
  UpdateIncomeMoney(0);
  UpdateMiniCannons();
  UpdateHandCooler();
  CheckTimeRefreshAds();
  CheckTimeQuestAds();
  CheckTutorialUpgrade();
  CheckTutorialAdsCoinShop();

  // A frame of half a second or longer does not shorten the countdown. dt is scaled time, so the
  // countdown also stands still while an advert holds the time scale at 0.
  if (dt < 0.5f) InterstitialTimer -= dt;
  if (InterstitialTimer <= 0) InterstitialTimer = 0;
  if (InterstitialTimerText) InterstitialTimerText->text = std::to_string(static_cast<int>(InterstitialTimer));

  // This runs on scaled time too, so no periodic save happens while the game is paused.
  TimeToSave -= dt;
  if (TimeToSave <= 0) {
    TimeToSave = 3;
    GameSave();
  }

  const double now = CountMilliSecondsNow();
  // A gap of more than 90 seconds between frames counts as an absence. LastUpdate moves on even at
  // time scale 0, so a pause during which frames keep running does not add up to one.
  if (time.timeScale > 0.1f && now - LastUpdate > 90000.0) UpdateManyTime();
  LastUpdate = now;
}
