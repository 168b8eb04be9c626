// The balance formulas against the designers' tables and edge cases, the A/B time scale,
// and the levels where 32-bit arithmetic used to overflow.
#include "formulas/Formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "formulas/FormulaColumns.h"

using FormulasSpace::Formulas;

namespace {

using LevelFn = float (*)(std::int32_t);

// Tests that touch the A/B time scale start and end with none installed.
class FormulasTimeScale : public ::testing::Test {
 protected:
  // A fatal failure here makes the test body be skipped. A scale left over from elsewhere would
  // multiply worth and income and make the expected numbers meaningless.
  void SetUp() override { ASSERT_EQ(Formulas::GetBalanceScale(), nullptr); }
  void TearDown() override { EXPECT_EQ(Formulas::GetBalanceScale(), nullptr); }
};

// A fixed balance scale, installed while it lives.
class InstalledScale final : public FormulasSpace::BalanceScale {
 public:
  // The formulas keep one pointer for the whole program, and it now points at this object, so the
  // object must stay in place and alive while any formula runs.
  explicit InstalledScale(float scale) : scale_(scale) { Formulas::SetBalanceScale(this); }
  // Sets the pointer to null instead of bringing back an earlier one, so two of these must not be
  // nested: the inner one would remove the outer one's scale as well.
  ~InstalledScale() { Formulas::SetBalanceScale(nullptr); }
  float GetBalanseTimeScale() const override { return scale_; }

 private:
  float scale_;
};

// A value the balance sheet gives rounded: the tolerance is half a unit of its last digit.
// Whole numbers are exact unless `rounded` says trailing zeros stand for dropped digits.
void ExpectMatchesPrinted(float actual, const char* printed, bool rounded, const std::string& what) {
  // Kept in double, so that parsing the printed number adds no error comparable to the tolerance.
  const double expected = std::strtod(printed, nullptr);
  const char* point = std::strchr(printed, '.');
  double tolerance = 0;
  if (point != nullptr) {
    // Counts the digits after the point: "0.466" has three, which gives 0.0005.
    tolerance = 0.5 * std::pow(10.0, -static_cast<double>(std::strlen(point + 1)));
  } else if (rounded) {
    int zeros = 0;
    // Stops before the first character, so a lone "0" counts no zeros. For "243390" it counts one,
    // giving a tolerance of 5; for "235390000" four, giving 5000. With no trailing zeros the
    // tolerance is 0.5.
    for (std::size_t i = std::strlen(printed); i > 1 && printed[i - 1] == '0'; --i) ++zeros;
    tolerance = 0.5 * std::pow(10.0, zeros);
  }
  // Reached with 0 only by a whole number that is not marked as rounded. The expected value is
  // narrowed to float first, so that both sides have the same precision.
  if (tolerance == 0) {
    EXPECT_EQ(actual, static_cast<float>(expected)) << what;
  } else {
    EXPECT_NEAR(actual, expected, tolerance) << what << " (printed " << printed << ")";
  }
}

// One expected value of one level function. The name is kept beside the pointer because a function
// pointer can't say in a failure message which formula was wrong.
struct PointCase {
  const char* name;
  LevelFn fn;
  std::int32_t level;
  float expected;
};

}  // namespace

