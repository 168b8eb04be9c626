// `overheat balance` run as a process: the sheet's shape, values that read back exactly
// as the formulas give them, the cohort scale, JSON output and the exit codes.
#include <gtest/gtest.h>

#include "support/RunOverheat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formulas/Formulas.h"
#include "monetisation/ABTestingSystem.h"

using FormulasSpace::Formulas;

namespace {

// A column sets just one of its two functions and leaves the other null: value for float curves,
// count for whole numbers. The choice decides how a cell is compared, by bits or as text.
struct Column {
  const char* name;
  float (*value)(std::int32_t);
  std::int32_t (*count)(std::int32_t);
};

// The sheet's columns in the order the command promises.
const Column kColumns[] = {
    {"FuncMyDmg", Formulas::FuncMyDmg, nullptr},
    {"FuncShansCrit", Formulas::FuncShansCrit, nullptr},
    {"FuncCrit", Formulas::FuncCrit, nullptr},
    {"FuncColdPercent", Formulas::FuncColdPercent, nullptr},
    {"FuncShinerPercent", Formulas::FuncShinerPercent, nullptr},
    {"FuncAcedPercent", Formulas::FuncAcedPercent, nullptr},
    {"FuncUnGumPercent", Formulas::FuncUnGumPercent, nullptr},
    {"FuncTimeOrb", Formulas::FuncTimeOrb, nullptr},
    {"FuncShrapnel", Formulas::FuncShrapnel, nullptr},
    {"FuncStrenghtAced", Formulas::FuncStrenghtAced, nullptr},
    {"FuncStrenghtShiner", Formulas::FuncStrenghtShiner, nullptr},
    {"FuncChanceUnMiss", Formulas::FuncChanceUnMiss, nullptr},
    {"FuncCountMiniCannon", Formulas::FuncCountMiniCannon, nullptr},
    {"FuncCritMiniCannon", Formulas::FuncCritMiniCannon, nullptr},
    {"FuncAttackSpeedMiniCannon", Formulas::FuncAttackSpeedMiniCannon, nullptr},
    {"FuncAttackMiniCannon", Formulas::FuncAttackMiniCannon, nullptr},
    {"FuncCoolerSpeed", Formulas::FuncCoolerSpeed, nullptr},
    {"FuncMaxTemp", Formulas::FuncMaxTemp, nullptr},
    {"FuncKoefBlockTemp", Formulas::FuncKoefBlockTemp, nullptr},
    {"FuncStrenghtN2O", Formulas::FuncStrenghtN2O, nullptr},
    {"FuncRecoverN2O", Formulas::FuncRecoverN2O, nullptr},
    {"FuncVolumeN2O", Formulas::FuncVolumeN2O, nullptr},
    {"FuncStrenghtCold", Formulas::FuncStrenghtCold, nullptr},
    {"FuncMoneyMult", Formulas::FuncMoneyMult, nullptr},
    {"FuncSimpleObject", Formulas::FuncSimpleObject, nullptr},
    {"StCost", Formulas::StCost, nullptr},
    {"FuncMaxBank", Formulas::FuncMaxBank, nullptr},
    {"FuncNeedExp", Formulas::FuncNeedExp, nullptr},
    {"FuncPercentRest", Formulas::FuncPercentRest, nullptr},
    {"FuncCostHideAds", Formulas::FuncCostHideAds, nullptr},
    {"FuncLetterStandartCostUpgrade", nullptr, Formulas::FuncLetterStandartCostUpgrade},
    {"FuncOppHP", Formulas::FuncOppHP, nullptr},
    {"FuncOppRegen", Formulas::FuncOppRegen, nullptr},
    {"FuncOppDefense", Formulas::FuncOppDefense, nullptr},
    {"FuncOppWorth", Formulas::FuncOppWorth, nullptr},
    {"FuncOppIncome", Formulas::FuncOppIncome, nullptr},
    {"FuncOppGumPercent", Formulas::FuncOppGumPercent, nullptr},
    {"FuncOppMissPercent", Formulas::FuncOppMissPercent, nullptr},
};
// Taken from the table, so it follows when a column is added. A row of the sheet has one cell
// more, because the level comes first.
constexpr std::size_t kColumnCount = sizeof kColumns / sizeof kColumns[0];

// Every run gets a scratch directory of its own, which lives until the process has finished, so
// one run cannot leave files for the next.
RunResult RunBalance(const std::vector<std::string>& args) {
  ScratchDir scratch;
  std::vector<std::string> full = {"balance"};
  full.insert(full.end(), args.begin(), args.end());
  return RunOverheat(scratch, full);
}

// A separator at the very end adds no empty part: "a\nb\n" gives two parts. The line counts in the
// tests depend on this, since the output's last newline is not counted as another line.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// Each printed number must be exactly the value the function gives in this process.
void ExpectCellIsTheValue(const std::string& cell, const Column& column, std::int32_t level) {
  // Whole numbers are compared as text, so a cell printed with a decimal point or an exponent
  // fails even if its value is equal.
  if (column.count != nullptr) {
    EXPECT_EQ(cell, std::to_string(column.count(level))) << column.name << " at " << level;
    return;
  }
  char* end = nullptr;
  const float read = std::strtof(cell.c_str(), &end);
  // The parse must stop at the end of the cell, so trailing characters fail here. The word inf is
  // a valid number to strtof and passes.
  ASSERT_EQ(*end, '\0') << column.name << " at " << level << ": '" << cell << "'";
  const float expected = column.value(level);
  // Comparing the bytes asks for the very same float, so a value printed with too few digits fails
  // even when it is off by the last bit only.
  EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0)
      << column.name << " at " << level << ": printed " << cell << ", function gives " << expected;
}

