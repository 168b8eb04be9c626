// The whole game scene as a front end with a screen builds it: the working advert and
// purchase stand-ins with their on-screen overlay and store sheet, driven the way a player
// drives it, with presses and releases at the centre of what is drawn.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/CannonScript.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/Camera.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdk/AdMediationStandIn.h"
#include "platform/sdk/PurchaseStandIn.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "scene/AdOverlayUi.h"
#include "scene/GameScene.h"
#include "scene/StandInUi.h"
#include "scene/StoreSheetUi.h"

struct StandInScreen {
  int width = 720;
  int height = 1280;
  Rect safeArea{0, 0, 720, 1280};
};

class StandInUiGame {
 public:
  explicit StandInUiGame(std::string language = "en", StandInScreen screen = {})
      : clock_(DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0})), engine_(clock_, prefs_, 7) {
    Translator::ResetForTests();
    engine_.resources.SetRoot(OVERHEAT_SOURCE_DIR "/assets");
    engine_.application.systemLanguage = std::move(language);
    engine_.screen.width = screen.width;
    engine_.screen.height = screen.height;
    engine_.screen.safeArea = screen.safeArea;
    auto ads = std::make_unique<AdMediationStandIn>(engine_);
    ads_ = ads.get();
    engine_.SetAds(std::move(ads));
    purchases_ = std::make_unique<PurchaseStandIn>(engine_, "");
    GameSceneSettings settings;
    settings.purchases = purchases_.get();
    parts_ = BuildGameScene(engine_, settings);
    ui_ = InstallStandInUi(engine_, *ads_, purchases_.get());
    engine_.scene().Load();
    Frames(2);
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  PlayerController& player() { return *parts_.controller; }
  const GameSceneParts& parts() const { return parts_; }
  AdMediationStandIn& ads() { return *ads_; }
  PurchaseStandIn& purchases() { return *purchases_; }
  AdOverlayUi& overlay() { return *ui_->overlay(); }
  StoreSheetUi& sheet() { return *ui_->sheet(); }
  std::unique_ptr<StandInUi>& standInUi() { return ui_; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.AdvanceSeconds(1.0 / 60);
      engine_.Frame(1.0f / 60);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

  // The first active object with that name, laid out for the current screen.
  RectTransform* Element(const std::string& name) {
    LayoutUI(engine_);
    GameObject* o = scene().Find(name);
    return o ? RectTransform::Of(*o) : nullptr;
  }
  TextLabel* Label(const std::string& name) {
    RectTransform* rt = Element(name);
    return rt ? rt->parts().label : nullptr;
  }
  // The caption of a button built with one (its child "Text").
  std::string Caption(const std::string& button) {
    RectTransform* rt = Element(button);
    GameObject* text = rt ? rt->gameObject().FindDescendant("Text") : nullptr;
    TextLabel* label = text ? text->GetComponent<TextLabel>() : nullptr;
    return label ? label->text : "<no caption>";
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
  // The topmost element that takes presses at a pixel, or "" for the world.
  std::string TopAt(float x, float y) {
    std::vector<RectTransform*> hits = UIRaycast(engine_, x, y);
    return hits.empty() ? std::string() : hits.front()->gameObject().name;
  }
  // The layer of the topmost element that takes presses at a pixel, or "" for the world.
  std::string LayerAt(float x, float y) {
    std::vector<RectTransform*> hits = UIRaycast(engine_, x, y);
    return hits.empty() ? std::string() : hits.front()->layer()->gameObject().name;
  }
  // The shown labels under an active object whose text is wider or taller than their
  // rectangle, as "name: text".
  std::vector<std::string> TextsThatDoNotFit(const std::string& root) {
    std::vector<std::string> out;
    LayoutUI(engine_);
    GameObject* o = scene().Find(root);
    if (!o) return {"no active " + root};
    std::vector<TextLabel*> labels;
    o->GetComponentsInChildren<TextLabel>(labels);
    for (TextLabel* label : labels) {
      RectTransform* rt = RectTransform::Of(label->gameObject());
      if (!rt || !rt->placed() || label->text.empty()) continue;
      label->UpdateLayout(rt->rect().width);
      if (label->preferredWidth() > rt->rect().width + 0.5f || label->preferredHeight() > rt->rect().height + 0.5f)
        out.push_back(label->gameObject().name + ": " + label->text);
    }
    return out;
  }
  // Where the cannon is drawn, in screen pixels.
  Vector3 CannonOnScreen() {
    return parts_.camera->WorldToScreenPoint(engine_.screen, parts_.cannon->transform().position());
  }

 private:
  ManualClock clock_;
  MemoryPrefs prefs_;
  Engine engine_;
  // As the window's front end keeps them: the purchase stand-in and then the screens go
  // before the engine and its scene.
  std::unique_ptr<PurchaseStandIn> purchases_;
  std::unique_ptr<StandInUi> ui_;
  AdMediationStandIn* ads_ = nullptr;
  GameSceneParts parts_;
};
