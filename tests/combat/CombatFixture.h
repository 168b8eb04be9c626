// CombatFixture: a small battlefield for the combat tests. A player controller that
// never wakes (its stats are records the fixture owns and sets), a UI root with a spy,
// an enemy with a collider at (10, 0) and a projectile template to clone.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyScript.h"
#include "combat/ProjectileScript.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"
#include "support/EngineFixture.h"
#include "support/UIRequestSpy.h"
#include "ui/GameUIScript.h"

// The stat records sit in a base listed before the engine, so they outlive the scene and
// every hook a component still holds on them while it is torn down.
struct CombatStatRecords {
  std::vector<std::unique_ptr<OneStat>> stats_;
};

class CombatFixture : public ::testing::Test, protected CombatStatRecords, public EngineFixture {
 protected:
  CombatFixture() {
    // Inactive, so its own creation and start steps (stat table, load) never run and
    // the stats below stay the ones each test sets.
    GameObject& playerObject = scene().CreateObject("Player");
    playerObject.SetActive(false);
    player = &playerObject.AddComponent<PlayerController>();
    player->bNoAds = 1;  // kills must not open interstitials here
    for (OneStat* PlayerController::*field : kStatFields) player->*field = &NewStat();

    ui = &scene().CreateObject("UI").AddComponent<GameUIScript>();
    uiRequests.ListenTo(*ui);
    engine.time.maximumDeltaTime = 100;
  }

  // A stat whose value is `value` at every level, unless the test sets a value function.
  OneStat& NewStat(float value = 0) {
    stats_.push_back(std::make_unique<OneStat>(
        "stat", [value](int) { return value; }, 1, ""));
    return *stats_.back();
  }
  void Set(OneStat* PlayerController::*field, float value) { (player->*field)->Value = value; }

  AdsCoinShop& perks() { return *player->AdsPerks; }

  // The enemy, created before anything that aims at it.
  EnemyScript& MakeEnemy(const Vector3& at = {10, 0, 0}, float radius = 1) {
    GameObject& o = scene().CreateObject("Enemy");
    o.transform().SetLocalPosition(at);
    Collider& c = o.AddComponent<Collider>();
    c.radius = radius;
    return o.AddComponent<EnemyScript>();
  }

  // A projectile template named `name`, with a small moving collider.
  ProjectileScript& MakeProjectileTemplate(const std::string& name = "Projectile") {
    GameObject& t = scene().CreateTemplate(name);
    Collider& c = t.AddComponent<Collider>();
    c.radius = 0.1f;
    c.isMoving = true;
    return t.AddComponent<ProjectileScript>();
  }

  // A live projectile cloned from a template at `at`.
  ProjectileScript& Spawn(ProjectileScript& templ, const Vector3& at = {}) { return scene().Instantiate(templ, at); }

  int CountObjects(const std::string& name) {
    int n = 0;
    for (GameObject* o : scene().Objects())
      if (o->name == name) ++n;
    return n;
  }

  std::vector<const UIRequest*> Requests(const std::string& operation) const { return uiRequests.Of(operation); }

  PlayerController* player = nullptr;
  GameUIScript* ui = nullptr;
  UIRequestSpy uiRequests;

 private:
  static constexpr OneStat* PlayerController::*kStatFields[] = {
      &PlayerController::Damage,
      &PlayerController::CoolerSpeed,
      &PlayerController::MaxTemperature,
      &PlayerController::ChanceCold,
      &PlayerController::StrenghtCold,
      &PlayerController::KoefBlockTemperature,
      &PlayerController::MultiplierMoney,
      &PlayerController::MaxBank,
      &PlayerController::ChanceAced,
      &PlayerController::ChanceCritical,
      &PlayerController::Critical,
      &PlayerController::ChanceUnGum,
      &PlayerController::TimeOrbEffects,
      &PlayerController::MultiplierShrapnel,
      &PlayerController::ChanceShiner,
      &PlayerController::StrenghtNitro,
      &PlayerController::SpeedRecoveryNitro,
      &PlayerController::ChanceUnMiss,
      &PlayerController::StrenghtAced,
      &PlayerController::VolumeNitro,
      &PlayerController::StrenghtShiner,
      &PlayerController::MiniCannon_One,
      &PlayerController::MiniCannon_Two,
      &PlayerController::MiniCannon_Three,
      &PlayerController::MiniCannon_Four,
      &PlayerController::AttackMiniCannon,
      &PlayerController::AttackSpeedMiniCannon,
      &PlayerController::CliticalMiniCannon,
  };
};
