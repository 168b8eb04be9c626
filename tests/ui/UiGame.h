// The whole game scene with its user interface, on a manual clock, driven the way a
// player drives it: presses and releases at the centre of what is drawn on screen.
// Optionally with the working advert and purchase stand-ins and their on-screen overlay
// and store sheet, as a front end with a screen builds it.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetisation/ProductCatalogue.h"
#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdk/AdMediationStandIn.h"
#include "platform/sdk/PurchaseStandIn.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "scene/GameScene.h"
#include "scene/SceneUi.h"
#include "scene/StandInUi.h"
#include "support/UIRequestSpy.h"
#include "ui/GameUIScript.h"
#include "ui/UIPlayerScript.h"

struct UiScreen {
  int width = 720;
  int height = 1280;
  Rect safeArea{0, 0, 720, 1280};
};

class UiGame {
 public:
  explicit UiGame(UiScreen screen = {}, std::string language = "ru", bool standInScreens = false,
                  EnemyVisualKind visual = EnemyVisualKind::Dragon,
                  const std::function<void(MemoryPrefs&)>& saved = {})
      : clock_(DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0})), engine_(clock_, prefs_, 7) {
    if (saved) saved(prefs_);  // what an earlier session left in the store
    engine_.resources.SetRoot(OVERHEAT_SOURCE_DIR "/assets");
    engine_.application.systemLanguage = std::move(language);
    engine_.screen.width = screen.width;
    engine_.screen.height = screen.height;
    engine_.screen.safeArea = screen.safeArea;
    GameSceneSettings settings;
    settings.enemyVisual = visual;
    if (standInScreens) {
      auto ads = std::make_unique<AdMediationStandIn>(engine_);
      ads_ = ads.get();
      engine_.SetAds(std::move(ads));
      purchases_ = std::make_unique<PurchaseStandIn>(engine_, "", GameProductCatalogue());
      settings.purchases = purchases_.get();
    }
    parts_ = BuildGameScene(engine_, settings);
    uiRequests_.ListenTo(*parts_.ui);
    if (standInScreens) standInUi_ = InstallStandInUi(engine_, *ads_, purchases_.get());
    // The host scene may already build its UI; only a bare scene gets it here.
    if (!engine_.scene().Find("CanvasMain")) {
      SceneUi ui{engine_, *parts_.ui, *parts_.controller, *parts_.cannon, *parts_.enemy};
      BuildGameSceneUi(ui);
    }
    PinClosedCrystalShop();
    engine_.scene().Load();
    Frames(2);
  }

  Engine& engine() { return engine_; }
  MemoryPrefs& prefs() { return prefs_; }
  Scene& scene() { return engine_.scene(); }
  PlayerController& player() { return *parts_.controller; }
  CannonScript& cannon() { return *parts_.cannon; }
  EnemyScript& enemy() { return *parts_.enemy; }
  GameUIScript& ui() { return *parts_.ui; }
  // What the UI root was asked to do since the scene was built.
  UIRequestSpy& uiRequests() { return uiRequests_; }
  const GameSceneParts& parts() const { return parts_; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.AdvanceSeconds(1.0 / 60);
      engine_.Frame(1.0f / 60);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // The first active object with that name, laid out for the current screen.
  RectTransform* Element(const std::string& name) {
    LayoutUI(engine_);
    GameObject* o = scene().Find(name);
    return o ? RectTransform::Of(*o) : nullptr;
  }
  int CountActive(const std::string& name) {
    int n = 0;
    for (GameObject* o : scene().Objects())
      if (o->name == name && o->activeInHierarchy() && !o->IsDestroyed()) ++n;
    return n;
  }

  // A press and a release at a pixel, delivered at the next frame.
  void TapAt(float x, float y) {
    engine_.QueuePointer({PointerPhase::Press, x, y});
    engine_.QueuePointer({PointerPhase::Release, x, y});
    Frames(1);
  }
  // Taps the centre of the named element; false when there is no such active element.
  bool Tap(const std::string& name) {
    RectTransform* rt = Element(name);
    if (!rt) return false;
    TapAt(rt->screenRect().centerX(), rt->screenRect().centerY());
    return true;
  }
  // A press and a release on the cannon, where the screen shows it.
  void TapCannon();
  // Kills enemies of `level` (the player's level too, so each kill raises it) with a
  // cannon that kills at a shot that gets through, until `done` holds (at most 60 tries).
  void KillAt(int level, const std::function<bool()>& done);
  // The HUD brings the gift star once its timer has run out and a video is ready; true
  // when it came.
  bool WaitForStar();

  // The topmost element that takes presses at a pixel, or "" for the world.
  std::string TopAt(float x, float y) {
    std::vector<RectTransform*> hits = UIRaycast(engine_, x, y);
    return hits.empty() ? std::string() : hits.front()->gameObject().name;
  }

 private:
  // The crystal shop is closed by moving its pivot far off, which moves a panel only
  // when its anchors pin it to a point; a panel stretched over the screen stays where it
  // is and would cover the HUD. Until the shop's layout pins it, pin it here.
  void PinClosedCrystalShop() {
    GameObject* shop = parts_.ui->UIShopEmerald;
    RectTransform* rt = shop ? RectTransform::Of(*shop) : nullptr;
    if (!rt || rt->anchorMin() == rt->anchorMax()) return;
    rt->SetAnchor({0.5f, 0.5f});
    rt->SetSizeDelta({1080, 1920});
    rt->SetAnchoredPosition({});
  }

  ManualClock clock_;
  MemoryPrefs prefs_;
  Engine engine_;

 protected:
  // As the window's front end keeps them: the purchase stand-in and then the screens go
  // before the engine and its scene.
  std::unique_ptr<PurchaseStandIn> purchases_;
  std::unique_ptr<StandInUi> standInUi_;
  AdMediationStandIn* ads_ = nullptr;  // owned by the engine

 private:
  GameSceneParts parts_;
  UIRequestSpy uiRequests_;
};

inline void UiGame::TapCannon() {
  const Vector3 at = parts_.camera->WorldToScreenPoint(engine_.screen, cannon().transform().position());
  TapAt(at.x, at.y);
}

inline void UiGame::KillAt(int level, const std::function<bool()>& done) {
  player().Damage->SetLvl(40);
  player().Lvl = level;
  enemy().Lvl = level;
  enemy().Restart(level);
  for (int i = 0; i < 60 && !done(); ++i) {
    enemy().HitPoints = std::min(enemy().HitPoints, 0.01);
    TapCannon();
    Seconds(0.4);
  }
}

inline bool UiGame::WaitForStar() {
  scene().FindObjectOfType<UIPlayerScript>()->RemainingTimeToStarAds = 0;
  for (int i = 0; i < 100 && !scene().Find("ButtonStarAds"); ++i) Frames(6);
  return scene().Find("ButtonStarAds") != nullptr;
}
