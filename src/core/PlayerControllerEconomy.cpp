// Level progression and economy: paying out kills, raising the player's level and its
// milestones, the bank, purchases with money, unlocking mini-cannons and the tap cooler.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "analytics/AnalyticsSystem.h"
#include "combat/EnemyScript.h"
#include "core/FloatText.h"
#include "core/PlayerController.h"
#include "core/Saturating.h"
#include "formulas/Formulas.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "shop/AdsCoinShop.h"
#include "ui/GameUIScript.h"

void PlayerController::ProcessEnemyDeath(EnemyScript& Enemy) {
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->LevelComplete(Enemy.Lvl);
  Money = SaturatingAdd(Money, Enemy.ModifyStats.Wotrh);
  IncomeMoney = SaturatingAdd(IncomeMoney, Enemy.ModifyStats.Income);
  // NewLvl moves Lvl up by one each time, so this walks every level up to the next one,
  // never past the last level whose enemy pays a finite amount.
  // A level below 0 is no level to walk up from (that walk took two billion steps).
  const std::int64_t next = static_cast<std::int64_t>(Enemy.Lvl) + 1;
  if (std::max<std::int64_t>(Lvl, 0) + 1 <= next) {
    const std::int64_t top = std::min<std::int64_t>(next, KnownHighestReachableLvl());
    for (std::int64_t n = std::max<std::int64_t>(Lvl, 0) + 1; n <= top; n = static_cast<std::int64_t>(Lvl) + 1)
      NewLvl(static_cast<int>(n));
  }
  TryShowInterstitial();
}

std::int32_t PlayerController::KnownHighestReachableLvl() {
  // Compared by value: the formulas read nothing else, so the same scale gives the same level.
  const float scale = FormulasSpace::Formulas::CurrentBalanceTimeScale();
  if (!highestKnown_ || !(scale == highestScale_)) {
    highest_ = HighestReachableLvl();
    highestScale_ = scale;
    highestKnown_ = true;
  }
  return highest_;
}

std::int32_t PlayerController::HighestReachableLvl() {
  using FormulasSpace::Formulas;
  const auto finite = [](std::int32_t n) {
    return std::isfinite(Formulas::FuncOppHP(n)) && std::isfinite(Formulas::FuncOppDefense(n)) &&
           std::isfinite(Formulas::FuncOppRegen(n)) && std::isfinite(Formulas::FuncOppWorth(n)) &&
           std::isfinite(Formulas::FuncOppIncome(n));
  };
  // The enemy's numbers grow geometrically, so the scan ends within a few hundred levels;
  // the bound only guards against a formula that never leaves the float range.
  constexpr std::int32_t kScanLimit = 1000000;
  std::int32_t n = 1;
  while (n < kScanLimit && finite(n + 1)) ++n;
  return n;
}

void PlayerController::NewLvl(int InLvl) {
  Lvl = InLvl;
  engine().log.Trace("InLvl" + std::to_string(InLvl));
  OnGameEvent.Invoke(TypeEvent::FirstNewLvl, std::to_string(InLvl));
  engine().appMetrics().ReportEvent("NewLvl", {{"Lvl", static_cast<std::int32_t>(InLvl)}});
  GameUIScript* ui = GameUIScript::Instance;
  if (InLvl == 7) {
    InterstitialTimer = 90;
    if (ui) ui->ShowRating();
  }
  if (InLvl == 2 && ui) ui->ShowTutorialNextLevel();
  if (InLvl == 3) {
    const int gift = GetCountEmeraldForAds();
    if (ui) {
      auto text = [gift] {
        return FormatText(Translator::Translate("Вы получили {0} кристаллов", -2), {std::to_string(gift)});
      };
      ui->CreateModalWindowOneButton(text, [] {
        GameUIScript* root = GameUIScript::Instance;
        if (!root) return;
        root->ShowTutorialShop();
        root->SpawnResourceInUI(root->CrystallForSpawn, root->TargetForCrystall, Vector3{0, 0, 0}, 8, 0.6f);
      }, {"Подарок", "Забрать", ""});
    }
    Emerald = SaturatingAdd(Emerald, gift);
  }
}