// Each ladder's table for the first levels, with every level <= 0 taking the first column.
TEST(Formulas, LadderFunctionsFollowTheirTablesAndClampLowLevels) {
  struct Ladder {
    const char* name;
    LevelFn fn;
    // The index is the level, so the entry at 0 is also what every negative level must give. The
    // lists differ in length because the ladders do not all have the same number of tabulated
    // levels worth listing.
    std::vector<float> firstLevels;  // levels 0, 1, 2, ...
  };
  const Ladder ladders[] = {
      {"FuncShansCrit", Formulas::FuncShansCrit, {0, 4, 5, 5.5f, 6, 6.5f}},
      {"FuncColdPercent", Formulas::FuncColdPercent, {0, 3, 4, 5, 5.5f, 6}},
      {"FuncShinerPercent", Formulas::FuncShinerPercent, {0, 1.5f, 2, 2.4f, 2.7f, 3}},
      {"FuncAcedPercent", Formulas::FuncAcedPercent, {0, 2, 3, 3.3f, 3.6f, 3.8f}},
      {"FuncUnGumPercent", Formulas::FuncUnGumPercent, {0, 1.5f, 2, 2.3f, 2.5f, 2.7f}},
      {"FuncTimeOrb", Formulas::FuncTimeOrb, {3.6f, 4.4f, 4.6f, 4.8f, 5.0f, 5.2f}},
      {"FuncShrapnel", Formulas::FuncShrapnel, {0, 0.2f, 0.25f, 0.3f, 0.34f, 0.37f, 0.4f}},
      {"FuncCrit", Formulas::FuncCrit, {1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.1f}},
      {"FuncAttackSpeedMiniCannon", Formulas::FuncAttackSpeedMiniCannon, {0.25f, 0.35f, 0.4f, 0.45f, 0.5f}},
      {"FuncAttackMiniCannon", Formulas::FuncAttackMiniCannon, {6, 9, 12, 15, 18, 20, 22}},
      {"FuncCoolerSpeed", Formulas::FuncCoolerSpeed, {1, 1.15f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f}},
      {"FuncMaxTemp", Formulas::FuncMaxTemp, {60, 75, 90, 100, 110, 120}},
      {"FuncKoefBlockTemp", Formulas::FuncKoefBlockTemp, {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f}},
      {"FuncStrenghtN2O", Formulas::FuncStrenghtN2O, {0, 30, 35, 40, 45, 50}},
      {"FuncRecoverN2O", Formulas::FuncRecoverN2O, {0.2f, 0.25f, 0.3f, 0.33f, 0.36f}},
      {"FuncStrenghtCold", Formulas::FuncStrenghtCold, {5, 5.5f, 6, 6.5f}},
      {"FuncMoneyMult", Formulas::FuncMoneyMult, {1, 1.15f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f}},
      {"FuncCountMiniCannon", Formulas::FuncCountMiniCannon, {0, 1, 2, 3, 4, 4, 4}},
  };
  for (const Ladder& ladder : ladders) {
    for (std::size_t lvl = 0; lvl < ladder.firstLevels.size(); ++lvl)
      EXPECT_EQ(ladder.fn(static_cast<std::int32_t>(lvl)), ladder.firstLevels[lvl]) << ladder.name << " at " << lvl;
    // The smallest integer is included because a formula that subtracts from the level before
    // clamping it would overflow there.
    for (std::int32_t lvl : {-1, -7, -1000, std::numeric_limits<std::int32_t>::min()})
      EXPECT_EQ(ladder.fn(lvl), ladder.firstLevels[0]) << ladder.name << " at " << lvl;
  }
}

