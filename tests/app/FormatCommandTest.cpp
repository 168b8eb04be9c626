// `overheat format` run as a process: one display text per argument, and exit code 2
// with nothing printed when any argument is not a number.
#include <gtest/gtest.h>

#include "support/RunOverheat.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/HelperStringConverter.h"

namespace {

RunResult RunFormat(const std::vector<std::string>& args) {
  ScratchDir scratch;
  std::vector<std::string> full = {"format"};
  full.insert(full.end(), args.begin(), args.end());
  return RunOverheat(scratch, full);
}

}  // namespace

TEST(FormatCommand, PrintsEachNumberAsTheGameDisplaysIt) {
  const std::vector<std::string> args = {"1000", "-1500", "0.5",  "12345", "1e12", "999.999", "inf",
                                         "-inf", "nan",   "-.5",  "0",     "1e37", "0.125",   "3e33"};
  const RunResult r = RunFormat(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string expected;
  for (const std::string& a : args) expected += HelperStringConverter::GetStringFromFloat(std::strtof(a.c_str(), nullptr)) + "\n";
  EXPECT_EQ(r.out, expected);
  // A few texts spelled out, so the comparison above is not only against itself.
  EXPECT_EQ(r.out.substr(0, 20), "1.00K\n-1.50K\n0.50\n12");
}

// "--" ends the options wherever it stands; numbers that look like options are numbers.
TEST(FormatCommand, TakesValuesThatLookLikeOptionsInTheirOrder) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> numbers;
  } cases[] = {
      {{"--", "-5"}, {"-5"}},
      {{"-5", "--", "3"}, {"-5", "3"}},
      {{"-nan", "1", "-inf"}, {"-nan", "1", "-inf"}},
      {{"1", "--", "--", "2"}, {"1", "--", "2"}},
  };
  for (const auto& c : cases) {
    const RunResult r = RunFormat(c.args);
    std::string expected;
    bool allNumbers = true;
    for (const std::string& n : c.numbers) {
      char* end = nullptr;
      const float v = std::strtof(n.c_str(), &end);
      allNumbers = allNumbers && *end == '\0';
      expected += HelperStringConverter::GetStringFromFloat(v) + "\n";
    }
    EXPECT_EQ(r.exitCode, allNumbers ? 0 : 2) << r.err;
    if (allNumbers) EXPECT_EQ(r.out, expected);
    else EXPECT_NE(r.err.find("not a number: '--'"), std::string::npos) << r.err;
  }
}

TEST(FormatCommand, RejectsAnythingButWholeNumbersWithExitCode2) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"12", "abc"}, {"1.5x"}, {" 5"}, {""}, {"1,5"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& a : args) shown += "'" + a + "' ";
    const RunResult r = RunFormat(args);
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    ASSERT_FALSE(r.err.empty()) << shown;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << ": " << r.err;
  }
}
