// The money-per-second estimate: effect shares, armour, shell, misses, regeneration, the
// cooling pause, the mini-cannons, the sustainable shooting rate and the best-level scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CalculatedStats.h"
#include "core/PlayerController.h"
#include "formulas/Formulas.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/GameFixture.h"

using FormulasSpace::Formulas;

namespace {

// Every number the estimate reads, set directly so a case reads like a worksheet.
struct Inputs {
  // Percentages are kept as 0 to 100 and scaled by 0.01 in the worksheet. D is the damage of a
  // shot, multiplied by Cr in pc percent of shots; S weighs the shrapnel hit that is added to each
  // shot.
  float D = 2, Cr = 1, pc = 0, S = 0;
  // K multiplies the base cooling and Ns × Nr / 40 is added to it. Cc × Cs, as a percentage
  // product, is taken off the heat of a shot.
  float K = 1, Ns = 0, Nr = 0, Cc = 0, Cs = 0;
  // Um is subtracted from the enemy's miss percentage. T is how many seconds an effect lasts, pS,
  // pG and pA are the chances that start one, and Sa and Ss are the percentages cut from
  // regeneration and armour meanwhile.
  float Um = 0, T = 0, pS = 0, pG = 0, pA = 0, Sa = 0, Ss = 0;
  float MM = 1, A = 0, R = 0;
  // Any value above 0 means the mini-cannon at that place is owned; its size has no further
  // influence on the worksheet.
  float mini[4] = {0, 0, 0, 0};
  float MaxT = 60, HR = 1, Inc = 0;
};

// The value function is replaced first and the level set afterwards, because setting the level is
// what refreshes the stored Value. The function ignores its argument, so the number holds at any
// level.
void Force(OneStat* stat, float value) {
  stat->GetValue = [value](int) { return value; };
  stat->SetLvl(0);
}

// Writes each field of the inputs, so whatever a test leaves out takes its default and not the
// game's own starting value. The stats must exist already, which means the first frame has to have
// run.
void Apply(PlayerController& p, const Inputs& s) {
  Force(p.Damage, s.D);
  Force(p.Critical, s.Cr);
  Force(p.ChanceCritical, s.pc);
  Force(p.MultiplierShrapnel, s.S);
  Force(p.CoolerSpeed, s.K);
  Force(p.StrenghtNitro, s.Ns);
  Force(p.SpeedRecoveryNitro, s.Nr);
  Force(p.ChanceCold, s.Cc);
  Force(p.StrenghtCold, s.Cs);
  Force(p.ChanceUnMiss, s.Um);
  Force(p.TimeOrbEffects, s.T);
  Force(p.ChanceShiner, s.pS);
  Force(p.ChanceUnGum, s.pG);
  Force(p.ChanceAced, s.pA);
  Force(p.StrenghtAced, s.Sa);
  Force(p.StrenghtShiner, s.Ss);
  Force(p.MultiplierMoney, s.MM);
  Force(p.AttackMiniCannon, s.A);
  Force(p.AttackSpeedMiniCannon, s.R);
  Force(p.MiniCannon_One, s.mini[0]);
  Force(p.MiniCannon_Two, s.mini[1]);
  Force(p.MiniCannon_Three, s.mini[2]);
  Force(p.MiniCannon_Four, s.mini[3]);
  Force(p.MaxTemperature, s.MaxT);  // no perks: the limits are the stats themselves
  Force(p.KoefBlockTemperature, s.HR);
  p.IncomeMoney = s.Inc;
}

struct Game {
  // This frame creates the stats; before it their pointers are null and Force would dereference
  // them.
  Game() : game(clock, prefs) { game.engine().Frame(0); }
  ManualClock clock{DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0})};
  MemoryPrefs prefs;
  GameSession game;
  PlayerController& player() { return game.player(); }
};

// The estimate worked through by hand, quantity by quantity, for one level and rate.
struct Worksheet {
  float cool, heat, koefUnmiss, tpua, tpug, tpa, mini, miniRaw, gum, ev, regen, net;
  // ttk is the seconds a kill takes, rise the degrees gained in that time, and cycle the kill plus
  // the cooling pause after it. Pause and cycle stay 0 when the enemy cannot be killed.
  float ttk, rise, cooldown, cycle, money, income;
  bool canKill;
};

