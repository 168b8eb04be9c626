// Firing, heating, passive cooling, overheating and nitro of the main cannon.
#include "combat/CannonScript.h"

#include <algorithm>

#include "combat/EnemyScript.h"
#include "combat/ProjectileScript.h"
#include "combat/TemperatureText.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "core/Saturating.h"
#include "localisation/Translator.h"
#include "formulas/Formulas.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"
#include "ui/GameUIScript.h"

using FormulasSpace::Formulas;

namespace {
// Extra cores end by chance; the bound only keeps one volley finite with absurd stored
// levels, far beyond any mean a real level reaches.
constexpr int kMaxExtraCoresPerVolley = 1000;

// A missing stat counts as 0, so without a player the chances and strengths read through here come
// to nothing and no caller has to check the stat itself.
float StatValue(const OneStat* stat) { return stat ? stat->Value : 0.0f; }
}  // namespace

// The controller's catch-up cools the cannon before our start step, so the player is
// taken here already.
void CannonScript::Awake() {
  // References that are already set are kept; only empty ones are looked up on this object, and
  // the users of both still check for null.
  My = PlayerController::MyPlayer;
  if (!CannonAnimation) CannonAnimation = gameObject().GetComponent<Animation>();
  if (!CannonSound) CannonSound = gameObject().GetComponent<AudioSource>();
}

// Taken again, since the player may have been set only after Awake ran.
void CannonScript::Start() { My = PlayerController::MyPlayer; }

void CannonScript::Update() {
  // Zero stands for "this frame's time" in both calls; any other value advances by that many
  // seconds.
  TemperatureUpdate(0);
  NitroUpdate(0);
  ElapsedTimeFromLastFire += engine().time.deltaTime;
}

void CannonScript::OnMouseDown() { OnCannonTap(); }

// Cools towards 20 degrees and no further, at half speed while overheated. At 50 degrees with a
// speed of 4, half a second takes off 2 and leaves 48, or 49 during overheating.
void CannonScript::TemperatureUpdate(float DeltaTime) {
  if (DeltaTime == 0) DeltaTime = engine().time.deltaTime;
  OverheatingTime -= DeltaTime;
  // Also runs on every step without overheating, which puts the time back to 0 so that it does not
  // run further and further below.
  if (OverheatingTime <= 0) EndOverHeating();
  const float T = CurrentTemperature;
  float cooling = 0;
  // The cooling speed is only defined above the threshold, so it is asked only there.
  if (T > 20) cooling = DeltaTime * (GetTemperatureSpeed() * (OverheatingTime > 0 ? 0.5f : 1.0f));
  // The two limits work together. At 21 degrees a cooling of 3 is cut to 1, which ends at exactly
  // 20; at 5 degrees the first limit gives -15 and the second lifts it to 0, so a cannon below 20
  // is not warmed.
  cooling = std::min(cooling, T - 20);
  cooling = std::max(cooling, 0.0f);
  CurrentTemperature = T - cooling;
}

float CannonScript::GetTemperatureSpeed() const {
  if (!My) return 0;
  // The cooler stat scales only the curve, while the inventory multiplier scales the perk's boost
  // too: curve 2, stat 3, boost 1 and multiplier 2 give (2 * 3 + 1) * 2 = 14 degrees a second.
  return (Formulas::FuncBaseDecreaseTempPerSec(CurrentTemperature) * StatValue(My->CoolerSpeed) +
          My->AdsPerks->GetBoostCooler()) *
         My->Inv->GetCoolerMultiplier();
}

void CannonScript::NitroUpdate(float DeltaTime) {
  if (!My) return;
  if (DeltaTime == 0) DeltaTime = engine().time.deltaTime;
  CurrentNitro += DeltaTime * StatValue(My->SpeedRecoveryNitro);
  const float volume = StatValue(My->VolumeNitro);
  if (CurrentNitro > volume) CurrentNitro = volume;
}

// Burns 40 units a second, or what is left, and a full 40 units cool by the strength stat. Half a
// second with 100 units and strength 10 burns 20 and cools by 5. Returns whether any nitro
// remains.
bool CannonScript::UseNitro(float DeltaTime) {
  const float used = std::min(DeltaTime * 40, CurrentNitro);
  CurrentNitro -= used;
  float change = used * StatValue(My ? My->StrenghtNitro : nullptr) / -40.0f;
  // Stops at -273: from -270 a change of -5 becomes -3. The cap at 0 keeps this limit from turning
  // into warming.
  if (CurrentTemperature + change < -273) change = std::min(-273 - CurrentTemperature, 0.0f);
  CurrentTemperature += change;
  return CurrentNitro > 0;
}