// The linear tails, their switch points and the closed-form functions.
TEST(Formulas, TailsAndClosedFormsGiveTheDesignedValues) {
  // Most entries sit on or beside a point where a rule changes. FuncColdPercent gains 0.25 a level
  // from 6 at level 5 up to 15 at level 41, then only 0.12 at level 42. FuncChanceUnMiss gains 2 a
  // level from 15 at level 5, reaching 99 at level 47; the next step would be 101, so it is held
  // at 100. FuncPercentRest starts at 30, gains 3 a level and is cut off at 100 in the same way.
  const PointCase cases[] = {
      {"FuncShansCrit", Formulas::FuncShansCrit, 6, 6.75f},
      {"FuncShansCrit", Formulas::FuncShansCrit, 25, 11.5f},
      {"FuncColdPercent", Formulas::FuncColdPercent, 6, 6.25f},
      {"FuncColdPercent", Formulas::FuncColdPercent, 41, 15.0f},
      {"FuncColdPercent", Formulas::FuncColdPercent, 42, 15.12f},
      {"FuncShinerPercent", Formulas::FuncShinerPercent, 6, 3.15f},
      {"FuncAcedPercent", Formulas::FuncAcedPercent, 6, 4.0f},
      {"FuncUnGumPercent", Formulas::FuncUnGumPercent, 6, 2.88f},
      {"FuncTimeOrb", Formulas::FuncTimeOrb, 0, 3.6f},
      {"FuncTimeOrb", Formulas::FuncTimeOrb, 6, 5.3f},
      {"FuncShrapnel", Formulas::FuncShrapnel, 7, 0.43f},
      {"FuncCrit", Formulas::FuncCrit, 7, 2.15f},
      {"FuncCrit", Formulas::FuncCrit, 20, 2.8f},
      {"FuncCrit", Formulas::FuncCrit, 21, 2.8665f},
      {"FuncAttackSpeedMiniCannon", Formulas::FuncAttackSpeedMiniCannon, 0, 0.25f},
      {"FuncAttackSpeedMiniCannon", Formulas::FuncAttackSpeedMiniCannon, 5, 0.54f},
      {"FuncAttackMiniCannon", Formulas::FuncAttackMiniCannon, 6, 22.0f},
      {"FuncAttackMiniCannon", Formulas::FuncAttackMiniCannon, 7, 26.0f},
      {"FuncAttackMiniCannon", Formulas::FuncAttackMiniCannon, 10, 34.0f},
      {"FuncCoolerSpeed", Formulas::FuncCoolerSpeed, 7, 1.77f},
      {"FuncMaxTemp", Formulas::FuncMaxTemp, 5, 120.0f},
      {"FuncMaxTemp", Formulas::FuncMaxTemp, 6, 130.0f},
      {"FuncMaxTemp", Formulas::FuncMaxTemp, 7, 142.0f},
      {"FuncMaxTemp", Formulas::FuncMaxTemp, 8, 157.0f},
      {"FuncKoefBlockTemp", Formulas::FuncKoefBlockTemp, 7, 1.66f},
      {"FuncStrenghtN2O", Formulas::FuncStrenghtN2O, 6, 52.0f},
      {"FuncRecoverN2O", Formulas::FuncRecoverN2O, 5, 0.38f},
      {"FuncStrenghtCold", Formulas::FuncStrenghtCold, 4, 6.8f},
      {"FuncStrenghtCold", Formulas::FuncStrenghtCold, 23, 12.5f},
      {"FuncStrenghtCold", Formulas::FuncStrenghtCold, 24, 12.7f},
      {"FuncMoneyMult", Formulas::FuncMoneyMult, 7, 1.76f},
      {"FuncCountMiniCannon", Formulas::FuncCountMiniCannon, 100, 4.0f},
      {"FuncMyDmg", Formulas::FuncMyDmg, 0, 2.0f},
      {"FuncMyDmg", Formulas::FuncMyDmg, 1, 2.77f},
      {"FuncMyDmg", Formulas::FuncMyDmg, 30, 86.0f},
      {"FuncMyDmg", Formulas::FuncMyDmg, 31, 92.07f},
      {"FuncStrenghtAced", Formulas::FuncStrenghtAced, -3, 60.0f},
      {"FuncStrenghtAced", Formulas::FuncStrenghtAced, 0, 60.0f},
      {"FuncStrenghtAced", Formulas::FuncStrenghtAced, 1, 100.0f - 400.0f / 11.0f},
      {"FuncStrenghtAced", Formulas::FuncStrenghtAced, 10, 80.0f},
      {"FuncStrenghtShiner", Formulas::FuncStrenghtShiner, 0, 25.0f},
      {"FuncStrenghtShiner", Formulas::FuncStrenghtShiner, 1, 30.0f},
      {"FuncStrenghtShiner", Formulas::FuncStrenghtShiner, 10, 56.25f},
      {"FuncChanceUnMiss", Formulas::FuncChanceUnMiss, 0, 0.0f},
      {"FuncChanceUnMiss", Formulas::FuncChanceUnMiss, 4, 12.0f},
      {"FuncChanceUnMiss", Formulas::FuncChanceUnMiss, 5, 15.0f},
      {"FuncChanceUnMiss", Formulas::FuncChanceUnMiss, 47, 99.0f},
      {"FuncChanceUnMiss", Formulas::FuncChanceUnMiss, 48, 100.0f},
      {"FuncChanceUnMiss", Formulas::FuncChanceUnMiss, 1000, 100.0f},
      {"FuncVolumeN2O", Formulas::FuncVolumeN2O, -2, 300.0f},
      {"FuncVolumeN2O", Formulas::FuncVolumeN2O, 0, 300.0f},
      {"FuncVolumeN2O", Formulas::FuncVolumeN2O, 1, 340.0f},
      {"FuncVolumeN2O", Formulas::FuncVolumeN2O, 10, 700.0f},
      {"FuncCritMiniCannon", Formulas::FuncCritMiniCannon, 0, 0.0f},
      {"FuncCritMiniCannon", Formulas::FuncCritMiniCannon, 1, 15.0f},
      {"FuncCritMiniCannon", Formulas::FuncCritMiniCannon, 50, 15.0f},
      {"FuncSimpleObject", Formulas::FuncSimpleObject, 0, 0.0f},
      {"FuncSimpleObject", Formulas::FuncSimpleObject, 1, 1.0f},
      {"FuncSimpleObject", Formulas::FuncSimpleObject, 7, 1.0f},
      {"FuncSimpleObject", Formulas::FuncSimpleObject, -1, 1.0f},
      {"FuncPercentRest", Formulas::FuncPercentRest, 0, 30.0f},
      {"FuncPercentRest", Formulas::FuncPercentRest, 23, 99.0f},
      {"FuncPercentRest", Formulas::FuncPercentRest, 24, 100.0f},
      {"FuncCostHideAds", Formulas::FuncCostHideAds, 0, 10.0f},
      {"FuncCostHideAds", Formulas::FuncCostHideAds, 2, 13.225f},
      {"FuncNeedExp", Formulas::FuncNeedExp, 0, 50.0f},
      {"FuncNeedExp", Formulas::FuncNeedExp, 1, 79.0f},
      {"FuncNeedExp", Formulas::FuncNeedExp, 2, 141.92f},
  };
  // Allows a few units in the last place, because the expected values are short decimals rather
  // than exact floats. Exact bits are checked separately below.
  for (const PointCase& c : cases) EXPECT_FLOAT_EQ(c.fn(c.level), c.expected) << c.name << " at " << c.level;
}