// Recomputes the estimate apart from the controller, sharing only the Formulas functions with it,
// so a mistake in how the controller combines them shows up. The rate r must be above 0, because
// the effect shares divide by it.
Worksheet Work(const Inputs& s, int n, float r) {
  using F = Formulas;
  Worksheet w{};
  w.cool = F::FuncBaseDecreaseTempPerSec(s.MaxT) * s.K + s.Ns * s.Nr / 40;
  // The floor keeps the heat of a shot positive however strong the cold effect is; the sustainable
  // rate and the count of shots to the limit both divide by it.
  w.heat = std::max(F::FuncAddTemperaturePerShoot(s.D) / s.HR - 0.01f * s.Cc * s.Cs, 0.001f);
  // At level 15 with Um = 5, the 15 % of misses drop to 10 and the factor is 0.9. The cap at 1
  // stops a surplus of Um from counting as extra hits.
  w.koefUnmiss = std::min(1.0f, 1 - 0.01f * (F::FuncOppMissPercent(n) - s.Um));
  // Share of time an effect is active: its duration over duration plus the idle gap until the next
  // one. Shots carrying it arrive every 1 / (rate × chance × hit factor) seconds.
  const auto share = [&](float p) {
    // A chance of 0 would divide by zero in the interval below, so an effect that cannot occur
    // gets no share right away.
    if (p <= 0) return 0.0f;
    const float interval = 1 / (r * (0.01f * p * w.koefUnmiss));
    // When effects arrive faster than they wear off the gap is held at 0, and the share becomes T
    // / T = 1 instead of rising above it.
    const float gap = std::max(0.0f, interval + std::max(F::FuncTimeImmune(), -s.T));
    return s.T / (gap + s.T);
  };
  w.tpua = share(s.pS);
  w.tpug = share(s.pG);
  w.tpa = share(s.pA);
  const float def = F::FuncOppDefense(n);
  // Averages a hit over bruised and unbruised time. With armour 100 and Ss = 40 a 300-damage shot
  // does 240 or 200. Each part is held at 0 on its own, so a hit too weak for the full armour
  // cannot reduce what the bruised part earns.
  const auto hit = [&](float x) {
    return w.tpua * std::max(0.0f, x - def * (1 - 0.01f * s.Ss)) + (1 - w.tpua) * std::max(0.0f, x - def);
  };
  // The critical and the normal hit share one shot by chance, while shrapnel comes on top. Armour
  // is taken from each of them separately, which is why hit is called three times and not once on
  // the sum.
  const float perShot = 0.01f * s.pc * hit(s.D * s.Cr) + (1 - 0.01f * s.pc) * hit(s.D) +
                        s.S * hit(s.D * F::FuncShrapnelKoef());
  const float factors[4] = {1.0f, 1.1f, 1.2f, 1.4f};
  w.mini = 0;
  w.miniRaw = 0;
  for (int i = 0; i < 4; ++i)
    if (s.mini[i] > 0) {
      w.mini += hit(s.A * factors[i]) * s.R;
      // The raw sum leaves armour out on purpose: it prices the work of the mini-cannons during a
      // cooling pause, not their damage to this enemy.
      w.miniRaw += s.A * factors[i] * s.R;
    }
  // A 40 % shell lets 0.6 of the damage through. If the spike effect covered half the time, only
  // 20 % would be lost and the factor would be 0.8.
  w.gum = 1 - 0.01f * F::FuncOppGumPercent(n) * (1 - w.tpug);
  // The shell weakens both sources, but the miss factor applies to the cannon's shots alone;
  // mini-cannons do not miss.
  w.ev = w.gum * (w.mini + perShot * w.koefUnmiss * r);
  const float reg = F::FuncOppRegen(n);
  // Poison lowers regeneration only while active. With 180 per second, Sa = 50 and a share of 0.5,
  // the average would be 90 + 45 = 135.
  w.regen = (1 - w.tpa) * reg + w.tpa * reg * (1 - 0.01f * s.Sa);
  w.net = w.ev - w.regen;

  w.ttk = F::FuncOppHP(n) / w.net;
  w.rise = std::max(0.0f, w.ttk * (w.heat * r - w.cool));
  // Two conditions must hold: damage has to exceed regeneration, and one kill may not heat the
  // cannon by as much as the limit less 20. For a limit of 150 the rise must stay below 130
  // degrees.
  w.canKill = w.net > 0 && w.rise < s.MaxT - 20;
  if (w.canKill) {
    w.cooldown = w.rise / w.cool;
    w.cycle = w.ttk + w.cooldown;
    // Turns raw mini-cannon damage into money at the level-1 enemy's worth per hit point. It is
    // earned only in the pause, hence the weighting by cooldown over cycle in the next step.
    const float miniMoney = w.miniRaw * F::FuncOppWorth(1) / F::FuncOppHP(1);
    w.money = s.Inc + s.MM * F::FuncOppWorth(n) / w.cycle + w.cooldown * (miniMoney * s.MM) / w.cycle;
    w.income = s.MM * F::FuncOppIncome(n) / w.cycle;
  } else {
    w.money = s.Inc;
    w.income = 0;
  }
  return w;
}

