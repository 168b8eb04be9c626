// `overheat balance --plot` run as a process: a PNG of the chart's size, an SVG whose curves
// all lie inside the plot (the axes cover the data), cohorts overlaid where they differ,
// and bad plot options exiting 2 with the name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/MarkupTree.h"
#include "support/RunOverheat.h"

namespace {

// Runs the balance command with `--plot` as a separate process and judges the chart by the file it
// leaves behind. The PNG test reads the image size out of the header with BigEndian. The SVG test
// parses the markup, turns the path data into numbers with Points and compares them with the clip
// rectangle. The last test sends option mistakes through the same runner. Each test has its own
// scratch folder, so no state passes between them.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  // The cast keeps a byte above 127 from being sign-extended over the bytes already shifted in.
  // For 00 00 04 B0 the result is 4 * 256 + 176 = 1200.
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The points of a path's d attribute (M and L only, as the chart draws its curves).
std::vector<std::pair<double, double>> Points(const std::string& d) {
  std::vector<std::pair<double, double>> out;
  std::string spaced;
  // "M10 20L30 40" becomes " 10 20 30 40" and reads as (10, 20) and (30, 40). Another letter or a
  // comma would end the reading there and drop the points after it.
  for (char c : d) spaced += (c == 'M' || c == 'L') ? ' ' : c;
  std::istringstream in(spaced);
  double x = 0, y = 0;
  while (in >> x >> y) out.push_back({x, y});
  return out;
}

}  // namespace

TEST(BalancePlot, WritesAPngOfTheChartsSizeAndPrintsNothing) {
  ScratchDir scratch;
  // The capital extension has to be accepted as PNG too.
  const RunResult r = RunOverheat(scratch, {"balance", "--plot", scratch.File("curves.PNG"), "--log"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const std::string png = ReadBytes(scratch.File("curves.PNG"));
  // Checked with ASSERT because the reads below reach up to byte 23.
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // A PNG header holds the width at byte 16 and the height at byte 20, right after the IHDR name.
  EXPECT_EQ(BigEndian(png, 16), 1200u);
  EXPECT_EQ(BigEndian(png, 20), 720u);
}

TEST(BalancePlot, SvgOverlaysTheCohortsWhereTheyDifferWithEveryCurveInsideThePlot) {
  ScratchDir scratch;
  const RunResult r = RunOverheat(scratch, {"balance", "--plot", scratch.File("curves.svg"), "--columns",
                                            "FuncOppWorth,StCost,FuncOppRegen", "--cohort", "all", "--log", "--from",
                                            "1", "--to", "40"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string error;
  const auto doc = MarkupReader::Read(ReadBytes(scratch.File("curves.svg")), &error);
  ASSERT_TRUE(doc) << error;
  const auto svgs = doc->All("svg");
  ASSERT_EQ(svgs.size(), 1u);
  const std::string text = svgs[0]->AllText();
  for (const char* label : {"FuncOppWorth (cohort 0)", "FuncOppWorth (cohort 1)", "FuncOppWorth (cohort 2)",
                            "StCost (every cohort)", "FuncOppRegen (every cohort)", "value (log scale)", "level"})
    EXPECT_NE(text.find(label), std::string::npos) << label;

  // The plot is the clip the curves are drawn in; every point of every curve lies in it.
  const auto clips = svgs[0]->All("clipPath");
  ASSERT_EQ(clips.size(), 1u);
  const MarkupNode& rect = *clips[0]->All("rect").at(0);
  const double x = std::atof(rect.Attribute("x").c_str()), y = std::atof(rect.Attribute("y").c_str());
  const double w = std::atof(rect.Attribute("width").c_str()), h = std::atof(rect.Attribute("height").c_str());
  int curves = 0;
  for (const MarkupNode* g : svgs[0]->All("g")) {
    // Groups without a clip are not curves, so their paths are left out of the count.
    if (g->Attribute("clip-path").empty()) continue;
    for (const MarkupNode* path : g->All("path")) {
      const auto points = Points(path->Attribute("d"));
      ASSERT_GE(points.size(), 30u);
      ++curves;
      for (const auto& [px, py] : points) {
        // The margin of 0.01 absorbs rounding in the coordinates written as text.
        EXPECT_GE(px, x - 0.01);
        EXPECT_LE(px, x + w + 0.01);
        EXPECT_GE(py, y - 0.01);
        EXPECT_LE(py, y + h + 0.01);
      }
    }
  }
  // Three curves for FuncOppWorth and one each for StCost and FuncOppRegen. The count also fails a
  // chart without clipped curves, which the loops above would let through.
  EXPECT_EQ(curves, 5);
}

TEST(BalancePlot, BadPlotOptionsExitTwoNamingThem) {
  ScratchDir scratch;
  const std::string svg = scratch.File("x.svg");
  // `named` is the text the error must contain: the bad value itself where one was given, or the
  // option at fault. The chart options given without `--plot` are errors too.
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--plot", svg, "--columns", "StCost,FuncNope"}, "FuncNope"},
      {{"--plot", svg, "--columns", ""}, "column"},
      {{"--plot", scratch.File("x.gif")}, "x.gif"},
      {{"--plot", svg, "--cohort", "3"}, "--cohort"},
      {{"--cohort", "all"}, "--cohort"},
      {{"--log"}, "--plot"},
      {{"--columns", "StCost"}, "--plot"},
      {{"--plot", "/nonexistent-folder/x.png"}, "/nonexistent-folder/x.png"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"balance"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunOverheat(scratch, args);
    EXPECT_EQ(r.exitCode, 2) << c.named;
    EXPECT_EQ(r.out, "") << c.named;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
  }
}
