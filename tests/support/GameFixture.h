// The whole game scene on a manual clock and a store the test owns, so a test can play,
// save, "restart the process" with the same store and travel in time.
#pragma once

#include <memory>
#include <string>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/PlayerController.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "scene/GameScene.h"
#include "support/UIRequestSpy.h"

// Idle play in frames of 0.3 s (the longest a frame counts whole), the wall clock moving
// with them, until the interstitial countdown has run out: the wait a player sits through,
// in a few hundred frames rather than thousands.
inline void WaitOutInterstitialCountdown(Engine& engine, ManualClock& clock, const PlayerController& player) {
  for (int i = 0; i < 400 && player.GetInterstitialTimer() > 0; ++i) {
    clock.AdvanceSeconds(0.3);
    engine.Frame(0.3f);
  }
}

class GameSession {
 public:
  GameSession(ManualClock& clock, Prefs& prefs, std::string language = "en", std::uint64_t seed = 7)
      : clock_(clock), engine_(clock, prefs, seed) {
    engine_.resources.SetRoot(OVERHEAT_SOURCE_DIR "/assets");
    engine_.application.systemLanguage = std::move(language);
    engine_.screen.Resize(720, 1280);
    parts_ = BuildGameScene(engine_);
    uiRequests_.ListenTo(*parts_.ui);
    engine_.scene().Load();
  }

  Engine& engine() { return engine_; }
  PlayerController& player() { return *parts_.controller; }
  CannonScript& cannon() { return *parts_.cannon; }
  EnemyScript& enemy() { return *parts_.enemy; }
  GameUIScript& ui() { return *parts_.ui; }
  const GameSceneParts& parts() const { return parts_; }
  // What the UI root was asked to do since the scene was built.
  UIRequestSpy& uiRequests() { return uiRequests_; }

  // Frames of 1/60 s, the wall clock moving with them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.AdvanceSeconds(1.0 / 60);
      engine_.Frame(1.0f / 60);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  void WaitOutInterstitialCountdown() { ::WaitOutInterstitialCountdown(engine_, clock_, player()); }

  // A tap on the cannon as a player makes it: a press and a release where it is drawn.
  void TapCannon() {
    const Vector3 at = parts_.camera->WorldToScreenPoint(engine_.screen, parts_.cannon->transform().position());
    engine_.QueuePointer({PointerPhase::Press, at.x, at.y});
    engine_.QueuePointer({PointerPhase::Release, at.x, at.y});
  }

  // Taps `perSecond` times a game second until `done` holds or `maxSeconds` pass.
  template <class Done>
  bool TapUntil(Done done, double maxSeconds, int perSecond = 5) {
    const int gap = 60 / perSecond;
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      if (done()) return true;
      if (frame % gap == 0) TapCannon();
      Frames(1);
    }
    return done();
  }

 private:
  ManualClock& clock_;
  Engine engine_;
  GameSceneParts parts_;
  UIRequestSpy uiRequests_;
};