void ExpectClose(float actual, float expected, const char* what) {
  // The tolerance is relative for large numbers and absolute below 1: an expected 500 may be off
  // by 0.01, an expected 0.3 by 0.00002. This leaves room for float rounding in a different order
  // of operations.
  EXPECT_NEAR(actual, expected, 2e-5 * std::max(1.0f, std::fabs(expected))) << what;
}

// Compares the quantities that exist whether or not the enemy can be killed. Money, income growth
// and the level fields depend on that outcome, so the tests check them on their own.
void ExpectMatches(const CalculatedStats& e, const Worksheet& w, const Inputs& s, float r) {
  ExpectClose(e.DegreesPerSecTotal, w.cool, "cooling");
  ExpectClose(e.DegreesPerShootTotal, w.heat, "heat per shot");
  ExpectClose(e.ShootPerSec, r, "rate");
  ExpectClose(e.TimePartUnArmor, w.tpua, "bruise share");
  ExpectClose(e.TimePartUnGum, w.tpug, "spike share");
  ExpectClose(e.TimePartAced, w.tpa, "poison share");
  ExpectClose(e.EVTotalDamagePerSec, w.ev, "damage per second");
  // The worksheet keeps the mini-cannon damage before the shell, while the estimate reports it
  // after, so the shell factor is applied here.
  ExpectClose(e.EVDamageFromMiniCannonPerSec, w.mini * w.gum, "mini damage per second");
  ExpectClose(e.ChangeHPPerSec, w.net, "net damage per second");
  ExpectClose(e.CountShoots, s.MaxT / w.heat, "shots to the limit");
}

// Compares bit-for-bit equal results with no tolerance. MaxLvl is left out because the best-level
// scan stores the highest beatable level there, whereas an estimate for one level stores that
// level or 0.
bool SameEstimate(const CalculatedStats& a, const CalculatedStats& b) {
  return a.MoneyPerSec == b.MoneyPerSec && a.MoneyPerSecFromEnemy == b.MoneyPerSecFromEnemy &&
         a.IncomePerSec == b.IncomePerSec && a.Lvl == b.Lvl && a.DegreesPerSecTotal == b.DegreesPerSecTotal &&
         a.DegreesPerShootTotal == b.DegreesPerShootTotal && a.ShootPerSec == b.ShootPerSec &&
         a.TimePartUnArmor == b.TimePartUnArmor && a.TimePartUnGum == b.TimePartUnGum &&
         a.TimePartAced == b.TimePartAced && a.EVTotalDamagePerSec == b.EVTotalDamagePerSec &&
         a.EVDamageFromMiniCannonPerSec == b.EVDamageFromMiniCannonPerSec && a.ChangeHPPerSec == b.ChangeHPPerSec &&
         a.CountShoots == b.CountShoots && a.bCanKill == b.bCanKill;
}

