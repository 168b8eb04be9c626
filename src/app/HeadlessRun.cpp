#include "app/HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/DataDirectory.h"
#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/FloatText.h"
#include "core/PlayerController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SystemLanguage.h"
#include "platform/desktop/SqlitePrefs.h"
#include "scene/GameScene.h"
#include "shop/Inventory.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

std::string Summary(const GameSceneParts& parts) {
  const PlayerController& pc = *parts.controller;
  return "level=" + std::to_string(pc.Lvl) + " enemy=" + std::to_string(parts.enemy ? parts.enemy->Lvl : 0) +
         " money=" + ShortestFloatText(pc.Money) + " income=" + ShortestFloatText(pc.IncomeMoney) +
         " bank=" + ShortestFloatText(pc.BankMoney) + " crystals=" + std::to_string(pc.Emerald) +
         " adscoin=" + std::to_string(pc.AdsCoin) +
         " temperature=" + ShortestFloatText(parts.cannon ? parts.cannon->CurrentTemperature : 0.0f);
}

}  // namespace

HeadlessResult RunHeadless(const HeadlessOptions& options) {
  std::unique_ptr<SqlitePrefs> prefs = DataDirectory::OpenPrefs(options.dataDir);
  if (!prefs) return {2, ""};

  ManualClock clock(options.nowMillis ? *options.nowMillis : SystemClock().NowMillis());
  Engine engine(clock, *prefs, options.seed);
  engine.application.systemLanguage = options.language.empty() ? DetectSystemLanguage() : options.language;
  engine.screen.Resize(720, 1280);

  GameSceneParts parts = BuildGameScene(engine);
  if (options.narrate) {
    parts.controller->SubscribeGameEvent([&engine](TypeEvent e, const std::string& value) {
      const double t = engine.time.time;
      if (e == TypeEvent::FirstNewLvl) std::printf("%7.1fs  the player reached level %s\n", t, value.c_str());
      if (e == TypeEvent::OverHeating) std::printf("%7.1fs  the cannon overheated\n", t);
    });
  }
  engine.scene().Load();

  const auto frames = static_cast<long long>(std::llround(options.seconds * 60.0));
  double tapCredit = 0;
  long long nextReport = 600;
  for (long long i = 0; i < frames; ++i) {
    tapCredit += options.tapsPerSecond * kFrameSeconds * engine.time.timeScale;
    while (tapCredit >= 1) {
      tapCredit -= 1;
      if (parts.cannon && parts.camera) {
        const Vector3 at = parts.camera->WorldToScreenPoint(engine.screen, parts.cannon->transform().position());
        engine.QueuePointer({PointerPhase::Press, at.x, at.y});
        engine.QueuePointer({PointerPhase::Release, at.x, at.y});
      }
    }
    clock.AdvanceSeconds(kFrameSeconds);
    engine.Frame(kFrameSeconds);
    if (options.narrate && i + 1 == nextReport) {
      nextReport += 600;
      std::printf("%7.1fs  %s\n", engine.time.time, Summary(parts).c_str());
    }
  }
  parts.controller->GameSave();
  return {0, Summary(parts)};
}
