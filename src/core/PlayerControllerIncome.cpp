// Income estimation: money and income per second against an enemy level with the
// current stats, accounting for heating and cooling, armour, regeneration, misses, the
// rubber shell, the special bullets' timed effects and the mini-cannons. A model only:
// it prices money rewards and packs; combat never reads it.
#include <algorithm>

#include "core/PlayerController.h"
#include "formulas/Formulas.h"

using FormulasSpace::Formulas;

namespace {

// The quantities both estimates share, for one level n and shooting rate r.
struct Shared {
  float cool, heat, koefUnmiss, tpua, tpug, tpa, mini, miniRaw, gumFactor, evTotal, net;
};

Shared ComputeShared(const PlayerController& pc, int n, float r) {
  const float D = pc.Damage->Value, Cr = pc.Critical->Value, pc_ = pc.ChanceCritical->Value;
  const float S = pc.MultiplierShrapnel->Value, K = pc.CoolerSpeed->Value;
  const float Ns = pc.StrenghtNitro->Value, Nr = pc.SpeedRecoveryNitro->Value;
  const float Cc = pc.ChanceCold->Value, Cs = pc.StrenghtCold->Value, Um = pc.ChanceUnMiss->Value;
  const float T = pc.TimeOrbEffects->Value, pS = pc.ChanceShiner->Value, pG = pc.ChanceUnGum->Value;
  const float pA = pc.ChanceAced->Value, Sa = pc.StrenghtAced->Value, Ss = pc.StrenghtShiner->Value;
  const float A = pc.AttackMiniCannon->Value, R = pc.AttackSpeedMiniCannon->Value;
  const float MaxT = pc.GetMaxTemperature(), HR = pc.GetHeatResistance();
  const float Def = Formulas::FuncOppDefense(n), Reg = Formulas::FuncOppRegen(n);
  const float Gum = Formulas::FuncOppGumPercent(n), Miss = Formulas::FuncOppMissPercent(n);

  Shared s{};
  s.cool = Formulas::FuncBaseDecreaseTempPerSec(MaxT) * K + Ns * Nr / 40.0f;
  s.heat = std::max(Formulas::FuncAddTemperaturePerShoot(D) / HR - 0.01f * Cc * Cs, 0.001f);
  s.koefUnmiss = std::min(1.0f, 1.0f - 0.01f * (Miss - Um));

  auto share = [&](float p) -> float {
    if (p <= 0) return 0;
    const float interval = 1.0f / (r * (0.01f * p * s.koefUnmiss));
    const float gap = std::max(0.0f, interval + std::max(Formulas::FuncTimeImmune(), -T));
    return T / (gap + T);
  };
  s.tpua = share(pS);
  s.tpug = share(pG);
  s.tpa = share(pA);

  auto hit = [&](float x) {
    return s.tpua * std::max(0.0f, x - Def * (1.0f - 0.01f * Ss)) + (1.0f - s.tpua) * std::max(0.0f, x - Def);
  };
  const float perShot = 0.01f * pc_ * hit(D * Cr) + (1.0f - 0.01f * pc_) * hit(D) +
                        S * hit(D * Formulas::FuncShrapnelKoef());

  const OneStat* minis[] = {pc.MiniCannon_One, pc.MiniCannon_Two, pc.MiniCannon_Three, pc.MiniCannon_Four};
  const float factors[] = {1.0f, 1.1f, 1.2f, 1.4f};
  s.mini = 0;
  s.miniRaw = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(minis[i]->Value > 0)) continue;
    s.mini += hit(A * factors[i]) * R;
    s.miniRaw += A * factors[i] * R;
  }
  s.gumFactor = 1.0f - 0.01f * Gum * (1.0f - s.tpug);
  s.evTotal = s.gumFactor * (s.mini + perShot * s.koefUnmiss * r);
  const float regen = (1.0f - s.tpa) * Reg + s.tpa * Reg * (1.0f - 0.01f * Sa);
  s.net = s.evTotal - regen;
  return s;
}