// Stops at 0 degrees, unlike nitro, and returns the change really applied: 10 degrees with -25
// returns -10, and a cannon already at -5 returns 0.
float CannonScript::ForceCooling(float DeltaTemperature) {
  if (CurrentTemperature + DeltaTemperature < 0) DeltaTemperature = std::min(-CurrentTemperature, 0.0f);
  CurrentTemperature += DeltaTemperature;
  return DeltaTemperature;
}

void CannonScript::OnCannonTap() {
  // Counted before the overheating check, so taps that fire nothing count as well.
  ++TapsTaken;
  if (OverheatingTime > 0) return;
  PlayAnimation();
  Fire();
}

void CannonScript::PlayAnimation() {
  if (!CannonAnimation) return;
  CannonAnimation->Stop();
  CannonAnimation->Play();
}

// The limit is checked before the shot, so one shot may carry the temperature past the maximum;
// the next tap then starts the overheating instead of firing.
void CannonScript::Fire() {
  if (!My) return;
  if (CurrentTemperature >= My->GetMaxTemperature()) {
    OverHeating();
    return;
  }
  if (TestTripleFileShoot()) {
    // Slow motion for 0.08 s of game time, which is 0.8 s of real time at this scale.
    engine().time.timeScale = 0.1f;
    Invoke("NormalTime", 0.08f, [this] { NormalTime(); });
    // Each of the five volleys makes its own rolls for critical, effects and shrapnel.
    for (int i = 0; i < 5; ++i) Shoot();
    if (GameUIScript* ui = GameUIScript::Instance)
      ui->CreateFlyOffText(transform().position() + Vector3(2, 1, 0), Translator::Translate("Мега выстрел!!!"), Color(1, 0, 0, 1), 100, 1, 34);
  } else {
    Shoot();
  }
  // One shot's heat, also after five volleys, from the stat damage alone.
  CurrentTemperature += Formulas::FuncAddTemperaturePerShoot(GetBaseDamage()) / My->GetHeatResistance();
}

void CannonScript::NormalTime() { engine().time.timeScale = 1; }

void CannonScript::OverHeating() {
  if (CannonSound) CannonSound->Play();
  // While this time runs, OnCannonTap fires nothing and passive cooling is halved;
  // TemperatureUpdate counts it down.
  OverheatingTime = 6;
  if (My) My->OverHeating();
  if (Smoke) Smoke->Play();
}

void CannonScript::EndOverHeating() {
  if (Smoke) Smoke->Stop();
  OverheatingTime = 0;
}

float CannonScript::GetBaseDamage() const { return StatValue(My ? My->Damage : nullptr); }

float CannonScript::GetFinalDamage() const {
  if (!My) return GetBaseDamage();
  // The perk's boost is added before the inventory multiplies: base 10, boost 5 and multiplier 2
  // give 30.
  return (GetBaseDamage() + My->AdsPerks->GetBoostDamage()) * My->Inv->GetMainDamageMultiplier();
}

// The chance is in percent. A stat of 5 with a bonus of 10 hits at 15, while a stat of 0 stays at
// 0 whatever the bonus.
bool CannonScript::TestEffectChance(float Chance) {
  // The perk's bonus raises an effect the player has, never unlocks one.
  if (Chance > 0 && My) Chance += My->AdsPerks->BoosterPercentEffects->GetTotalValue();
  return engine().random.Range(0, 100) < Chance;
}

bool CannonScript::TestCriticalShoot() { return TestEffectChance(StatValue(My ? My->ChanceCritical : nullptr)); }
bool CannonScript::TestColdShoot() { return TestEffectChance(StatValue(My ? My->ChanceCold : nullptr)); }
bool CannonScript::TestAcedShoot() { return TestEffectChance(StatValue(My ? My->ChanceAced : nullptr)); }
bool CannonScript::TestUnGumShoot() { return TestEffectChance(StatValue(My ? My->ChanceUnGum : nullptr)); }
bool CannonScript::TestShinerShoot() { return TestEffectChance(StatValue(My ? My->ChanceShiner : nullptr)); }

// Rolls on the perk's own value, without the effect bonus that TestEffectChance adds.
bool CannonScript::TestAdsProjectileShoot() {
  const float chance = My ? My->AdsPerks->AdsProjectilePerk->GetTotalValue() : 0.0f;
  return engine().random.Range(0, 100) < chance;
}

bool CannonScript::TestTripleFileShoot() {
  const float chance = My ? My->AdsPerks->TripleFirePerk->GetTotalValue() : 0.0f;
  return engine().random.Range(0, 100) < chance;
}

