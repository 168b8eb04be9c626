// The chart painter: axes that cover every value that can be drawn, round ticks at both
// ends, lines kept inside the plot and broken where a value cannot be drawn, long series
// thinned without losing their peaks, and tick texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/Chart.h"
#include "platform/render/Renderer.h"
#include "support/FixedFontMetrics.h"

namespace {

// Keeps every path it is asked to draw, with its style, and the texts.
class RecordingRenderer : public Renderer {
 public:
  // The path and style are stored by value, so a test can examine them after PaintChart has
  // returned.
  struct Drawn {
    PathData path;
    PathStyle style;
  };
  std::vector<Drawn> paths;
  std::vector<std::string> texts;
  // Lets a test check that painting a chart opens exactly one frame.
  int frames = 0;

  void BeginFrame(int, int, const Color&) override { ++frames; }
  void EndFrame() override {}
  ImageId Image(std::string_view) override { return 0; }
  ImageInfo Info(ImageId) override { return {}; }
  void DrawImage(ImageId, const Affine2D&, const Color&, const Rect&) override {}
  void FillRect(const Rect&, const Color&) override {}
  void DrawParticles(const ParticleDot*, std::size_t) override {}
  void DrawPath(const PathData& path, const Affine2D&, const PathStyle& style) override { paths.push_back({path, style}); }
  void DrawText(const TextBlock& block, const Affine2D&, float) override {
    // Each run becomes its own entry, so a text laid out in several runs is not found here as a
    // whole. The names looked up below are therefore single words.
    for (const PlacedRun& r : block.runs) texts.emplace_back(block.RunText(r));
  }
  void PushClip(const Rect&) override {}
  void PushClipPath(const PathData&, const Affine2D&) override {}
  void PopClip() override {}
  const FontMetrics& fonts() const override { return metrics; }

  // The lines drawn in a colour (the series' own, 2 pixels wide).
  std::vector<const PathData*> LinesIn(const Color& c) const {
    // The pointers lead into paths, and another DrawPath may move that vector's elements. Call
    // this only once painting is over. The transparent fill tells a line from a shaded band of the
    // same colour.
    std::vector<const PathData*> out;
    for (const Drawn& d : paths)
      if (d.style.outline == c && d.style.outlineWidth == 2 && d.style.fill.a == 0) out.push_back(&d.path);
    return out;
  }

