// HeavyCombatSession: the game scene driven at 60 frames a second with steady taps, and
// the late-game save whose frames are the heaviest the game draws: shared by the native
// benchmarks and the frame timing that runs both natively and as WebAssembly.
#pragma once

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "scene/GameScene.h"

struct BenchSession {
  ManualClock clock{63900000000000.0};
  Engine engine;
  GameSceneParts parts;
  double tapCredit = 0;

  explicit BenchSession(Prefs& prefs) : engine(clock, prefs, 3) {
    engine.screen.Resize(720, 1280);
    parts = BuildGameScene(engine);
    engine.scene().Load();
    engine.Frame(0);
  }
  void Frame(double tapsPerSecond) {
    tapCredit += tapsPerSecond / 60.0 * engine.time.timeScale;
    while (tapCredit >= 1) {
      tapCredit -= 1;
      const Vector3 at = parts.camera->WorldToScreenPoint(engine.screen, parts.cannon->transform().position());
      engine.QueuePointer({PointerPhase::Press, at.x, at.y});
      engine.QueuePointer({PointerPhase::Release, at.x, at.y});
    }
    clock.AdvanceSeconds(1.0 / 60);
    engine.Frame(1.0f / 60);
  }
};

// A late-game save: every mini-cannon firing fast, multi-shot and extra cores owned, and
// an enemy whose shell bounces almost everything, so shots live their full 4 seconds.
inline void HeavySave(Prefs& p) {
  p.SetInt("Lvl", 30);
  for (const char* k : {"Минипушка", "Минипушка (+10% к урону)", "Минипушка (+20% к урону)", "Минипушка (+40% к урону)"})
    p.SetInt(k, 1);
  p.SetInt("ADS Mini-gun", 1);
  p.SetInt("Multi shot", 1);
  p.SetInt("Скорость минипушек", 200);
  p.SetInt("Дополнительные ядра", 60);
  p.SetInt("Макс. температура", 400);
  p.SetInt("Жаропрочность", 400);
  p.SetInt("Урон", 40);
}

// The heavy fight: the enemy at level 30 and the air already full of projectiles.
inline void FillTheAir(BenchSession& s) {
  while (s.parts.enemy->Lvl < 30) s.parts.enemy->NextLvl();
  for (int i = 0; i < 60 * 6; ++i) s.Frame(10);
}