// Level 15: armour 100, shell 40 %, misses 15 %, regeneration 180 per second. A cannon
// that kills it and must then pause to cool down, with two mini-cannons and all effects.
Inputs FullCase() {
  Inputs s;
  s.D = 300;
  s.Cr = 2.5f;
  s.pc = 10;
  s.S = 1;
  s.K = 21;
  s.Ns = 4;
  s.Nr = 3;
  s.Cc = 5;
  s.Cs = 2;
  s.Um = 5;
  s.T = 6;
  s.pS = 8;
  s.pG = 6;
  s.pA = 5;
  s.Sa = 50;
  s.Ss = 40;
  s.MM = 1.5f;
  // The mini-cannons hit for 150 and 165, both above the armour of 100, so each contributes even
  // without the bruise effect.
  s.A = 150;
  s.R = 2;
  s.mini[0] = 1;
  s.mini[1] = 1;
  s.MaxT = 150;
  s.HR = 2;
  s.Inc = 25;
  return s;
}

}  // namespace

TEST(PlayerControllerIncome, FullCaseAtAChosenRateKillsThenPausesToCool) {
  Game g;
  const Inputs s = FullCase();
  Apply(g.player(), s);
  const float r = 1;
  const Worksheet w = Work(s, 15, r);
  // These preconditions keep the case meaningful: if a balance change removed the pause or one of
  // the effects, the test would stop here instead of passing with less covered.
  ASSERT_TRUE(w.canKill);
  ASSERT_GT(w.rise, 0) << "the case must include a cooling pause";
  ASSERT_GT(w.tpua * w.tpug * w.tpa, 0) << "the case must include every effect";

  const CalculatedStats e = g.player().CalculationMoneyPerSecWithShootingSpeed(15, r);
  ExpectMatches(e, w, s, r);
  EXPECT_TRUE(e.bCanKill);
  EXPECT_EQ(e.Lvl, 15);
  EXPECT_EQ(e.MaxLvl, 15);
  ExpectClose(e.MoneyPerSec, w.money, "money per second");
  ExpectClose(e.MoneyPerSecFromEnemy, w.money - s.Inc, "money from kills");
  ExpectClose(e.IncomePerSec, w.income, "income growth");
}

TEST(PlayerControllerIncome, FullCaseAtTheSustainableRate) {
  Game g;
  const Inputs s = FullCase();
  Apply(g.player(), s);
  // Cooling and heat per shot do not depend on the rate, so a worksheet at any rate can supply
  // them. Their quotient is the rate at which the cannon stays at a steady temperature.
  const Worksheet atOne = Work(s, 15, 1);
  const float rate = std::min(atOne.cool / atOne.heat, 8.0f);
  // Below the cap, the rate comes from the heat balance itself; the cap of 8 has a test of its
  // own.
  ASSERT_LT(rate, 8);
  const Worksheet w = Work(s, 15, rate);
  ASSERT_TRUE(w.canKill);

  const CalculatedStats e = g.player().CalculationMoneyPerSec(15);
  ExpectMatches(e, w, s, rate);
  EXPECT_TRUE(e.bCanKill);
  EXPECT_EQ(e.MaxLvl, 15);
  ExpectClose(e.MoneyPerSec, w.money, "money per second");
  ExpectClose(e.IncomePerSec, w.income, "income growth");
}

TEST(PlayerControllerIncome, WithoutSpecialBulletsNoEffectShareAndPlainArmour) {
  Game g;
  Inputs s = FullCase();
  s.pS = s.pG = s.pA = 0;
  Apply(g.player(), s);
  const CalculatedStats e = g.player().CalculationMoneyPerSecWithShootingSpeed(15, 1);
  EXPECT_EQ(e.TimePartUnArmor, 0);
  EXPECT_EQ(e.TimePartUnGum, 0);
  EXPECT_EQ(e.TimePartAced, 0);
  // Plain armour on every hit, the whole shell and the whole regeneration.
  const float def = Formulas::FuncOppDefense(15);
  const float koef = 1 - 0.01f * (Formulas::FuncOppMissPercent(15) - s.Um);
  // By hand: 0.1 × 650 + 0.9 × 200 + 80 = 325 per shot, times 0.9 for misses gives 292.5. The
  // mini-cannons add (50 + 65) × 2 = 230, the shell leaves 0.6 of 522.5 = 313.5, and regeneration
  // of 180 brings the net to 133.5.
  const float perShot = 0.01f * s.pc * (s.D * s.Cr - def) + (1 - 0.01f * s.pc) * (s.D - def) +
                        s.S * (s.D * 0.6f - def);
  const float mini = (s.A - def) * s.R + (s.A * 1.1f - def) * s.R;
  const float gum = 1 - 0.01f * Formulas::FuncOppGumPercent(15);
  ExpectClose(e.EVTotalDamagePerSec, gum * (mini + perShot * koef * 1), "damage per second");
  ExpectClose(e.ChangeHPPerSec, e.EVTotalDamagePerSec - Formulas::FuncOppRegen(15), "net");
}

