// Formulas: the balance tables and curves. Every float step rounds to single precision in
// the designers' order (the build forbids fused multiply-adds), so the numbers match the
// tuning sheets bit for bit.
#include "formulas/Formulas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

namespace FormulasSpace {
namespace {

const BalanceScale* installedScale = nullptr;

static_assert(std::is_same_v<decltype(std::pow(1.0f, 1.0f)), float>, "the curves need single-precision pow");

float Pow(float base, float exponent) { return std::pow(base, exponent); }

// (L - a) converted to float. The difference is exact in 64 bits, so no level overflows it.
float Minus(std::int32_t lvl, std::int64_t a) { return static_cast<float>(static_cast<std::int64_t>(lvl) - a); }

// Rounds toward zero. Saturates instead of being undefined for values beyond 64 bits, and
// gives 0 for NaN; within range it is the plain conversion.
std::int64_t Trunc(float x) {
  constexpr float kTwo63 = 9223372036854775808.0f;
  if (std::isnan(x)) return 0;
  if (x >= kTwo63) return std::numeric_limits<std::int64_t>::max();
  if (x <= -kTwo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// The first levels come from a table (every level <= 0 takes its first entry).
template <std::size_t N>
bool FromTable(std::int32_t lvl, const float (&table)[N], float& out) {
  if (lvl <= 0) {
    out = table[0];
    return true;
  }
  if (static_cast<std::size_t>(lvl) < N) {
    out = table[lvl];
    return true;
  }
  return false;
}

float BalanceTimeScale() { return installedScale != nullptr ? installedScale->GetBalanseTimeScale() : 1.0f; }

}  // namespace

void Formulas::SetBalanceScale(const BalanceScale* scale) { installedScale = scale; }

const BalanceScale* Formulas::GetBalanceScale() { return installedScale; }

float Formulas::CurrentBalanceTimeScale() { return BalanceTimeScale(); }

float Formulas::FuncMyDmg(std::int32_t Lvl) {
  // The square is integer; in 32 bits it wrapped from level 46336, so it is taken in 64.
  const std::int64_t root = static_cast<std::int64_t>(Lvl) + 5;
  const std::int64_t q = root * root;
  float e = 0.0f;
  if (Lvl >= 31) e = Minus(Lvl, 30) * (0.1f * Minus(Lvl, 30) + 1.0f);
  return ((0.07f * static_cast<float>(q)) + 0.25f) + e;
}

float Formulas::FuncShansCrit(std::int32_t Lvl) {
  static const float table[] = {0.0f, 4.0f, 5.0f, 5.5f, 6.0f, 6.5f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.25f * Minus(Lvl, 5) + 6.5f;
}

float Formulas::FuncCrit(std::int32_t Lvl) {
  static const float table[] = {1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.1f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  const float linear = 0.05f * Minus(Lvl, 6) + 2.1f;
  if (Lvl < 21) return linear;
  return linear + (0.015f * Minus(Lvl, 20)) * (0.1f * Minus(Lvl, 20) + 1.0f);
}

float Formulas::FuncColdPercent(std::int32_t Lvl) {
  static const float table[] = {0.0f, 3.0f, 4.0f, 5.0f, 5.5f, 6.0f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  if (Lvl <= 41) return 0.25f * Minus(Lvl, 5) + 6.0f;
  return 0.12f * Minus(Lvl, 41) + 15.0f;
}

float Formulas::FuncShinerPercent(std::int32_t Lvl) {
  static const float table[] = {0.0f, 1.5f, 2.0f, 2.4f, 2.7f, 3.0f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.15f * Minus(Lvl, 5) + 3.0f;
}

float Formulas::FuncAcedPercent(std::int32_t Lvl) {
  static const float table[] = {0.0f, 2.0f, 3.0f, 3.3f, 3.6f, 3.8f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.2f * Minus(Lvl, 5) + 3.8f;
}

float Formulas::FuncUnGumPercent(std::int32_t Lvl) {
  static const float table[] = {0.0f, 1.5f, 2.0f, 2.3f, 2.5f, 2.7f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.18f * Minus(Lvl, 5) + 2.7f;
}

float Formulas::FuncTimeOrb(std::int32_t Lvl) {
  static const float table[] = {3.6f, 4.4f, 4.6f, 4.8f, 5.0f, 5.2f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.1f * Minus(Lvl, 5) + 5.2f;
}

float Formulas::FuncShrapnel(std::int32_t Lvl) {
  static const float table[] = {0.0f, 0.2f, 0.25f, 0.3f, 0.34f, 0.37f, 0.4f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.03f * Minus(Lvl, 6) + 0.4f;
}

float Formulas::FuncStrenghtAced(std::int32_t Lvl) {
  if (Lvl <= 0) return 60.0f;
  return -400.0f / Minus(Lvl, -10) + 100.0f;
}

float Formulas::FuncStrenghtShiner(std::int32_t Lvl) {
  if (Lvl <= 0) return 25.0f;
  return -1050.0f / Minus(Lvl, -14) + 100.0f;
}

float Formulas::FuncChanceUnMiss(std::int32_t Lvl) {
  const std::int64_t L = Lvl;
  const std::int64_t x = L <= 4 ? 3 * L : 2 * L + 5;
  return static_cast<float>(std::min<std::int64_t>(x, 100));
}

float Formulas::FuncCountMiniCannon(std::int32_t Lvl) {
  if (Lvl <= 0) return 0.0f;
  return static_cast<float>(std::min<std::int32_t>(Lvl, 4));
}

float Formulas::FuncCritMiniCannon(std::int32_t Lvl) { return Lvl >= 1 ? 15.0f : 0.0f; }

float Formulas::FuncAttackSpeedMiniCannon(std::int32_t Lvl) {
  static const float table[] = {0.25f, 0.35f, 0.4f, 0.45f, 0.5f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.04f * Minus(Lvl, 4) + 0.5f;
}

float Formulas::FuncAttackMiniCannon(std::int32_t Lvl) {
  static const float table[] = {6.0f, 9.0f, 12.0f, 15.0f, 18.0f, 20.0f, 22.0f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  const float x = Pow(Minus(Lvl, 6), 1.2f);
  return static_cast<float>(Trunc(x + x) + 24);
}

float Formulas::FuncCoolerSpeed(std::int32_t Lvl) {
  static const float table[] = {1.0f, 1.15f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.07f * Minus(Lvl, 6) + 1.7f;
}

float Formulas::FuncMaxTemp(std::int32_t Lvl) {
  static const float table[] = {60.0f, 75.0f, 90.0f, 100.0f, 110.0f, 120.0f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  // Truncated on purpose: the tail shows whole degrees.
  return static_cast<float>(Trunc(Pow(Minus(Lvl, 5), 1.2f) * 10.0f + 120.0f));
}

float Formulas::FuncKoefBlockTemp(std::int32_t Lvl) {
  static const float table[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.06f * Minus(Lvl, 6) + 1.6f;
}

float Formulas::FuncStrenghtN2O(std::int32_t Lvl) {
  static const float table[] = {0.0f, 30.0f, 35.0f, 40.0f, 45.0f, 50.0f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 2.0f * Minus(Lvl, 5) + 50.0f;
}

float Formulas::FuncRecoverN2O(std::int32_t Lvl) {
  static const float table[] = {0.2f, 0.25f, 0.3f, 0.33f, 0.36f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.02f * Minus(Lvl, 4) + 0.36f;
}

float Formulas::FuncVolumeN2O(std::int32_t Lvl) {
  if (Lvl <= 0) return 300.0f;
  return static_cast<float>(40 * static_cast<std::int64_t>(Lvl) + 300);
}

float Formulas::FuncStrenghtCold(std::int32_t Lvl) {
  static const float table[] = {5.0f, 5.5f, 6.0f, 6.5f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  if (Lvl <= 23) return 0.3f * Minus(Lvl, 3) + 6.5f;
  return 0.2f * Minus(Lvl, 23) + 12.5f;
}

float Formulas::FuncMoneyMult(std::int32_t Lvl) {
  static const float table[] = {1.0f, 1.15f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return 0.06f * Minus(Lvl, 6) + 1.7f;
}

float Formulas::FuncSimpleObject(std::int32_t Lvl) { return Lvl == 0 ? 0.0f : 1.0f; }

float Formulas::StCost(std::int32_t Lvl) {
  static const float table[] = {10.0f,    20.0f,    50.0f,    100.0f,   160.0f,   250.0f,   400.0f,    600.0f,
                                1000.0f,  1500.0f,  2200.0f,  3000.0f,  4000.0f,  6000.0f,  9000.0f,   12000.0f,
                                15000.0f, 20000.0f, 25000.0f, 35000.0f, 50000.0f, 70000.0f, 100000.0f};
  float price;
  if (!FromTable(Lvl, table, price)) price = Pow(1.25f, Minus(Lvl, 22)) * 100000.0f;
  // Mid-range prices read better as whole thousands; 100000 itself and the millions stay exact.
  if (price > 100000.0f && price < 1000000.0f) price = static_cast<float>(Trunc(price / 1000.0f) * 1000);
  return price;
}

float Formulas::FuncMaxBank(std::int32_t Lvl) {
  const std::int64_t n = Trunc(Pow(Minus(Lvl, -1), 0.75f) * 6.0f);
  const std::int64_t costLvl = 2 * static_cast<std::int64_t>(Lvl) + 9;
  const std::int32_t clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      costLvl, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  return (StCost(clamped) * static_cast<float>(n)) * 0.1f;
}

float Formulas::FuncNeedExp(std::int32_t Lvl) {
  // The integer 15 * L^2 leaves 32 bits from level 11966 and even 64 bits near the ends of
  // the int range; as a double it is exact wherever an integer would have been.
  const std::int64_t L = Lvl;
  const double square = 15.0 * static_cast<double>(L * L);
  return Pow(1.28f, static_cast<float>(Lvl)) * 50.0f + static_cast<float>(square);
}

// Both walks end: FuncNeedExp grows geometrically to infinity, which drives any finite or
// infinite remainder to -inf or NaN, and neither compares greater than 0.
std::int32_t Formulas::FuncLvlExp(float Exp) {
  float e = Exp + 1.0f;
  std::int32_t n = 0;
  while (e > 0.0f) {
    n = n + 1;
    e = e - FuncNeedExp(n);
  }
  return n;
}

float Formulas::FuncLostExp(float Exp) {
  float e = Exp + 1.0f;
  std::int32_t n = 1;
  while (e > 0.0f) {
    e = e - FuncNeedExp(n);
    n = n + 1;
  }
  return -e;
}

float Formulas::FuncPercentRest(std::int32_t Lvl) {
  const float product = static_cast<float>(3 * static_cast<std::int64_t>(Lvl));
  return std::min(product + 30.0f, 100.0f);
}

float Formulas::FuncCostHideAds(std::int32_t Lvl) { return Pow(1.15f, static_cast<float>(Lvl)) * 10.0f; }

std::int32_t Formulas::FuncLetterStandartCostUpgrade(std::int32_t Lvl) {
  if (Lvl < 2) return 0;
  return std::min(Lvl / 4 + 2, 6);
}

float Formulas::FuncTimeImmune() { return -20.0f; }

float Formulas::FuncOppHP(std::int32_t Lvl) {
  static const float table[] = {10.0f,    22.0f,    50.0f,     100.0f,    130.0f,    200.0f,    300.0f,
                                500.0f,   750.0f,   1000.0f,   1500.0f,   2000.0f,   3200.0f,   5000.0f,
                                8000.0f,  12000.0f, 18000.0f,  25000.0f,  33000.0f,  45000.0f,  60000.0f,
                                80000.0f, 100000.0f, 130000.0f, 170000.0f, 250000.0f, 400000.0f};
  float v;
  if (FromTable(Lvl, table, v)) return v;
  return Pow(1.25f, Minus(Lvl, 26)) * 600000.0f;
}

float Formulas::FuncOppRegen(std::int32_t Lvl) {
  if (Lvl < 3) return 0.0f;
  if (Lvl <= 10) return FuncOppHP(Lvl) * 0.01f;
  if (Lvl <= 19) return FuncOppHP(Lvl) * 0.015f;
  return FuncOppHP(Lvl) * 0.025f;
}

float Formulas::FuncOppDefense(std::int32_t Lvl) {
  if (Lvl < 4) return 0.0f;
  if (Lvl == 4) return 2.0f;
  if (Lvl == 25) return 500.0f;
  if (Lvl == 26) return 700.0f;
  const std::int64_t L = Lvl;
  const std::int64_t a = std::max<std::int64_t>(0, (L - 3) * (L - 11) - 5);
  // The integer square times 0.3, formed in double.
  const std::int64_t c = static_cast<std::int64_t>(static_cast<double>((L - 3) * (L - 3)) * 0.3);
  // The power term passes 2^31 at level 106, where a 32-bit sum would wrap negative, and
  // 2^63 soon after; kept as a whole number in double, it grows on and becomes infinite
  // with the power itself. Below level 106 the sum is exact, as in 32 bits.
  double b = 0.0;
  if (L >= 27) b = std::trunc(static_cast<double>(Pow(1.25f, Minus(Lvl, 26)) * 40.0f));
  return static_cast<float>(static_cast<double>(L + c + a - 1) + b);
}

float Formulas::FuncOppWorth(std::int32_t Lvl) {
  const float p = Pow(1.28f, static_cast<float>(Lvl));
  const float m = std::min(0.1f * static_cast<float>(Lvl) + 1.0f, 1.6f);
  return (FuncOppHP(Lvl) * (m * (p * 0.6f))) * BalanceTimeScale();
}

float Formulas::FuncOppIncome(std::int32_t Lvl) {
  if (Lvl < 5) return 0.0f;
  // The reward already carries the time scale; the income applies it once more, by design.
  return (FuncOppWorth(Lvl) / (Pow(static_cast<float>(Lvl), 0.9f) * 1200.0f)) * BalanceTimeScale();
}

float Formulas::FuncOppGumPercent(std::int32_t Lvl) {
  if (Lvl < 9) return 0.0f;
  return static_cast<float>(std::min<std::int64_t>(5 * static_cast<std::int64_t>(Lvl) - 35, 100));
}

float Formulas::FuncOppMissPercent(std::int32_t Lvl) {
  if (Lvl < 14) return 0.0f;
  return static_cast<float>(std::min<std::int64_t>(5 * static_cast<std::int64_t>(Lvl) - 60, 100));
}

float Formulas::FuncBaseDecreaseTempPerSec(float CurrentTemperature) {
  return Pow(CurrentTemperature - 19.0f, 0.35f) * 0.14f;
}

float Formulas::FuncAddTemperaturePerShoot(float Damage) { return Pow(Damage, 0.8f) * 0.36f; }

float Formulas::FuncThresholdTemperature() { return 20.0f; }

float Formulas::FuncOverheatingTime() { return 6.0f; }

float Formulas::FuncShrapnelKoef() { return 0.6f; }

}  // namespace FormulasSpace