// Bit-exact values from evaluating each step in single precision in the written order;
// several of them differ from the same formula evaluated in double and rounded once.
TEST(Formulas, TailsRoundEverySingleStepInTheWrittenOrder) {
  // Nine significant digits are enough to name one float exactly, so these literals stand for
  // single bit patterns. Regrouping the terms of a formula, or computing part of it in double, can
  // change the last digit and fail here even though the result looks the same when rounded.
  const PointCase cases[] = {
      {"FuncCrit", Formulas::FuncCrit, 22, 2.93599987f},
      {"FuncCrit", Formulas::FuncCrit, 23, 3.00849986f},
      {"FuncCrit", Formulas::FuncCrit, 99, 17.2964993f},
      {"FuncMyDmg", Formulas::FuncMyDmg, 77, 738.830017f},
      {"FuncMyDmg", Formulas::FuncMyDmg, 999, 165426.469f},
      {"FuncColdPercent", Formulas::FuncColdPercent, 500, 70.0800018f},
      {"FuncStrenghtCold", Formulas::FuncStrenghtCold, 999, 207.699997f},
      {"FuncKoefBlockTemp", Formulas::FuncKoefBlockTemp, 1000, 61.2399979f},
      {"FuncCoolerSpeed", Formulas::FuncCoolerSpeed, 1000, 71.2799988f},
      {"FuncRecoverN2O", Formulas::FuncRecoverN2O, 7, 0.420000017f},
  };
  for (const PointCase& c : cases) EXPECT_EQ(c.fn(c.level), c.expected) << c.name << " at " << c.level;
}

TEST(Formulas, StCostFollowsItsTableUpToLevel22) {
  // Indexed by level, 0 to 22. The prices follow no single ratio, so they have to come from a
  // table; the steady growth starts only after the last entry.
  const float prices[] = {10,    20,    50,    100,   160,   250,   400,   600,   1000,  1500,   2200,  3000,
                          4000,  6000,  9000,  12000, 15000, 20000, 25000, 35000, 50000, 70000, 100000};
  for (std::int32_t lvl = 0; lvl <= 22; ++lvl) EXPECT_EQ(Formulas::StCost(lvl), prices[lvl]) << lvl;
  // Levels below zero take the price of level 0, down to the smallest integer.
  EXPECT_EQ(Formulas::StCost(-1), 10.0f);
  EXPECT_EQ(Formulas::StCost(std::numeric_limits<std::int32_t>::min()), 10.0f);
}

// Strictly between 100000 and 1000000 the price drops to whole thousands; the bounds and
// the millions keep their fraction.
TEST(Formulas, StCostRoundsDownToThousandsOnlyBetween100kAnd1M) {
  // Each level multiplies the price by 1.25. Level 24 is 156250 and shows as 156000. Level 33 is
  // 1164153.25, which follows from the unrounded price of level 32 (about 931322.6) and not from
  // the displayed 931000, so the rounding must not feed into the next level.
  const struct {
    std::int32_t level;
    float expected;
  } cases[] = {{22, 100000.0f}, {23, 125000.0f}, {24, 156000.0f}, {25, 195000.0f},
               {32, 931000.0f}, {33, 1164153.25f}, {34, 1455191.5f}};
  for (const auto& c : cases) EXPECT_EQ(Formulas::StCost(c.level), c.expected) << c.level;
  // Levels 23 to 32 are exactly those whose price lies strictly between the two bounds.
  for (std::int32_t lvl = 23; lvl <= 32; ++lvl) {
    const float price = Formulas::StCost(lvl);
    EXPECT_EQ(std::fmod(price, 1000.0f), 0.0f) << lvl;
    // Dropping up to 999 must never make two neighbouring levels cost the same. The last pass
    // compares the rounded level 32 with the unrounded level 33.
    EXPECT_LT(price, Formulas::StCost(lvl + 1)) << lvl;
  }
}