void FillCommon(CalculatedStats& out, const Shared& s, float r, float maxT) {
  out.DegreesPerSecTotal = s.cool;
  out.DegreesPerShootTotal = s.heat;
  out.ShootPerSec = r;
  out.TimePartUnArmor = s.tpua;
  out.TimePartUnGum = s.tpug;
  out.TimePartAced = s.tpa;
  out.EVTotalDamagePerSec = s.evTotal;
  out.EVDamageFromMiniCannonPerSec = s.mini * s.gumFactor;
  out.ChangeHPPerSec = s.net;
  out.CountShoots = maxT / s.heat;
}

}  // namespace

CalculatedStats PlayerController::CalculationMoneyPerSecWithShootingSpeed(int OppLvl, float DesireShootPerSec) const {
  const int n = OppLvl;
  const float r = DesireShootPerSec;
  const Shared s = ComputeShared(*this, n, r);
  const float MaxT = GetMaxTemperature(), MM = MultiplierMoney->Value, Inc = IncomeMoney;
  const float HP = Formulas::FuncOppHP(n);

  CalculatedStats out;
  const float ttk = HP / s.net;
  const float rise = std::max(0.0f, ttk * (s.heat * r - s.cool));
  if (s.net > 0 && rise < MaxT - 20.0f) {
    const float cooldown = rise / s.cool;
    const float cycle = ttk + cooldown;
    const float miniMoney = s.miniRaw * Formulas::FuncOppWorth(1) / Formulas::FuncOppHP(1);
    out.MoneyPerSec = Inc + MM * Formulas::FuncOppWorth(n) / cycle + cooldown * (miniMoney * MM) / cycle;
    out.MoneyPerSecFromEnemy = out.MoneyPerSec - Inc;
    out.IncomePerSec = MM * Formulas::FuncOppIncome(n) / cycle;
    out.MaxLvl = out.Lvl = n;
    out.bCanKill = true;
  } else {
    out.MoneyPerSec = Inc;
    out.MoneyPerSecFromEnemy = 0;
    out.IncomePerSec = 0;
    out.MaxLvl = out.Lvl = 0;
    out.bCanKill = false;
  }
  FillCommon(out, s, r, MaxT);
  return out;
}

CalculatedStats PlayerController::CalculationMoneyPerSec(int OppLvl) const {
  const int n = OppLvl;
  const Shared probe = ComputeShared(*this, n, 1.0f);  // cool and heat do not depend on the rate
  const float rate = std::min(probe.cool / probe.heat, 8.0f);
  CalculatedStats first = CalculationMoneyPerSecWithShootingSpeed(n, std::min(rate, 8.0f));
  if (first.MoneyPerSec > 0 && first.bCanKill) return first;

  const Shared s = ComputeShared(*this, n, rate);
  const float MM = MultiplierMoney->Value, Inc = IncomeMoney;
  const float worthPerHp = MM * Formulas::FuncOppWorth(n) / Formulas::FuncOppHP(n);
  // Where no damage gets through nothing is earned, even from an enemy whose worth per hit
  // point has grown past the float range (infinity times zero would be NaN).
  const float through = std::max(s.net, 0.0f);
  CalculatedStats out;
  out.MoneyPerSecFromEnemy = through > 0 ? worthPerHp * through : 0.0f;
  out.MoneyPerSec = out.MoneyPerSecFromEnemy + Inc;
  out.IncomePerSec = through > 0 ? MM * Formulas::FuncOppIncome(n) / Formulas::FuncOppHP(n) * through : 0.0f;
  out.MaxLvl = out.Lvl = s.net > 0 ? n : 0;
  out.bCanKill = false;
  FillCommon(out, s, rate, GetMaxTemperature());
  return out;
}

CalculatedStats PlayerController::CalculationMoneyPerSecBestOpp() const {
  CalculatedStats best;
  float bestMoney = 0;
  int highest = 1;
  for (int n = 1; n <= 45; ++n) {
    const CalculatedStats e = CalculationMoneyPerSec(n);
    if (e.MaxLvl >= 1) highest = n;
    if (e.MoneyPerSec > bestMoney) {
      best = e;
      bestMoney = e.MoneyPerSec;
    }
  }
  best.MaxLvl = highest;
  return best;
}