// Checks a CSV sheet of levels from..to against the formulas under the current scale.
void ExpectSheet(const std::string& csv, std::int32_t from, std::int32_t to) {
  const std::vector<std::string> lines = Split(csv, '\n');
  // One line for each level, both ends included, and one for the header: 0 to 100 gives 102. The
  // check also keeps the indexing below within bounds.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(to - from + 2));
  for (std::int32_t level = from; level <= to; ++level) {
    // The + 1 skips the header, so for a sheet from 100 to 110, level 100 is at lines[1].
    const std::vector<std::string> cells = Split(lines[level - from + 1], ',');
    ASSERT_EQ(cells.size(), kColumnCount + 1) << "level " << level;
    ASSERT_EQ(cells[0], std::to_string(level));
    for (std::size_t i = 0; i < kColumnCount; ++i) ExpectCellIsTheValue(cells[i + 1], kColumns[i], level);
  }
}

class BalanceCommand : public ::testing::Test {
 protected:
  // The expected values are computed in this process under its current scale. An ABTestingSystem
  // left over from another test could change them while the command's own process knew nothing of
  // it.
  void SetUp() override { ASSERT_EQ(ABTestingSystem::Instance, nullptr); }
};

}  // namespace

// The header is built from the table, so a column that is renamed, moved or added in the command
// must be changed in kColumns too.
TEST_F(BalanceCommand, DefaultSheetHasTheHeaderAndLevels0To100) {
  const RunResult r = RunBalance({});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string header = "level";
  for (const Column& c : kColumns) header += std::string(",") + c.name;
  const std::vector<std::string> lines = Split(r.out, '\n');
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], header);
  ExpectSheet(r.out, 0, 100);
}