TEST(Formulas, MaxBankGivesTheDesignedFirstCapacities) {
  // The stats tests compare the player's bank capacity with these same levels, so a change here
  // also changes what a new player can store: 900 at level 0.
  const float capacities[] = {900, 3000, 7800, 19200, 40000, 80500};
  for (std::int32_t lvl = 0; lvl < 6; ++lvl) EXPECT_EQ(Formulas::FuncMaxBank(lvl), capacities[lvl]) << lvl;
}

TEST(Formulas, ExperienceWalksFindTheLevelInProgressAndTheRest) {
  // Level 1 needs 79, yet the missing amount at 0 is 78, one less than the need. At 78 nothing is
  // missing but the level is still 1; at 79 level 2 begins with 141.92 - 1 = 140.92 missing. At
  // 100, 21 of that has been earned, which leaves 119.92.
  const struct {
    float exp;
    std::int32_t level;
    float missing;
  } cases[] = {{0.0f, 1, 78.0f}, {77.0f, 1, 1.0f}, {78.0f, 1, 0.0f}, {79.0f, 2, 140.92f}, {100.0f, 2, 119.92f}};
  for (const auto& c : cases) {
    EXPECT_EQ(Formulas::FuncLvlExp(c.exp), c.level) << c.exp;
    // A tolerance is needed because the walk subtracts floats, and 140.92 has no exact binary
    // form.
    EXPECT_NEAR(Formulas::FuncLostExp(c.exp), c.missing, 1e-3) << c.exp;
  }
}

// The walks subtract a curve that grows to infinity, so even absurd amounts end.
TEST(Formulas, ExperienceWalksEndForHugeAndNonFiniteAmounts) {
  // Infinity stays infinity whatever finite amount is taken from it, and every ordered comparison
  // with NaN is false, so a loop that waits for the amount to run out needs a condition that ends
  // in both cases.
  const float amounts[] = {1e30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
  for (float exp : amounts) {
    const std::int32_t lvl = Formulas::FuncLvlExp(exp);
    EXPECT_GE(lvl, 0) << exp;
    // A loose bound: it does not fix the level for such amounts, only that the walk stops early
    // instead of running through the integers.
    EXPECT_LT(lvl, 1000) << exp;
    (void)Formulas::FuncLostExp(exp);
  }
}

TEST(Formulas, LetterCostStepsEveryFourLevelsUpToSix) {
  // From level 2 the listed costs equal L / 4 + 2 in integer division, capped at 6: level 7 gives
  // 1 + 2 = 3 and level 16 gives 6. Levels up to 1 cost nothing, so the first step goes from 0
  // straight to 2.
  const struct {
    std::int32_t level;
    std::int32_t expected;
  } cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4},
               {11, 4}, {12, 5}, {15, 5}, {16, 6}, {100, 6}};
  for (const auto& c : cases) EXPECT_EQ(Formulas::FuncLetterStandartCostUpgrade(c.level), c.expected) << c.level;
}

TEST(Formulas, ConstantsOfTheSet) {
  EXPECT_EQ(Formulas::FuncTimeImmune(), -20.0f);
  EXPECT_EQ(Formulas::FuncThresholdTemperature(), 20.0f);
  EXPECT_EQ(Formulas::FuncOverheatingTime(), 6.0f);
  // Agrees with the 60% of main damage that the description of the extra cannonballs promises the
  // player, so the number and that text have to change together.
  EXPECT_EQ(Formulas::FuncShrapnelKoef(), 0.6f);
}

