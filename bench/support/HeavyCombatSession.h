// HeavyCombatSession: the game scene driven at 60 frames a second with steady taps, the
// save whose fight is the heaviest the game draws, and a late-game save of a player far
// into the game: shared by the native benchmarks and the frame timing that runs both
// natively and as WebAssembly.
#pragma once

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "scene/GameScene.h"

struct BenchSession {
  ManualClock clock{63900000000000.0};
  Engine engine;
  GameSceneParts parts;
  double tapCredit = 0;
  // Taps reach the cannon's tap handler straight, as a finger on the cannon would, also
  // while a panel covers it on the screen (a fight drawn under the open upgrade table).
  bool tapsPastPanels = false;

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
      if (tapsPastPanels) {
        parts.cannon->OnCannonTap();
        continue;
      }
      const Vector3 at = parts.camera->WorldToScreenPoint(engine.screen, parts.cannon->transform().position());
      engine.QueuePointer({PointerPhase::Press, at.x, at.y});
      engine.QueuePointer({PointerPhase::Release, at.x, at.y});
    }
    clock.AdvanceSeconds(1.0 / 60);
    engine.Frame(1.0f / 60);
  }
  // A tap on the middle of a UI element as the last layout placed it, and a frame for it.
  bool TapElement(const char* name) {
    GameObject* o = engine.scene().Find(name);
    const RectTransform* rt = o ? RectTransform::Of(*o) : nullptr;
    if (!rt || !rt->placed()) return false;
    const float x = rt->screenRect().centerX(), y = rt->screenRect().centerY();
    engine.QueuePointer({PointerPhase::Press, x, y});
    engine.QueuePointer({PointerPhase::Release, x, y});
    Frame(0);
    return true;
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

// A player far into the game: level 5000, the nine stats that make a fight at `statLevel`,
// multi-shot and every mini-cannon owned (the four bought ones and the advert perk's).
inline void LateGameSave(Prefs& p, int statLevel = 1000) {
  p.SetInt("Lvl", 5000);
  p.SetFloat("Money", 1e30f);
  for (const char* k : {"Урон", "Скорость кулеров", "Макс. температура", "Жаропрочность", "Атака минипушек",
                        "Скорость минипушек", "Процент крита", "Сила крита", "Дополнительные ядра"})
    p.SetInt(k, statLevel);
  for (const char* k : {"Минипушка", "Минипушка (+10% к урону)", "Минипушка (+20% к урону)", "Минипушка (+40% к урону)"})
    p.SetInt(k, 1);
  p.SetInt("ADS Mini-gun", 1);
  p.SetInt("Multi shot", 1);
}
