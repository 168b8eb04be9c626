// The enemy's level set-up, regeneration, timed effects, shell, damage and death.
#include "combat/EnemyScript.h"

#include <algorithm>
#include <initializer_list>

#include "analytics/AnalyticsSystem.h"
#include "combat/ProjectileScript.h"
#include "core/OneStat.h"
#include "core/OpponentTable.h"
#include "core/PlayerController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "shop/Inventory.h"
#include "ui/GameUIScript.h"
#include "ui/layout/RelativeSizer.h"
#include "ui/layout/ResizeNotifier.h"


// Restart loads a level's numbers into BaseStats, copies them to ModifyStats and refills the hit
// points; Update then regenerates, applies timed effects and grows the enemy in. Projectiles enter
// through TryHit, which starts effect timers and either bounces the shot or passes it to Hit. When
// the hit points run out, Death pays the player, tells its subscribers and restarts the same
// level. Modified values are computed from BaseStats, so repeated effects or upgrades do not
// compound.
EnemyScript::EnemyScript(const EnemyScript& other)
    : Behaviour<EnemyScript>(other),
      LetterLeft(other.LetterLeft),
      LetterRight(other.LetterRight),
      Visual(other.Visual),
      Lvl(other.Lvl),
      HitPoints(other.HitPoints),
      MaxHitPoints(other.MaxHitPoints),
      BaseStats(other.BaseStats),
      ModifyStats(other.ModifyStats),
      RemainingTimeAced(other.RemainingTimeAced),
      RemainingTimeUnGum(other.RemainingTimeUnGum),
      RemainingTimeShiner(other.RemainingTimeShiner),
      PC(other.PC),
      DefaultScale(other.DefaultScale),
      RemainingAnimationTime(other.RemainingAnimationTime) {}

// The controller's catch-up may restart us before our start step, so the player is
// taken here already.
void EnemyScript::Awake() { PC = PlayerController::MyPlayer; }

void EnemyScript::Start() {
  Lvl = 1;
  PC = PlayerController::MyPlayer;
  if (RelativeSizer* sizer = gameObject().GetComponent<RelativeSizer>(); sizer && sizer->CanvasRef)
    if ((resizeNotifier_ = sizer->CanvasRef->GetComponent<ResizeNotifier>()))
      resize_ = resizeNotifier_->Subscribe([this] { Refit(); });
  Restart(1);
}

void EnemyScript::OnDestroy() {
  DropIncomeHook();
  // The handler captures this object, so it must not outlive it; the notifier may already have
  // been destroyed.
  if (resizeNotifier_ && !resizeNotifier_->IsDestroyed()) resizeNotifier_->Unsubscribe(resize_);
  resizeNotifier_ = nullptr;
}

void EnemyScript::Refit() {
  RelativeSizer* sizer = gameObject().GetComponent<RelativeSizer>();
  if (!sizer) return;
  sizer->UpdateSize();
  // The sizer has just written the fitted size into the transform, so this is the full size. The
  // next call reapplies the grow-in, which would otherwise jump to its end.
  DefaultScale = transform().localScale();
  UpdateScaleWIthStart();
}

bool EnemyScript::IsCanGoOnPrevLvl() const { return Lvl > 1; }

void EnemyScript::PrevLvl() {
  if (Lvl > 1) {
    Lvl -= 1;
    Restart(Lvl);
  }
}

bool EnemyScript::IsCanGoOnNextLvl() const { return PC && Lvl < PC->Lvl; }

void EnemyScript::NextLvl() {
  // The player's own level is the ceiling: with the player at 5, an enemy at 4 moves to 5 and
  // stays there.
  if (PC && Lvl < PC->Lvl) {
    Lvl += 1;
    Restart(Lvl);
  }
}

std::string EnemyScript::GetTextFromLvl(int Lvl) { return std::to_string(Lvl); }

void EnemyScript::Restart(int L) {
  RelativeSizer* sizer = gameObject().GetComponent<RelativeSizer>();
  if (sizer) {
    sizer->UpdateSize();
    DefaultScale = transform().localScale();
  } else if (!(RemainingAnimationTime > 0)) {
    // Without a sizer the scale is only ours to read once the grow-in is over; a restart
    // during it would otherwise keep the half-grown size for good.
    DefaultScale = transform().localScale();
  }
  RemainingAnimationTime = 0.5f;
  if (GameUIScript* ui = GameUIScript::Instance) ui->ChangeEnemyLvl(L);

  const OpponentNumbers numbers = OpponentNumbers::AtLevel(L);
  BaseStats.Regen = numbers.Regen;
  BaseStats.Armor = numbers.Defense;
  BaseStats.Wotrh = numbers.Worth;
  BaseStats.Income = numbers.Income;
  BaseStats.ChanceGum = numbers.GumPercent;
  BaseStats.ChanceMiss = numbers.MissPercent;
  MaxHitPoints = static_cast<double>(numbers.HP);
  HitPoints = MaxHitPoints;
  // Must precede CalculateIncome, which writes the multiplied money values into this copy; the
  // other order would wipe them out.
  ModifyStats = BaseStats;

  CalculateIncome();
  KeepIncomeHook();
  // Clears effects left from the previous life before the restart handlers see the enemy.
  ResetModifiers();
  OnRestart.Invoke();
  // A visual may have refitted us for the new level from its restart handler; grow into
  // that size, not the one fitted before it.
  if (sizer) DefaultScale = transform().localScale();
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->LevelStart(L);
}