TEST(PlayerControllerIncome, RegenerationAboveTheDamageEarnsOnlyTheIncome) {
  Game g;
  Inputs s;
  s.D = 1;  // below level 12's armour of 39
  s.Inc = 7;
  Apply(g.player(), s);
  // Both entry points are covered, one with a given rate and one that finds its own, since each
  // must fall back to the plain income.
  const CalculatedStats estimates[] = {g.player().CalculationMoneyPerSecWithShootingSpeed(12, 2),
                                       g.player().CalculationMoneyPerSec(12)};
  for (const CalculatedStats& e : estimates) {
    EXPECT_EQ(e.MoneyPerSec, 7);
    EXPECT_EQ(e.MoneyPerSecFromEnemy, 0);
    EXPECT_EQ(e.IncomePerSec, 0);
    EXPECT_EQ(e.MaxLvl, 0);
    EXPECT_EQ(e.Lvl, 0);
    EXPECT_FALSE(e.bCanKill);
    // The armour stops all damage, so the net is exactly the regeneration with its sign reversed,
    // and no tolerance is needed.
    EXPECT_EQ(e.ChangeHPPerSec, -Formulas::FuncOppRegen(12));
  }
  // The fallback still reports the rest of the worksheet, at the sustainable rate.
  const Worksheet probe = Work(s, 12, 1);
  const float rate = std::min(probe.cool / probe.heat, 8.0f);
  ExpectMatches(estimates[1], Work(s, 12, rate), s, rate);
  ExpectMatches(estimates[0], Work(s, 12, 2), s, 2);
}