TEST(Formulas, ThermalCurvesGiveTheDesignedHeatAndCooling) {
  // These curves take a float argument rather than a level, so they can't share the table type
  // used for the level functions. The expected values are strings because the number of printed
  // digits sets the tolerance.
  const struct {
    float (*fn)(float);
    const char* name;
    float argument;
    const char* printed;
  } cases[] = {
      {Formulas::FuncBaseDecreaseTempPerSec, "FuncBaseDecreaseTempPerSec", 20.0f, "0.14"},
      {Formulas::FuncBaseDecreaseTempPerSec, "FuncBaseDecreaseTempPerSec", 50.0f, "0.466"},
      {Formulas::FuncBaseDecreaseTempPerSec, "FuncBaseDecreaseTempPerSec", 100.0f, "0.652"},
      {Formulas::FuncAddTemperaturePerShoot, "FuncAddTemperaturePerShoot", 2.0f, "0.627"},
      {Formulas::FuncAddTemperaturePerShoot, "FuncAddTemperaturePerShoot", 10.0f, "2.271"},
      {Formulas::FuncAddTemperaturePerShoot, "FuncAddTemperaturePerShoot", 100.0f, "14.33"},
  };
  for (const auto& c : cases)
    ExpectMatchesPrinted(c.fn(c.argument), c.printed, false, std::string(c.name) + "(" + std::to_string(c.argument) + ")");
  // The printed "0.14" alone would accept anything within 0.005. This holds the value closely at
  // 20, the same number that FuncThresholdTemperature returns.
  EXPECT_FLOAT_EQ(Formulas::FuncBaseDecreaseTempPerSec(20.0f), 0.14f);
}

// The enemy's numbers at the balance sheet's sample levels, with no A/B system (scale 1).
TEST_F(FormulasTimeScale, EnemyMatchesTheSampleTable) {
  // The numbers stay as text so that each carries its own precision. In these samples regeneration
  // is a share of hit points: 1% from level 3 to 10, 1.5% at 11 and 14, and 2.5% from level 20, as
  // in 60000 and 1500.
  const struct {
    std::int32_t level;
    const char* hp;
    const char* regen;
    const char* armor;
    const char* worth;
    const char* income;
    const char* gum;
    const char* miss;
  } rows[] = {
      {1, "22", "0", "0", "18.586", "0", "0", "0"},
      {3, "100", "1", "0", "163.58", "0", "0", "0"},
      {4, "130", "1.3", "2", "293.13", "0", "0", "0"},
      {5, "200", "2", "5", "618.48", "0.1211", "0", "0"},
      {9, "1000", "10", "18", "8854.4", "1.021", "10", "0"},
      {10, "1500", "15", "23", "17001", "1.784", "15", "0"},
      {11, "2000", "30", "29", "29014", "2.794", "20", "0"},
      {14, "8000", "120", "77", "243390", "18.86", "35", "10"},
      {20, "60000", "1500", "253", "8028300", "451.4", "65", "40"},
      {26, "400000", "10000", "700", "235390000", "10450", "95", "70"},
      {27, "750000", "18750", "627", "564940000", "24240", "100", "75"},
      {30, "1464843.75", "36621.09", "852", "2314000000", "90320", "100", "90"},
  };
  for (const auto& r : rows) {
    const std::string at = " at " + std::to_string(r.level);
    // Not marked as rounded, so whole hit points such as 400000 must match exactly even though
    // they end in zeros. The same goes for the other columns passed with false.
    ExpectMatchesPrinted(Formulas::FuncOppHP(r.level), r.hp, false, "FuncOppHP" + at);
    ExpectMatchesPrinted(Formulas::FuncOppRegen(r.level), r.regen, false, "FuncOppRegen" + at);
    ExpectMatchesPrinted(Formulas::FuncOppDefense(r.level), r.armor, false, "FuncOppDefense" + at);
    // Large worths are given to five significant digits, so their trailing zeros are dropped
    // digits: 564940000 is accepted within 5000.
    ExpectMatchesPrinted(Formulas::FuncOppWorth(r.level), r.worth, true, "FuncOppWorth" + at);
    ExpectMatchesPrinted(Formulas::FuncOppIncome(r.level), r.income, true, "FuncOppIncome" + at);
    ExpectMatchesPrinted(Formulas::FuncOppGumPercent(r.level), r.gum, false, "FuncOppGumPercent" + at);
    ExpectMatchesPrinted(Formulas::FuncOppMissPercent(r.level), r.miss, false, "FuncOppMissPercent" + at);
  }
}