// Ranges that cross the overflow fixes, and the top of the accepted levels, where many
// curves have left the float range and print as inf.
TEST_F(BalanceCommand, PrintedValuesReadBackExactlyAcrossTheLevelRange) {
  const struct {
    std::int32_t from, to;
  } ranges[] = {{100, 110}, {46330, 46340}, {999995, 1000000}};
  for (const auto& range : ranges) {
    const RunResult r = RunBalance({"--from", std::to_string(range.from), "--to", std::to_string(range.to)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectSheet(r.out, range.from, range.to);
  }
}

// This uses the joined form of the options, --from=7, where other tests pass name and value as
// separate arguments. Both must work.
TEST_F(BalanceCommand, SingleLevelRangeGivesOneRow) {
  const RunResult r = RunBalance({"--from=7", "--to=7"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ExpectSheet(r.out, 7, 7);
}

TEST_F(BalanceCommand, CohortScalesTheSheetLikeTheGame) {
  for (const char* cohort : {"0", "1", "2"}) {
    const RunResult r = RunBalance({"--from", "0", "--to", "40", "--cohort", cohort});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The local system gives the formulas here the same cohort that the command was given. It is
    // destroyed at the end of each pass, so the next cohort starts without it.
    ABTestingSystem system;
    system.TMoneyScale.SetCurrentCohort(std::atoi(cohort));
    SCOPED_TRACE(std::string("cohort ") + cohort);
    ExpectSheet(r.out, 0, 40);
  }
  // The worth column really moves with the cohort: cohort 2 doubles it.
  const std::vector<std::string> plain = Split(Split(RunBalance({"--from=10", "--to=10"}).out, '\n')[1], ',');
  const std::vector<std::string> doubled =
      Split(Split(RunBalance({"--from=10", "--to=10", "--cohort=2"}).out, '\n')[1], ',');
  // The level cell comes first, then the column at index 34 of the table. The name check below
  // fails if a change to the table moves that column.
  const std::size_t worth = 1 + 34;
  ASSERT_STREQ(kColumns[worth - 1].name, "FuncOppWorth");
  // Exact equality is fair here: doubling a float only raises its exponent, and the printed values
  // read back without loss.
  EXPECT_EQ(std::strtof(doubled[worth].c_str(), nullptr), 2.0f * std::strtof(plain[worth].c_str(), nullptr));
}

// The 31 levels and the two bracket lines make 33 lines. The range must stay where all curves are
// finite, since a null would fail the number check.
TEST_F(BalanceCommand, JsonListsOneObjectPerLevelWithTheSameValues) {
  const RunResult r = RunBalance({"--from", "0", "--to", "30", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Split(r.out, '\n');
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines.front(), "[");
  EXPECT_EQ(lines.back(), "]");
  for (std::int32_t level = 0; level <= 30; ++level) {
    std::string line = lines[level + 1];
    // Every object but the last is followed by a comma, so the closing text is two characters
    // long, or one for level 30.
    const std::string close = level < 30 ? "}," : "}";
    ASSERT_EQ(line.substr(0, 3), "  {") << line;
    ASSERT_EQ(line.substr(line.size() - close.size()), close) << line;
    // Drops the two spaces and the brace in front and the closing text behind, leaving only the
    // pairs. Splitting on commas then works because neither the keys nor the numbers contain one.
    line = line.substr(3, line.size() - 3 - close.size());
    const std::vector<std::string> pairs = Split(line, ',');
    ASSERT_EQ(pairs.size(), kColumnCount + 1);
    EXPECT_EQ(pairs[0], "\"level\":" + std::to_string(level));
    for (std::size_t i = 0; i < kColumnCount; ++i) {
      const std::string key = std::string("\"") + kColumns[i].name + "\":";
      ASSERT_EQ(pairs[i + 1].substr(0, key.size()), key);
      ExpectCellIsTheValue(pairs[i + 1].substr(key.size()), kColumns[i], level);
    }
  }
}

// JSON has no infinity: curves that outgrow float print null there, inf in CSV.
TEST_F(BalanceCommand, JsonWritesNullWhereCsvWritesInf) {
  // The test means something only while this curve overflows at the top level, so a change of
  // balance that makes it finite stops here with a clear cause.
  ASSERT_TRUE(std::isinf(Formulas::FuncOppHP(1000000)));
  const RunResult json = RunBalance({"--from=1000000", "--to=1000000", "--format=json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"FuncOppHP\":null"), std::string::npos) << json.out;
  EXPECT_EQ(json.out.find("inf"), std::string::npos);
  const RunResult csv = RunBalance({"--from=1000000", "--to=1000000"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(Split(Split(csv.out, '\n')[1], ',')[1 + 31], "inf");
}

// The cases cover a reversed range, values below 0 and above 1000000, one too large for 32 bits,
// text that is not a whole number, and unknown choices and options.
TEST_F(BalanceCommand, BadInputPrintsOneLineOnStderrAndExits2) {
  const std::vector<std::vector<std::string>> cases = {
      {"--from", "5", "--to", "4"}, {"--from=-1"},          {"--to", "-1"},       {"--from", "abc"},
      {"--to", "1.5"},              {"--to", ""},            {"--to", "1000001"},  {"--from=99999999999"},
      {"--format", "xml"},          {"--cohort", "3"},       {"--cohort", "one"},  {"--unknown"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    const RunResult r = RunBalance(args);
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    ASSERT_FALSE(r.err.empty()) << shown;
    // The first newline must also be the last character, which means exactly one complete line.
    // The check for empty output comes first because size() - 1 would wrap around at zero.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << ": " << r.err;
  }
}

// The top level 1000000 is accepted, while 1000001 is among the refused cases above. The output is
// the header and one row.
TEST_F(BalanceCommand, AcceptsTheWholeLevelRangeBounds) {
  const RunResult r = RunBalance({"--from", "1000000", "--to", "1000000"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Split(r.out, '\n').size(), 2u);
}