TEST(PlayerControllerIncome, OnlyOwnedMiniCannonsDealDamageEachWithItsFactor) {
  struct Case {
    int owned;  // -1: none
    float factor;
  };
  const Case cases[] = {{-1, 0}, {0, 1.0f}, {1, 1.1f}, {2, 1.2f}, {3, 1.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    Game g;
    Inputs s;
    s.A = 40;
    s.R = 3;
    // The guard matters because -1 stands for no mini-cannon and would index outside the array.
    if (c.owned >= 0) s.mini[c.owned] = 1;
    Apply(g.player(), s);
    const CalculatedStats e = g.player().CalculationMoneyPerSecWithShootingSpeed(5, 1);
    // Level 5: armour 5, no shell.
    const float expected = c.owned < 0 ? 0 : (s.A * c.factor - Formulas::FuncOppDefense(5)) * s.R;
    ExpectClose(e.EVDamageFromMiniCannonPerSec, expected, "mini damage");
  }
}

// Cooling beyond 8 shots' heat: the rate stops at 8, the cannon never warms, no pause.
TEST(PlayerControllerIncome, RateIsCappedAtEightAndThenNoCoolingPauseIsPriced) {
  Game g;
  Inputs s = FullCase();
  s.K = 1000;
  s.Inc = 3;
  Apply(g.player(), s);
  const Worksheet w = Work(s, 15, 8);
  ASSERT_GT(w.cool, 8 * w.heat);
  const CalculatedStats e = g.player().CalculationMoneyPerSec(15);
  EXPECT_EQ(e.ShootPerSec, 8);
  EXPECT_TRUE(e.bCanKill);
  // The mini-cannons' earnings during a pause would add to this if a pause were priced.
  const float ttk = Formulas::FuncOppHP(15) / e.ChangeHPPerSec;
  ExpectClose(e.MoneyPerSec, s.Inc + s.MM * Formulas::FuncOppWorth(15) / ttk, "money per second");
  ExpectClose(e.IncomePerSec, s.MM * Formulas::FuncOppIncome(15) / ttk, "income growth");

  // The same cap when nothing can be beaten and the estimate falls back to net damage.
  Force(g.player().Damage, 0);
  Force(g.player().MiniCannon_One, 0);
  Force(g.player().MiniCannon_Two, 0);
  const CalculatedStats fallback = g.player().CalculationMoneyPerSec(15);
  ASSERT_FALSE(fallback.bCanKill);
  EXPECT_EQ(fallback.ShootPerSec, 8);
}

// The bruise share with one bruise shot every 25 s: the immune gap shrinks by at most 20 s.
TEST(PlayerControllerIncome, EffectDurationAbove20SecondsOnlyShortensTheGapBy20) {
  struct Case {
    float T;
    float share;
  };
  // The gap is 25 - T down to T = 20 and stays at 5 from there on. T = 10 gives 10 / (15 + 10) =
  // 0.4, while T = 30 gives 30 / (5 + 30), not a full share.
  const Case cases[] = {{10, 10.0f / 25}, {20, 20.0f / 25}, {30, 30.0f / 35}, {100, 100.0f / 105}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    Game g;
    Inputs s;
    s.pS = 4;  // 1 shot per second × 4 % → every 25 s
    s.T = c.T;
    Apply(g.player(), s);
    const CalculatedStats e = g.player().CalculationMoneyPerSecWithShootingSpeed(5, 1);
    EXPECT_NEAR(e.TimePartUnArmor, c.share, 1e-5);
  }
}

TEST(PlayerControllerIncome, EqualBestEstimatesKeepTheLowestLevel) {
  Game g;
  Inputs s;
  s.D = 0;  // nothing is ever beaten: every level earns just the income
  s.Inc = 5;
  Apply(g.player(), s);
  const CalculatedStats best = g.player().CalculationMoneyPerSecBestOpp();
  const CalculatedStats first = g.player().CalculationMoneyPerSec(1);
  EXPECT_EQ(best.MoneyPerSec, 5);
  EXPECT_TRUE(SameEstimate(best, first)) << "the level-1 estimate, not a later equal one";
  // Shows that the levels really differ in something, so the match with level 1 above is no
  // accident of all estimates being identical.
  EXPECT_NE(best.ChangeHPPerSec, g.player().CalculationMoneyPerSec(45).ChangeHPPerSec);
  // The scan begins its highest level at 1, although a single estimate for an unbeatable enemy
  // reports 0.
  EXPECT_EQ(best.MaxLvl, 1) << "no level beatable";
}

TEST(PlayerControllerIncome, NoPositiveEstimateGivesZerosWithHighestLevelOne) {
  Game g;
  Inputs s;
  // With no damage and no income no level earns more than 0, so the scan has nothing to pick and
  // returns a default estimate apart from MaxLvl.
  s.D = 0;
  Apply(g.player(), s);
  const CalculatedStats best = g.player().CalculationMoneyPerSecBestOpp();
  EXPECT_TRUE(SameEstimate(best, CalculatedStats{}));
  EXPECT_EQ(best.MaxLvl, 1);
}

TEST(PlayerControllerIncome, BestOpponentIsTheMostProfitableLevelAndReportsTheHighestBeatable) {
  Game g;
  PlayerController& p = g.player();
  p.Damage->SetLvl(40);
  p.CoolerSpeed->SetLvl(20);
  p.MaxTemperature->SetLvl(15);
  p.MultiplierMoney->SetLvl(5);
  p.IncomeMoney = 2;
  const float money = p.Money;

  float bestMoney = 0;
  int bestLvl = 0, highest = 1;
  // Repeats the scan through the public single-level estimate. The strict comparison keeps the
  // lowest of equal levels, and the highest beatable level is tracked separately because it need
  // not be the most profitable one.
  for (int n = 1; n <= 45; ++n) {
    const CalculatedStats e = p.CalculationMoneyPerSec(n);
    if (e.MaxLvl >= 1) highest = n;
    if (e.MoneyPerSec > bestMoney) {
      bestMoney = e.MoneyPerSec;
      bestLvl = n;
    }
  }
  ASSERT_GT(bestLvl, 1) << "the case should prefer a harder enemy";
  const CalculatedStats best = p.CalculationMoneyPerSecBestOpp();
  EXPECT_EQ(best.MoneyPerSec, bestMoney);
  EXPECT_EQ(best.Lvl, bestLvl);
  EXPECT_EQ(best.MaxLvl, highest);
  EXPECT_TRUE(SameEstimate(best, p.CalculationMoneyPerSec(bestLvl)));
  EXPECT_EQ(p.Money, money) << "estimating changes nothing";
  EXPECT_EQ(p.IncomeMoney, 2);
}

// The enemy numbers of the scanned levels are kept between estimates; a new balance
// cohort in the store changes the next estimate, and going back gives the first again.
TEST(PlayerControllerIncome, EstimatesFollowTheStoredBalanceCohort) {
  Game g;
  const Inputs s = FullCase();
  Apply(g.player(), s);
  // Both baselines are taken before the cohort changes, so they can be compared exactly after it
  // is set back.
  const CalculatedStats control = g.player().CalculationMoneyPerSecBestOpp();
  const CalculatedStats level15 = g.player().CalculationMoneyPerSec(15);
  g.prefs.SetInt("ABTest_TMoneyScale_CurrentCohort", 2);
  const float rate = std::min(Work(s, 15, 1).cool / Work(s, 15, 1).heat, 8.0f);
  const Worksheet doubled = Work(s, 15, rate);  // the worksheet reads the formulas under the new scale
  const CalculatedStats e = g.player().CalculationMoneyPerSec(15);
  ExpectClose(e.MoneyPerSec, doubled.money, "money per second at twice the worth");
  ExpectClose(e.IncomePerSec, doubled.income, "income at four times the income");
  EXPECT_GT(e.MoneyPerSec, level15.MoneyPerSec);
  EXPECT_GT(g.player().CalculationMoneyPerSecBestOpp().MoneyPerSec, control.MoneyPerSec);
  g.prefs.SetInt("ABTest_TMoneyScale_CurrentCohort", 0);
  // Exact equality after the return shows that the kept enemy numbers were renewed in both
  // directions, for the scan as well as for a single level.
  EXPECT_TRUE(SameEstimate(g.player().CalculationMoneyPerSecBestOpp(), control));
  EXPECT_TRUE(SameEstimate(g.player().CalculationMoneyPerSec(15), level15));
}

TEST(PlayerControllerIncome, TextFormListsTheDebugFieldsInOrder) {
  CalculatedStats e;
  e.MoneyPerSec = 12.5f;
  e.MaxLvl = 7;
  const std::string text = e.ToString();
  const char* labels[] = {"MoneyPerSec = ",        "\n IncomePerSec = ",         "\n MaxLvl = ",
                          "\n DegreesPerSecTotal = ", "\n DegreesPerShootTotal = ", "\n ShootPerSec = ",
                          "\n TimePartUnArmor = ",    "\n TimePartUnGum = ",        "\n TimePartAced = ",
                          "\n EVTotalDamagePerSec = ", "\n ChangeHPPerSec = ",      "\n CountShoots = "};
  std::size_t at = 0;
  for (const char* label : labels) {
    const std::size_t found = text.find(label, at);
    ASSERT_NE(found, std::string::npos) << label;
    // Searching on from just behind the last match forces the labels to appear in this order; a
    // label that came too early would not be found.
    at = found + 1;
  }
  // rfind with position 0 can match only at the very start, so this checks the prefix without
  // searching the whole text.
  EXPECT_EQ(text.rfind("MoneyPerSec = 12.5", 0), 0u) << text;
  EXPECT_NE(text.find("\n MaxLvl = 7"), std::string::npos) << text;
  EXPECT_EQ(text.find("bCanKill"), std::string::npos);
  EXPECT_EQ(text.find("FromEnemy"), std::string::npos);
}