TEST(Formulas, EnemyEdgeLevels) {
  // Pairs of neighbouring levels on both sides of each change of rule. Regeneration jumps from 15
  // to 30 between levels 10 and 11 as its share of hit points rises. FuncOppGumPercent starts with
  // 10 at level 9 and FuncOppMissPercent with 10 at level 14; both gain 5 a level, reach 100 after
  // 18 levels and stay there. Defense goes from 700 at level 26 to 627 at level 27, so it is not
  // monotonic across that point.
  const PointCase cases[] = {
      {"FuncOppHP", Formulas::FuncOppHP, -4, 10.0f},
      {"FuncOppHP", Formulas::FuncOppHP, 0, 10.0f},
      {"FuncOppHP", Formulas::FuncOppHP, 26, 400000.0f},
      {"FuncOppHP", Formulas::FuncOppHP, 27, 750000.0f},
      {"FuncOppHP", Formulas::FuncOppHP, 28, 937500.0f},
      {"FuncOppRegen", Formulas::FuncOppRegen, 2, 0.0f},
      {"FuncOppRegen", Formulas::FuncOppRegen, 3, 1.0f},
      {"FuncOppRegen", Formulas::FuncOppRegen, 10, 15.0f},
      {"FuncOppRegen", Formulas::FuncOppRegen, 11, 30.0f},
      {"FuncOppRegen", Formulas::FuncOppRegen, 19, 675.0f},
      {"FuncOppRegen", Formulas::FuncOppRegen, 20, 1500.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 3, 0.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 4, 2.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 5, 5.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 24, 423.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 25, 500.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 26, 700.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 27, 627.0f},
      {"FuncOppDefense", Formulas::FuncOppDefense, 28, 696.0f},
      {"FuncOppIncome", Formulas::FuncOppIncome, 4, 0.0f},
      {"FuncOppGumPercent", Formulas::FuncOppGumPercent, 8, 0.0f},
      {"FuncOppGumPercent", Formulas::FuncOppGumPercent, 9, 10.0f},
      {"FuncOppGumPercent", Formulas::FuncOppGumPercent, 26, 95.0f},
      {"FuncOppGumPercent", Formulas::FuncOppGumPercent, 27, 100.0f},
      {"FuncOppGumPercent", Formulas::FuncOppGumPercent, 500, 100.0f},
      {"FuncOppMissPercent", Formulas::FuncOppMissPercent, 13, 0.0f},
      {"FuncOppMissPercent", Formulas::FuncOppMissPercent, 14, 10.0f},
      {"FuncOppMissPercent", Formulas::FuncOppMissPercent, 31, 95.0f},
      {"FuncOppMissPercent", Formulas::FuncOppMissPercent, 32, 100.0f},
      {"FuncOppMissPercent", Formulas::FuncOppMissPercent, 500, 100.0f},
  };
  for (const PointCase& c : cases) EXPECT_FLOAT_EQ(c.fn(c.level), c.expected) << c.name << " at " << c.level;
}

// The armour's power term passes 2^31 at level 106; the sum must keep growing, not wrap.
TEST(Formulas, DefenseKeepsGrowingPastTheLevelWhere32BitsOverflow) {
  // Starts below the overflow and ends above it, so a wrapped sum would show up as a negative
  // value or as a drop between neighbours.
  for (std::int32_t lvl = 100; lvl <= 112; ++lvl) {
    EXPECT_GT(Formulas::FuncOppDefense(lvl), 0.0f) << lvl;
    EXPECT_GT(Formulas::FuncOppDefense(lvl + 1), Formulas::FuncOppDefense(lvl)) << lvl;
  }
  // 2^31 is a power of two and therefore exact as a float, so this pair places the crossing
  // between levels 105 and 106 without rounding doubt.
  EXPECT_LT(Formulas::FuncOppDefense(105), 2147483648.0f);
  EXPECT_GT(Formulas::FuncOppDefense(106), 2147483648.0f);
  // Whole numbers below the overflow, as the integer formula gives.
  EXPECT_EQ(Formulas::FuncOppDefense(105), std::trunc(Formulas::FuncOppDefense(105)));
  // Starts at 27 because the defense is lower there than at 26. Equal neighbours are allowed,
  // since two large results can round to the same float or both be infinite; a NaN would still
  // fail. The assertion is fatal so that one break doesn't print thousands of lines.
  for (std::int32_t lvl = 27; lvl < 20000; ++lvl)
    ASSERT_GE(Formulas::FuncOppDefense(lvl + 1), Formulas::FuncOppDefense(lvl)) << lvl;
}

// (L + 5)^2 passes 2^31 at level 46336.
TEST(Formulas, DamageKeepsGrowingPastTheLevelWhereItsSquareOverflows) {
  // The square at level 46335 is 46340 * 46340 = 2147395600 and still fits in 32 bits; at 46336 it
  // is 2147488281 and does not. The range runs from before the first to after the second.
  for (std::int32_t lvl = 46330; lvl <= 46340; ++lvl) {
    EXPECT_GT(Formulas::FuncMyDmg(lvl), 0.0f) << lvl;
    EXPECT_GT(Formulas::FuncMyDmg(lvl + 1), Formulas::FuncMyDmg(lvl)) << lvl;
  }
  // A floor of about 150 million. A square that had wrapped to a negative number would pull the
  // damage below it.
  EXPECT_GT(Formulas::FuncMyDmg(46336), 0.07f * 2147483648.0f);
}