bool CannonScript::TestBulletMiss() {
  const EnemyScript* enemy = scene().FindObjectOfType<EnemyScript>();
  const float miss = enemy ? enemy->ModifyStats.ChanceMiss : 0.0f;
  // The player's stat is taken off the enemy's: 30 against 10 misses in 20 percent of rolls. Zero
  // or less, as with no enemy in the scene, does not miss.
  return engine().random.Range(0, 100) < miss - StatValue(My ? My->ChanceUnMiss : nullptr);
}

// Returns null for a missing template, so callers check before they set flags. The miss is rolled
// anew for each projectile.
ProjectileScript* CannonScript::CreateProjectileWithObject(ProjectileScript* Template) {
  if (!Template) return nullptr;
  const Vector3 muzzle = BulletEmmiter ? BulletEmmiter->transform().position() : transform().position();
  ProjectileScript& projectile = scene().Instantiate(*Template, muzzle);
  projectile.transform().SetLocalEulerAngles({});
  SetProjectileParams(projectile);
  return &projectile;
}

void CannonScript::SetProjectileParams(ProjectileScript& Projectile) {
  Projectile.Damage = static_cast<double>(GetFinalDamage());
  Projectile.SetRandomNormalSpeed();
  // Must follow SetRandomNormalSpeed, since the miss speed takes the place of the normal one.
  if (TestBulletMiss()) Projectile.SetMissSpeed();
}

// One volley: a critical or a simple core, then a separate roll for each effect, then shrapnel.
// Several effects can hit in the same volley, each with a core of its own.
void CannonScript::Shoot() {
  ElapsedTimeFromLastFire = 0;

  if (TestCriticalShoot()) {
    if (ProjectileScript* p = CreateProjectileWithObject(ProjectileCritical)) {
      p->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
      p->bIsCritical = true;
      p->Damage = static_cast<double>(GetFinalDamage() * StatValue(My ? My->Critical : nullptr));
    }
  } else {
    CreateProjectileWithObject(ProjectileSimple);
  }

  if (TestColdShoot()) {
    if (ProjectileScript* p = CreateProjectileWithObject(ProjectileCold)) {
      p->SetSlowSpeed();
      p->bIsCold = true;
    }
    const float strength = StatValue(My ? My->StrenghtCold : nullptr);
    // Takes off no more than brings the cannon to 0: at 5 degrees a strength of 8 removes 5, and
    // below 0 nothing is removed.
    CurrentTemperature -= std::max(std::min(CurrentTemperature, strength), 0.0f);
    // The label shows the full strength, also when less was taken off.
    if (GameUIScript* ui = GameUIScript::Instance)
      ui->CreateFlyOffText(transform().position() + Vector3(1.2f, 0, 0), TemperatureText(-strength), Color(0, 0, 1, 1),
                           100, 1, 34);
  }

  if (TestAcedShoot())
    if (ProjectileScript* p = CreateProjectileWithObject(ProjectileAced)) p->bIsAced = true;

  if (TestUnGumShoot()) {
    if (ProjectileScript* p = CreateProjectileWithObject(ProjectileUnGum)) {
      p->bIsUngum = true;
      // A core that rolled a miss keeps its miss speed; otherwise this would send it back on
      // course.
      if (!p->IsMissed()) p->SetSpeedWithY(9.5f);
    }
  }

  if (TestShinerShoot())
    if (ProjectileScript* p = CreateProjectileWithObject(ProjectileShiner)) p->bIsShiner = true;

  if (TestAdsProjectileShoot() && My) {
    My->AdsCoin = SaturatingAdd(My->AdsCoin, 1);
    if (GameUIScript* ui = GameUIScript::Instance)
      ui->SpawnResourceInUI(ui->AdsCoinForSpawn, ui->TargetForAdsCoin, transform().position(), 1, 0.6f);
  }

  for (int cores = 0; cores < kMaxExtraCoresPerVolley; ++cores) {
    const float v = StatValue(My ? My->MultiplierShrapnel : nullptr);
    // Going on with chance v / (v + 1) gives v extra cores on average: v = 3 goes on at 0.75 and
    // averages 3, while v = 0 stops at the first roll. The negated comparison also stops when the
    // fraction is not a number.
    if (!(engine().random.Range(0, 1) < v / (v + 1))) break;
    if (ProjectileScript* p = CreateProjectileWithObject(ProjectileShrapnel)) {
      p->Damage = static_cast<double>(GetFinalDamage() * 0.6f);
      p->bIsShrapnel = true;
    }
  }
}
