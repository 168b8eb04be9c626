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