void PlayerController::UpdateIncomeMoney(float DeltaTime) {
  if (DeltaTime != 0) {
    engine().log.Trace("DeltaTime = " + ShortestFloatText(DeltaTime));
  } else {
    DeltaTime = engine().time.deltaTime;
  }
  // Whatever the income says (negative, or so large the product is infinite or NaN), the
  // bank stays a finite amount between empty and full.
  const float filled = SaturatingAdd(BankMoney, IncomeMoney * DeltaTime);
  BankMoney = std::max(0.0f, std::min(BankCapacity, filled));
}

void PlayerController::GetMoneyFromBank() {
  Money = SaturatingAdd(Money, BankMoney);
  BankMoney = 0;
}

bool PlayerController::IsCanBuy(float Price) const { return Price <= Money; }

bool PlayerController::TryBuy(float Price) {
  if (Price > Money) return false;
  Money -= Price;
  return true;
}

void PlayerController::UpdateMiniCannons() {
  auto activate = [](GameObject* o, bool owned) {
    if (o && owned && !o->activeSelf()) o->SetActive(true);
  };
  activate(MiniCannon1, MiniCannon_One && MiniCannon_One->Lvl > 0);
  activate(MiniCannon2, MiniCannon_Two && MiniCannon_Two->Lvl > 0);
  activate(MiniCannon3, MiniCannon_Three && MiniCannon_Three->Lvl > 0);
  activate(MiniCannon4, MiniCannon_Four && MiniCannon_Four->Lvl > 0);
  activate(MiniCannonFromAds, AdsPerks->AdsMiniCannonPerk->GetTotalValue() > 0);
}

void PlayerController::UpdateHandCooler() {
  if (HandCooler && !HandCooler->activeSelf() && AdsPerks->HandCoolerPerk->GetTotalValue() > 0)
    HandCooler->SetActive(true);
}

float PlayerController::GetMaxTemperature() const {
  return MaxTemperature->Value + AdsPerks->UnlimBoosterMaxTemperature->GetTotalValue();
}

float PlayerController::GetHeatResistance() const {
  return KoefBlockTemperature->Value * (1 + 0.01f * AdsPerks->UnlimBoosterHeatResistance->GetTotalValue());
}

void PlayerController::OverHeating() { OnGameEvent.Invoke(TypeEvent::OverHeating, ""); }

void PlayerController::CheckTutorialUpgrade() {
  if (bShowTutorialUpgrade > 0) return;
  EnemyScript* enemy = FindEnemy();
  // The hand also comes as soon as the money buys a first upgrade: a new player who has
  // saved up may not have sent the enemy to level 2 yet. One hint at a time: the hand at
  // the next level's button has its say first.
  const GameUIScript* ui = GameUIScript::Instance;
  const bool nextLevelShown = ui && ui->TutorialHandNextLevel && ui->TutorialHandNextLevel->activeSelf();
  const bool affordable = !nextLevelShown && std::any_of(AllStats.begin(), AllStats.end(),
                                                         [](const OneStat* s) { return s && s->IsCanUpgrade(); });
  // One more delayed call each frame until the first has run, as the hint always did.
  if ((enemy && enemy->Lvl == 2) || affordable) Invoke("ShowTutorialUpgrade", 1, [this] { ShowTutorialUpgrade(); });
}

void PlayerController::ShowTutorialUpgrade() {
  bShowTutorialUpgrade = 1;
  if (GameUIScript* ui = GameUIScript::Instance) {
    ui->ShowTutorialUpgrade();
    ui->EndTutorialNextLevel();
  }
}

void PlayerController::CheckTutorialAdsCoinShop() {
  // Scheduled once, not once per frame: the hint needs one showing.
  if (bShowTutorialAdsCoinShop <= 0 && AdsCoin > 0 && !IsInvoking("ShowTutorialAdsCoinShop"))
    Invoke("ShowTutorialAdsCoinShop", 5, [this] { ShowTutorialAdsCoinShop(); });
}

void PlayerController::ShowTutorialAdsCoinShop() {
  bShowTutorialAdsCoinShop = 1;
  if (GameUIScript* ui = GameUIScript::Instance) ui->ShowTutorialAdsShop();
}