// No level, however extreme, overflows an integer step (the sanitizers would stop here)
// or turns a level function into NaN.
TEST(Formulas, LevelFunctionsStayDefinedAtExtremeLevels) {
  // Both ends of the integer range are here because steps such as L - 1 or L + 5 overflow only
  // there. The pairs 105, 106 and 46335, 46336 are the crossings from the two tests above.
  const std::int32_t levels[] = {std::numeric_limits<std::int32_t>::min(), -1000000, -1, 0, 1, 105, 106,
                                 46335, 46336, 1000000, std::numeric_limits<std::int32_t>::max() - 1,
                                 std::numeric_limits<std::int32_t>::max()};
  // The loop can only check what is in the column list, so the count is fixed: a level formula
  // added to or dropped from the list has to be noticed here.
  ASSERT_EQ(LevelFormulaColumns().size(), 38u);
  for (const FormulaColumn& column : LevelFormulaColumns()) {
    for (std::int32_t lvl : levels) {
      // A column carries either a float function or an integer one. Infinity is an accepted result
      // at huge levels; only NaN is refused. An integer can't be NaN, so for that kind the call
      // itself is the check.
      if (column.value)
        EXPECT_FALSE(std::isnan(column.value(lvl))) << column.name << " at " << lvl;
      else
        (void)column.count(lvl);  // an integer step that overflowed would stop the sanitizers here
    }
  }
}

TEST_F(FormulasTimeScale, WorthAndIncomeFollowTheMoneyScaleCohort) {
  const std::int32_t levels[] = {1, 5, 9, 14, 20, 27, 30};
  // The reference values are taken before any scale is installed. They can therefore be compared
  // with an installed scale of 1, which must change nothing.
  std::vector<float> worth, income;
  for (std::int32_t lvl : levels) {
    worth.push_back(Formulas::FuncOppWorth(lvl));
    income.push_back(Formulas::FuncOppIncome(lvl));
  }
  for (const float scale : {1.0f, 0.5f, 2.0f}) {
    // Lives for one pass of the loop: its destructor clears the scale before the next one is
    // installed, and before the fixture checks that none is left.
    const InstalledScale installed(scale);
    for (std::size_t i = 0; i < std::size(levels); ++i) {
      // Scaling by a power of two is exact, so the products must match bit for bit; the
      // income carries the scale twice.
      EXPECT_EQ(Formulas::FuncOppWorth(levels[i]), worth[i] * scale) << "scale " << scale << " level " << levels[i];
      // Multiplied one factor at a time, left to right; with 0.5 the income falls to a quarter and
      // with 2 it rises fourfold.
      EXPECT_EQ(Formulas::FuncOppIncome(levels[i]), income[i] * scale * scale)
          << "scale " << scale << " level " << levels[i];
    }
    // Nothing else in the set depends on the scale.
    EXPECT_EQ(Formulas::FuncOppHP(20), 60000.0f);
    EXPECT_EQ(Formulas::StCost(23), 125000.0f);
  }
}

TEST_F(FormulasTimeScale, EdgeValuesOfWorthAndIncomeUnderEachScale) {
  // The scaled values as printed numbers. Worth follows the scale once: 18.586 becomes 9.293 at
  // 0.5. Income follows it twice: 0.1211 becomes 0.0303 at 0.5 and 0.484 at 2. Levels 1 and 5 are
  // the first sample levels where worth and income are above zero.
  const struct {
    float scale;
    const char* worth1;
    const char* income5;
  } cases[] = {{1, "18.586", "0.1211"}, {0.5f, "9.293", "0.0303"}, {2, "37.17", "0.484"}};
  for (const auto& c : cases) {
    // Installed anew for each case and removed at the end of the pass, so the scales never build
    // on one another.
    const InstalledScale installed(c.scale);
    ExpectMatchesPrinted(Formulas::FuncOppWorth(1), c.worth1, false, "FuncOppWorth(1), scale " + std::to_string(c.scale));
    ExpectMatchesPrinted(Formulas::FuncOppIncome(5), c.income5, false,
                         "FuncOppIncome(5), scale " + std::to_string(c.scale));
  }
}