void EnemyScript::CalculateIncome() {
  if (!PC || !PC->MultiplierMoney) return;  // no stat table yet: the base worth stands
  const float money = PC->Inv ? PC->Inv->GetMoneyMultiplier() : 1.0f;
  // A worth of 100 with a stat of 1.5 and an inventory multiplier of 2 pays 300.
  ModifyStats.Wotrh = BaseStats.Wotrh * PC->MultiplierMoney->Value * money;
  ModifyStats.Income = BaseStats.Income * PC->MultiplierMoney->Value * money;
}

void EnemyScript::KeepIncomeHook() {
  OneStat* stat = PC ? PC->MultiplierMoney : nullptr;
  // Already hooked to this stat. Otherwise the old hook goes first, so one upgrade triggers one
  // recalculation.
  if (stat == incomeHookStat_) return;
  DropIncomeHook();
  if (!stat) return;
  incomeHookStat_ = stat;
  incomeHook_ = stat->SubscribeUpgrade([this] { CalculateIncome(); });
}

void EnemyScript::DropIncomeHook() {
  // The stat belongs to the controller; unhook only while that controller still lives.
  PlayerController* player = PlayerController::MyPlayer;
  if (incomeHookStat_ && player && player->MultiplierMoney == incomeHookStat_)
    incomeHookStat_->UnsubscribeUpgrade(incomeHook_);
  // Forgotten in either case; a stat the living controller no longer holds is not touched.
  incomeHookStat_ = nullptr;
  incomeHook_ = 0;
}

void EnemyScript::ResetModifiers() {
  RemainingTimeAced = -1;
  RemainingTimeUnGum = -1;
  RemainingTimeShiner = -1;
}

void EnemyScript::Update() {
  const float dt = engine().time.deltaTime;
  // Uses the rate left by the previous UpdateStats and never heals past the maximum.
  HitPoints = std::min(HitPoints + static_cast<double>(dt * ModifyStats.Regen), MaxHitPoints);
  // Stats are derived before the timers count down, so an effect that expires this frame still
  // counts in it.
  UpdateStats();
  UpdateModifiers();
  for (GameObject* letter : {LetterLeft, LetterRight})
    if (letter)
      if (TextMesh* text = letter->GetComponent<TextMesh>()) text->color = Color(0, 0, 0, 1);
  RemainingAnimationTime -= dt;
  UpdateScaleWIthStart();
}

void EnemyScript::UpdateStats() {
  const float aced = PC && PC->StrenghtAced ? PC->StrenghtAced->Value : 0.0f;
  const float shiner = PC && PC->StrenghtShiner ? PC->StrenghtShiner->Value : 0.0f;
  // The strength is a percentage taken off: 30 turns a regeneration of 10 into 7. Armour below
  // works alike.
  ModifyStats.Regen = RemainingTimeAced > 0 ? BaseStats.Regen * (1 - 0.01f * aced) : BaseStats.Regen;
  ModifyStats.ChanceGum = RemainingTimeUnGum > 0 ? 0.0f : BaseStats.ChanceGum;
  ModifyStats.Armor = RemainingTimeShiner > 0 ? BaseStats.Armor * (1 - 0.01f * shiner) : BaseStats.Armor;
}

void EnemyScript::UpdateModifiers() {
  const float dt = engine().time.deltaTime;
  RemainingTimeAced -= dt;
  RemainingTimeUnGum -= dt;
  RemainingTimeShiner -= dt;
}

void EnemyScript::UpdateScaleWIthStart() {
  // Grows linearly over the half second: 0.5 s left gives scale 0, 0.25 s gives half, and 0 gives
  // the full size.
  if (RemainingAnimationTime > 0)
    transform().SetLocalScale(DefaultScale * ((0.5f - RemainingAnimationTime) * 2));
  else
    transform().SetLocalScale(DefaultScale);
}

bool EnemyScript::TryHit(ProjectileScript& Bullet) {
  const float effectTime = PC && PC->TimeOrbEffects ? PC->TimeOrbEffects->Value : 0.0f;
  // Effects start before the bounce roll, so a bounced projectile still leaves its effect. The
  // time is set, not added, so another hit renews it.
  if (Bullet.bIsAced) RemainingTimeAced = effectTime;
  if (Bullet.bIsUngum) RemainingTimeUnGum = effectTime;
  if (Bullet.bIsShiner) RemainingTimeShiner = effectTime;
  const float r = engine().random.Range(0, 100);
  // The timer is checked as well because ChanceGum is only zeroed at the next UpdateStats; an
  // ungum projectile can thus pierce the shell itself.
  if (r < ModifyStats.ChanceGum && RemainingTimeUnGum <= 0) return false;
  Hit(Bullet);
  return true;
}

void EnemyScript::Hit(ProjectileScript& Bullet) {
  double d = Bullet.Damage - static_cast<double>(ModifyStats.Armor);
  if (d <= 0) d = 0;
  // The reported damage is what was really lost: 50 against armour 20 is 30, but only 12 if 12 hit
  // points remain. Damage below the armour counts as 0 and does not heal.
  if (d > HitPoints) d = HitPoints;
  HitPoints -= d;
  if (HitPoints <= 0) Death();
  // On a killing hit Death has already restarted the enemy, so handlers find it with full hit
  // points.
  OnHit.Invoke(Bullet.transform().position(), static_cast<float>(d), Bullet.bIsCritical);
}

void EnemyScript::Death() {
  if (GameUIScript* ui = GameUIScript::Instance)
    ui->SpawnResourceInUI(ui->MoneyForSpawn, ui->TargetForMoney, transform().position(), 3, 0);
  // The player and the death handlers run before Restart, while the dying enemy's values still
  // stand.
  if (PC) PC->ProcessEnemyDeath(*this);
  OnDeath.Invoke(*this);
  Restart(Lvl);
}
