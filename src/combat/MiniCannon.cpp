// The mini-cannon's cadence and shots.
#include "combat/MiniCannon.h"

#include "combat/ProjectileScript.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"

namespace {
float StatValue(const OneStat* stat) { return stat ? stat->Value : 0.0f; }
}  // namespace

void MiniCannon::Awake() {
  PC = PlayerController::MyPlayer;
  if (!CannonAnimation) CannonAnimation = gameObject().GetComponent<Animation>();
}

void MiniCannon::Start() {
  PC = PlayerController::MyPlayer;
  // Hidden until its stat or perk is owned; the controller shows it then.
  gameObject().SetActive(false);
}

void MiniCannon::Update() {
  RemainingCooldown -= engine().time.deltaTime;
  const float rate = StatValue(PC ? PC->AttackSpeedMiniCannon : nullptr);
  // Without a rate there is no cadence to keep; the cooldown waits for one.
  if (!(rate > 0)) return;
  // A long frame fires every shot it covers, so the rate holds over time.
  while (RemainingCooldown < 0) {
    RemainingCooldown += 1 / rate;
    Fire();
    PlayAnimation();
  }
}

float MiniCannon::GetBaseDamage() const {
  if (!PC) return 0;
  return StatValue(PC->AttackMiniCannon) + PC->AdsPerks->UnlimBoosterMiniCannonDamage->GetTotalValue();
}

bool MiniCannon::TestCriticalShoot() {
  return engine().random.Range(0, 100) < StatValue(PC ? PC->CliticalMiniCannon : nullptr);
}

void MiniCannon::Fire() {
  if (!ProjectileSimple || !PC) return;
  const Vector3 muzzle = BulletEmmiter ? BulletEmmiter->transform().position() : transform().position();
  ProjectileScript& projectile = scene().Instantiate(*ProjectileSimple, muzzle);
  projectile.Damage =
      static_cast<double>(GetBaseDamage() * AmplifyDamageModifier * PC->Inv->GetMiniCannonDamageMultiplier());
  projectile.SetRandomNormalSpeed();
  if (TestCriticalShoot()) {
    projectile.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    projectile.bIsCritical = true;
    projectile.Damage = projectile.Damage * StatValue(PC->Critical);
  }
}

void MiniCannon::PlayAnimation() {
  if (!CannonAnimation) return;
  CannonAnimation->Stop();
  CannonAnimation->Play();
}