  FixedFontMetrics metrics;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The test's own rule for what an axis must cover, kept apart from the chart's code. NaN and the
// infinities fit neither scale, and 0 fits the linear one but not the logarithmic one, which needs
// values above 0.
bool DrawableOn(double v, AxisScale scale) { return std::isfinite(v) && (scale == AxisScale::Linear || v > 0); }

}  // namespace

TEST(Chart, AxesCoverEveryDrawableValueWithTicksAtBothEnds) {
  const struct {
    const char* what;
    std::vector<double> values;
    AxisScale scale;
  } cases[] = {
      {"small whole numbers", {1, 2, 3}, AxisScale::Linear},
      {"both signs", {-5, 7.3}, AxisScale::Linear},
      {"tiny", {0.001, 0.0023}, AxisScale::Linear},
      {"one value", {42}, AxisScale::Linear},
      {"zero alone", {0}, AxisScale::Linear},
      {"huge", {1e30, 3e37}, AxisScale::Linear},
      {"levels", {0, 1000000}, AxisScale::Linear},
      {"undrawable ones left out", {kNaN, 3, kInf, 8, -kInf}, AxisScale::Linear},
      {"many decades", {0.02, 5e15}, AxisScale::Log},
      {"within a decade", {2, 3}, AxisScale::Log},
      {"a power of ten", {100}, AxisScale::Log},
      {"zero and negatives left out", {0, -3, kNaN, kInf, 5, 700}, AxisScale::Log},
      {"float's far end", {1e-40, 3.4e38}, AxisScale::Log},
  };
  for (const auto& c : cases) {
    const AxisTicks a = ComputeAxis(c.values, c.scale);
    ASSERT_GE(a.ticks.size(), 2u) << c.what;
    EXPECT_EQ(a.ticks.front(), a.min) << c.what;
    // The first tick must equal min exactly. The last may differ from max by a rounding error of a
    // few units in the last place.
    EXPECT_DOUBLE_EQ(a.ticks.back(), a.max) << c.what;
    // A single value such as 42, or 0 alone, must still get an axis of some length.
    EXPECT_LT(a.min, a.max) << c.what;
    EXPECT_LE(a.ticks.size(), 12u) << c.what;
    for (std::size_t i = 1; i < a.ticks.size(); ++i) EXPECT_LT(a.ticks[i - 1], a.ticks[i]) << c.what;
    if (c.scale == AxisScale::Log) {
      EXPECT_GT(a.min, 0) << c.what;
    }
    for (double v : c.values) {
      // Values that cannot be drawn must neither stretch the axis nor be looked up on it: {NaN, 3,
      // inf, 8, -inf} is checked for 3 and 8 only.
      if (!DrawableOn(v, c.scale)) continue;
      EXPECT_LE(a.min, v) << c.what;
      EXPECT_GE(a.max, v) << c.what;
      // A fraction outside 0 to 1 would put the value outside the plot.
      EXPECT_GE(a.Fraction(v), 0) << c.what;
      EXPECT_LE(a.Fraction(v), 1) << c.what;
    }
  }
}

TEST(Chart, NothingToDrawGivesAUnitAxisAndFromZeroReachesZero) {
  EXPECT_EQ(ComputeAxis({}, AxisScale::Linear).min, 0);
  EXPECT_EQ(ComputeAxis({}, AxisScale::Linear).max, 1);
  // NaN and -1 leave nothing to draw on a log scale, so the axis falls back to one decade, 1 to
  // 10, as 0 cannot be its lower end.
  EXPECT_EQ(ComputeAxis({kNaN, -1}, AxisScale::Log).min, 1);
  EXPECT_EQ(ComputeAxis({kNaN, -1}, AxisScale::Log).max, 10);
  // The last argument pulls zero into the range from whichever side the values lie: {30, 80} then
  // starts at exactly 0 and {-30, -8} ends at 0. Without it, {30, 80} keeps its minimum above 0.
  EXPECT_EQ(ComputeAxis({30, 80}, AxisScale::Linear, 6, true).min, 0);
  EXPECT_GT(ComputeAxis({30, 80}, AxisScale::Linear).min, 0);
  EXPECT_EQ(ComputeAxis({-30, -8}, AxisScale::Linear, 6, true).max, 0);
}

TEST(Chart, LinesStayInsideThePlotAndBreakWhereAValueCannotBeDrawn) {
  Chart chart;
  chart.title = "curves";
  chart.x.title = "level";
  chart.y.title = "value";
  chart.y.scale = AxisScale::Log;
  const Color steep{0.9f, 0.1f, 0.1f, 1}, gappy{0.1f, 0.1f, 0.9f, 1};
  ChartSeries a{"steep", steep, {}, {}, {}};
  // The values run from 768 at level 1 to about 1.6e9 at level 60, a range in which a linear axis
  // would flatten both curves' lower parts.
  for (int l = 1; l <= 60; ++l) a.points.push_back({static_cast<double>(l), std::pow(1.28, l) * 600});
  // A zero cannot be drawn on a log scale, an overflowed value nowhere: the line breaks twice.
  ChartSeries b{"gappy", gappy, {{1, 5}, {2, 6}, {3, 0}, {4, 9}, {5, 10}, {6, kInf}, {7, 12}, {8, 13}}, {}, {}};
  chart.series = {a, b};

  RecordingRenderer r;
  const ChartLayout layout = PaintChart(r, chart, 800, 500);
  EXPECT_EQ(r.frames, 1);
  const Rect& p = layout.plot;
  // Titles and tick texts may take space, but more than half of the 800 by 500 picture must stay
  // plot in each direction.
  EXPECT_GT(p.width, 400);
  EXPECT_GT(p.height, 250);
  for (const Color& c : {steep, gappy}) {
    const auto lines = r.LinesIn(c);
    // A gap must not split the series into several DrawPath calls: each series is one path, with a
    // new MoveTo after each break.
    ASSERT_EQ(lines.size(), 1u);
    // Points are stored flat as x, y, x, y, so i is an x and i + 1 its y. Half a pixel is allowed
    // for rounding at the edges.
    for (std::size_t i = 0; i + 1 < lines[0]->points.size(); i += 2) {
      EXPECT_GE(lines[0]->points[i], p.x - 0.5f);
      EXPECT_LE(lines[0]->points[i], p.x + p.width + 0.5f);
      EXPECT_GE(lines[0]->points[i + 1], p.y - 0.5f);
      EXPECT_LE(lines[0]->points[i + 1], p.y + p.height + 0.5f);
    }
  }
  const PathData& broken = *r.LinesIn(gappy)[0];
  // The pieces are levels 1 to 2, 4 to 5 and 7 to 8, each opened by its own MoveTo. Six of the
  // eight points remain, with two numbers each.
  EXPECT_EQ(std::count(broken.verbs.begin(), broken.verbs.end(), PathData::Verb::MoveTo), 3);
  EXPECT_EQ(broken.points.size(), 2u * 6);
  // The data's extremes reach the axis range: the steep curve's last point is at the top.
  EXPECT_LE(layout.y.min, 5);
  EXPECT_GE(layout.y.max, std::pow(1.28, 60) * 600);
  for (const char* name : {"steep", "gappy", "curves", "level", "value"})
    EXPECT_NE(std::find(r.texts.begin(), r.texts.end(), name), r.texts.end()) << name;
}

TEST(Chart, LongSeriesAreThinnedPerPixelColumnKeepingTheirPeaks) {
  Chart chart;
  const Color c{0.2f, 0.6f, 0.2f, 1};
  ChartSeries s{"flat with a spike", c, {}, {}, {}};
  // The only peak is one point among 100001, so picking every n-th point would almost surely lose
  // it.
  for (int i = 0; i <= 100000; ++i) s.points.push_back({static_cast<double>(i), i == 61234 ? 1000.0 : 1.0});
  chart.series = {s};
  RecordingRenderer r;
  const ChartLayout layout = PaintChart(r, chart, 600, 400);
  const PathData& line = *r.LinesIn(c)[0];
  // Fewer than three points per pixel column, with two columns to spare. For a plot 500 wide the
  // limit is 2 * 3 * 502 = 3012 numbers, against 200002 unthinned.
  EXPECT_LT(line.points.size(), 2 * 3 * static_cast<std::size_t>(layout.plot.width + 2));
  // Pixel y grows downwards, so the search starts at the plot's bottom edge and the smallest y is
  // the highest point. Odd indices hold the y values.
  float top = layout.plot.y + layout.plot.height;
  for (std::size_t i = 1; i < line.points.size(); i += 2) top = std::min(top, line.points[i]);
  EXPECT_NEAR(top, layout.plot.y + layout.plot.height * (1 - layout.y.Fraction(1000)), 0.5);
}

TEST(Chart, BandsAreShadedInTheSeriesColour) {
  Chart chart;
  const Color c{0.1f, 0.4f, 0.8f, 1};
  // After the colour come the line, then the band's lower edge and its upper edge. The edges reach
  // 1 and 6, beyond the line's own 2 to 4, so the axis checks at the end depend on the band alone.
  chart.series = {{"median", c, {{0, 2}, {1, 3}, {2, 4}}, {{0, 1}, {1, 2}, {2, 3}}, {{0, 3}, {1, 5}, {2, 6}}}};
  RecordingRenderer r;
  const ChartLayout layout = PaintChart(r, chart, 600, 400);
  int bands = 0;
  // A band is known by a partly transparent fill in the series' red and blue. Strokes without fill
  // and opaque areas do not count.
  for (const auto& d : r.paths)
    if (d.style.fill.a > 0 && d.style.fill.a < 1 && d.style.fill.r == c.r && d.style.fill.b == c.b) ++bands;
  EXPECT_EQ(bands, 1);
  // The band's top counts towards the axis.
  EXPECT_GE(layout.y.max, 6);
  EXPECT_LE(layout.y.min, 1);
}

TEST(Chart, TickTextsAreShortAtEveryMagnitude) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},          {2.5, "2.5"},     {0.01, "0.01"},     {1000, "1000"},     {10000, "10k"},
               {250000, "250k"},  {1.5e6, "1.5M"},  {-25000, "-25k"},   {1e15, "1P"},       {1e18, "1E"},
               {1e20, "100E"},   {1e22, "1e+22"}};
  // Suffixes start at 10000, so 1000 stays as it is. E is the last suffix: 1e20 is still 100E,
  // while 1e22 turns to exponent form.
  for (const auto& c : cases) EXPECT_EQ(FormatTick(c.value), c.text) << c.value;
}
