// VisualsFixture: an enemy with its sizer, letters and a recording UI root, on a 720 x 1280
// screen, dressed by AddEnemyVisual as the game dresses it. There is no player controller,
// so the enemy's stats are the bare level formulas and debris stays at the scene root.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnemyScript.h"
#include "combat/ProjectileScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "scene/EnemyVisuals.h"
#include "support/EngineFixture.h"
#include "support/UIRequestSpy.h"
#include "ui/GameUIScript.h"
#include "ui/layout/RelativeSizer.h"

class VisualsFixture : public ::testing::Test, public EngineFixture {
 protected:
  VisualsFixture() {
    engine.time.maximumDeltaTime = 100;
    engine.screen.Resize(720, 1280);
    GameObject& cam = scene().CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    engine.SetMainCamera(camera);
    ui = &scene().CreateObject("GameUI").AddComponent<GameUIScript>();
    uiRequests.ListenTo(*ui);
    ui->CanvasFrontRef = &scene().CreateObject("CanvasFront");

    GameObject& o = scene().CreateObject("Enemy");
    auto& box = o.AddComponent<SpriteRenderer>();
    box.size = {1, 1, 0};
    auto& sizer = o.AddComponent<RelativeSizer>();
    sizer.RelWidth = 0.5f;
    sizer.RelHeight = 0.3f;
    sizer.RelPosition = {0.7f, 0.55f};
    enemy = &o.AddComponent<EnemyScript>();
    for (GameObject** letter : {&enemy->LetterLeft, &enemy->LetterRight}) {
      *letter = &scene().CreateObject("Letter", &o.transform());
      (*letter)->AddComponent<TextMesh>();
    }
    shot = &scene().CreateTemplate("Projectile").AddComponent<ProjectileScript>();
  }

  // Builds the visual, loads the scene and runs the start steps without time passing.
  void Build(EnemyVisualKind kind) {
    AddEnemyVisual(engine, *enemy, kind);
    scene().Load();
    Frames(1, 0);
  }

  void AtLevel(int level) {
    enemy->Lvl = level;
    enemy->Restart(level);
  }
  void SetHpShare(double share) { enemy->HitPoints = enemy->MaxHitPoints * share; }

  // A real hit through the enemy, as a projectile's contact makes it.
  void HitWith(double damage, bool critical = false, const Vector3& at = {-50, 0, 0}) {
    ProjectileScript& p = scene().Instantiate(*shot, at);
    p.Damage = damage;
    p.bIsCritical = critical;
    enemy->ModifyStats.ChanceGum = 0;  // the shell must not bounce the test's shot
    ASSERT_TRUE(enemy->TryHit(p));
    scene().Destroy(p.gameObject());
  }

  int CountObjects(const std::string& name) const {
    int n = 0;
    for (GameObject* o : const_cast<VisualsFixture*>(this)->scene().Objects())
      if (o->name == name) ++n;
    return n;
  }

  std::vector<const UIRequest*> Requests(const std::string& operation) const { return uiRequests.Of(operation); }

  Camera* camera = nullptr;
  GameUIScript* ui = nullptr;
  UIRequestSpy uiRequests;
  EnemyScript* enemy = nullptr;
  ProjectileScript* shot = nullptr;
};
