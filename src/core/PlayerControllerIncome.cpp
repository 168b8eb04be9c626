// Income estimation: money and income per second against an enemy level with the
// current stats, accounting for heating and cooling, armour, regeneration, misses, the
// rubber shell, the special bullets' timed effects and the mini-cannons. A model only:
// it prices money rewards and packs; combat never reads it.
#include <algorithm>

#include "core/OpponentTable.h"
#include "core/PlayerController.h"
#include "formulas/Formulas.h"

using FormulasSpace::Formulas;

namespace {

// What the estimate reads of the player, which no enemy level changes: read once per
// estimate, so the best-level scan does not read the stats and the thermal curves 45 times.
struct PlayerSide {
  float D, Cr, pc, S, Um, T, pS, pG, pA, Sa, Ss, A, R, MM, Inc, MaxT;
  float cool, heat;
  bool minis[4];

  explicit PlayerSide(const PlayerController& p) {
    D = p.Damage->Value, Cr = p.Critical->Value, pc = p.ChanceCritical->Value;
    S = p.MultiplierShrapnel->Value, Um = p.ChanceUnMiss->Value;
    T = p.TimeOrbEffects->Value, pS = p.ChanceShiner->Value, pG = p.ChanceUnGum->Value;
    pA = p.ChanceAced->Value, Sa = p.StrenghtAced->Value, Ss = p.StrenghtShiner->Value;
    A = p.AttackMiniCannon->Value, R = p.AttackSpeedMiniCannon->Value;
    MM = p.MultiplierMoney->Value, Inc = p.IncomeMoney;
    const float K = p.CoolerSpeed->Value;
    const float Ns = p.StrenghtNitro->Value, Nr = p.SpeedRecoveryNitro->Value;
    const float Cc = p.ChanceCold->Value, Cs = p.StrenghtCold->Value;
    const float HR = p.GetHeatResistance();
    MaxT = p.GetMaxTemperature();
    cool = Formulas::FuncBaseDecreaseTempPerSec(MaxT) * K + Ns * Nr / 40.0f;
    heat = std::max(Formulas::FuncAddTemperaturePerShoot(D) / HR - 0.01f * Cc * Cs, 0.001f);
    const OneStat* owned[] = {p.MiniCannon_One, p.MiniCannon_Two, p.MiniCannon_Three, p.MiniCannon_Four};
    for (int i = 0; i < 4; ++i) minis[i] = owned[i]->Value > 0;
  }
};

// The quantities both estimates share, for one level n and shooting rate r.
struct Shared {
  float cool, heat, koefUnmiss, tpua, tpug, tpa, mini, miniRaw, gumFactor, evTotal, net;
};

Shared ComputeShared(const PlayerSide& p, const OpponentNumbers& opp, float r) {
  const float D = p.D, Cr = p.Cr, pc_ = p.pc, S = p.S, Um = p.Um, T = p.T;
  const float pS = p.pS, pG = p.pG, pA = p.pA, Sa = p.Sa, Ss = p.Ss, A = p.A, R = p.R;
  const float Def = opp.Defense, Reg = opp.Regen;
  const float Gum = opp.GumPercent, Miss = opp.MissPercent;

  Shared s{};
  s.cool = p.cool;
  s.heat = p.heat;
  s.koefUnmiss = std::min(1.0f, 1.0f - 0.01f * (Miss - Um));

  auto share = [&](float chance) -> float {
    if (chance <= 0) return 0;
    const float interval = 1.0f / (r * (0.01f * chance * s.koefUnmiss));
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

  const float factors[] = {1.0f, 1.1f, 1.2f, 1.4f};
  s.mini = 0;
  s.miniRaw = 0;
  for (int i = 0; i < 4; ++i) {
    if (!p.minis[i]) continue;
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

// `shared` receives the quantities for (n, r), which the sustainable-rate estimate reuses.
CalculatedStats WithShootingSpeed(const PlayerSide& p, OpponentTable& opponents, int n, float r, Shared& shared) {
  const OpponentNumbers opp = opponents.At(n);
  const Shared& s = shared = ComputeShared(p, opp, r);
  const float MaxT = p.MaxT, MM = p.MM, Inc = p.Inc;
  const float HP = opp.HP;

  CalculatedStats out;
  const float ttk = HP / s.net;
  const float rise = std::max(0.0f, ttk * (s.heat * r - s.cool));
  if (s.net > 0 && rise < MaxT - 20.0f) {
    const float cooldown = rise / s.cool;
    const float cycle = ttk + cooldown;
    const OpponentNumbers first = opponents.At(1);
    const float miniMoney = s.miniRaw * first.Worth / first.HP;
    out.MoneyPerSec = Inc + MM * opp.Worth / cycle + cooldown * (miniMoney * MM) / cycle;
    out.MoneyPerSecFromEnemy = out.MoneyPerSec - Inc;
    out.IncomePerSec = MM * opp.Income / cycle;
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

CalculatedStats AtSustainableRate(const PlayerSide& p, OpponentTable& opponents, int n) {
  const float rate = std::min(p.cool / p.heat, 8.0f);
  // The rate is at most 8 already, so the first estimate's shared quantities are those of
  // this level at this rate.
  Shared s;
  CalculatedStats first = WithShootingSpeed(p, opponents, n, std::min(rate, 8.0f), s);
  if (first.MoneyPerSec > 0 && first.bCanKill) return first;

  const OpponentNumbers opp = opponents.At(n);
  const float MM = p.MM, Inc = p.Inc;
  const float worthPerHp = MM * opp.Worth / opp.HP;
  // Where no damage gets through nothing is earned, even from an enemy whose worth per hit
  // point has grown past the float range (infinity times zero would be NaN).
  const float through = std::max(s.net, 0.0f);
  CalculatedStats out;
  out.MoneyPerSecFromEnemy = through > 0 ? worthPerHp * through : 0.0f;
  out.MoneyPerSec = out.MoneyPerSecFromEnemy + Inc;
  out.IncomePerSec = through > 0 ? MM * opp.Income / opp.HP * through : 0.0f;
  out.MaxLvl = out.Lvl = s.net > 0 ? n : 0;
  out.bCanKill = false;
  FillCommon(out, s, rate, p.MaxT);
  return out;
}

}  // namespace

CalculatedStats PlayerController::CalculationMoneyPerSecWithShootingSpeed(int OppLvl, float DesireShootPerSec) const {
  Shared shared;
  return WithShootingSpeed(PlayerSide(*this), opponents_, OppLvl, DesireShootPerSec, shared);
}

CalculatedStats PlayerController::CalculationMoneyPerSec(int OppLvl) const {
  return AtSustainableRate(PlayerSide(*this), opponents_, OppLvl);
}

CalculatedStats PlayerController::CalculationMoneyPerSecBestOpp() const {
  const PlayerSide player(*this);
  CalculatedStats best;
  float bestMoney = 0;
  int highest = 1;
  for (int n = 1; n <= 45; ++n) {
    const CalculatedStats e = AtSustainableRate(player, opponents_, n);
    if (e.MaxLvl >= 1) highest = n;
    if (e.MoneyPerSec > bestMoney) {
      best = e;
      bestMoney = e.MoneyPerSec;
    }
  }
  best.MaxLvl = highest;
  return best;
}
