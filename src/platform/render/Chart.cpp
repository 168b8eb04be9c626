// Chart: axis ranges and ticks, the layout of title, axes and legend around the plot, and
// the painting in pixels. Long series are thinned to the lowest and highest value of each
// pixel column, which draws the same picture with far fewer points.
#include "platform/render/Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/render/Renderer.h"
#include "platform/render/Text.h"

namespace {

const Color kInk{0.15f, 0.15f, 0.18f, 1};
const Color kMutedInk{0.35f, 0.35f, 0.4f, 1};
const Color kGrid{0.87f, 0.88f, 0.9f, 1};
const Color kPlotBack{0.985f, 0.985f, 0.99f, 1};
// Low enough that the grid and other bands stay visible through a band.
constexpr float kBandAlpha = 0.18f;

// The one test of whether a value can appear on an axis; ranges, lines and bands share it, so a
// value left out of the range is also left out of the drawing. On a log scale 0 and negatives
// fail, since they have no logarithm.
bool Drawable(double v, AxisScale scale) { return std::isfinite(v) && (scale == AxisScale::Linear || v > 0); }

// 1, 2, 2.5 or 5 times a power of ten, the smallest at least `rough`.
double NiceStep(double rough) {
  // The power of ten at or below `rough`: 13.4 gives 10, and the loop then settles on 2 * 10 = 20.
  // `rough` has to be above 0.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // The small tolerance keeps a `rough` that rounding left a hair above a round step from jumping
  // to the next larger one.
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * power >= rough * (1 - 1e-9)) return m * power;
  return 10 * power;
}

// Takes finite lo <= hi. For 3 to 97 with a target of 8, the rough step 94 / 7 = 13.4 becomes 20,
// so the axis runs from 0 to 100 with six ticks; the target is a guide, not a promise.
AxisTicks LinearAxis(double lo, double hi, int target) {
  AxisTicks a;
  a.scale = AxisScale::Linear;
  // A single value has no extent, and a step of 0 has no logarithm, so the range opens by a tenth
  // on both sides: 50 becomes 45 to 55. At 0 a tenth would still be nothing, hence the fixed 1.
  if (lo == hi) {
    const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= pad;
    hi += pad;
  }
  // n ticks enclose n - 1 gaps; the inner max avoids dividing by zero for a target of 1.
  const double step = NiceStep((hi - lo) / std::max(target - 1, 1));
  a.min = std::floor(lo / step) * step;
  a.max = std::ceil(hi / step) * step;
  // Rounding must never leave a value outside.
  while (a.min > lo) a.min -= step;
  while (a.max < hi) a.max += step;
  // Both ends are multiples of the step, so the quotient is whole but for rounding; truncating it
  // could lose the last tick.
  const long long count = std::llround((a.max - a.min) / step);
  for (long long i = 0; i <= count; ++i) {
    // Each tick is computed from the start rather than by adding steps up, so rounding errors
    // don't accumulate along the axis.
    const double t = a.min + static_cast<double>(i) * step;
    // A sum that should be zero can leave a tiny residue, which would be labelled in scientific
    // notation instead of as 0.
    a.ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
  }
  return a;
}

// Needs lo and hi above 0. The exponents are rounded outwards to whole decades, then checked
// against the real powers because log10 may round across a whole number.
AxisTicks LogAxis(double lo, double hi, int target) {
  AxisTicks a;
  a.scale = AxisScale::Log;
  int e0 = static_cast<int>(std::floor(std::log10(lo)));
  int e1 = static_cast<int>(std::ceil(std::log10(hi)));
  while (std::pow(10.0, e0) > lo) --e0;
  while (std::pow(10.0, e1) < hi) ++e1;
  // Happens when all values are the same exact power of ten: 100 alone gives the axis 100 to 1000.
  // With equal ends, Fraction would divide by zero.
  if (e1 == e0) ++e1;
  // Ticks every so many decades, with one at each end.
  const int every = std::max(1, (e1 - e0 + target - 1) / std::max(target, 1));
  // Extends the top so that the decades divide evenly by `every`. For 17 decades and a target of
  // 7, `every` is 3 and the range grows to 18 decades, with ticks at exponents 0, 3, up to 18 from
  // the start.
  e1 = e0 + (e1 - e0 + every - 1) / every * every;
  a.min = std::pow(10.0, e0);
  a.max = std::pow(10.0, e1);
  for (int e = e0; e <= e1; e += every) a.ticks.push_back(std::pow(10.0, e));
  return a;
}

float TextWidth(const FontMetrics& fonts, const std::string& text, float size, FontFace face = FontFace::Regular) {
  return MeasureLine(fonts, text, face, size);
}

// One line of text with its top-left corner at (x, y), or rotated a quarter turn
// anticlockwise about that corner.
void Label(Renderer& r, const std::string& text, float x, float y, float size, const Color& color,
           FontFace face = FontFace::Regular, bool vertical = false) {
  TextSpan span{text, color, face};
  TextStyle style;
  style.size = size;
  style.align = TextAlign::Left;
  style.valign = TextVAlign::Top;
  style.wrap = false;
  TextBlock block;
  LayoutText(r.fonts(), &span, 1, style, 0, 0, block);
  // The turn applies first and the shift second, so the corner stays at (x, y). With y downwards
  // the negative angle makes the text run up the screen from there.
  const Affine2D at = Affine2D::Translation(x, y) * (vertical ? Affine2D::Rotation(-1.5707963f) : Affine2D::Identity());
  r.DrawText(block, at, 1);
}

void Line(Renderer& r, float x0, float y0, float x1, float y1, const Color& color, float width) {
  PathData p;
  p.MoveTo(x0, y0);
  p.LineTo(x1, y1);
  PathStyle s;
  // The style's default fill is opaque white, so a path meant as a line has to clear it.
  s.fill = Color::Clear();
  s.outline = color;
  s.outlineWidth = width;
  r.DrawPath(p, Affine2D::Identity(), s);
}

// Turns data values into pixels. It refers to the layout without copying it, so the layout must
// outlive it.
struct Mapper {
  const ChartLayout& layout;
  double X(double x) const { return layout.plot.x + layout.x.Fraction(x) * layout.plot.width; }
  // Screen y grows downwards, so the axis minimum sits at the plot's bottom edge: in a plot at y
  // 20 with height 100, a fraction of 0.25 lands at 95.
  double Y(double y) const { return layout.plot.y + layout.plot.height - layout.y.Fraction(y) * layout.plot.height; }
};

// The points in pixels, with NaN where the line breaks; long runs thinned per pixel column.
std::vector<Point2> ToPixels(const std::vector<ChartPoint>& points, const ChartLayout& layout) {
  const Mapper m{layout};
  std::vector<Point2> out;
  // Thinning starts above an average of four points per pixel column, as each column run is
  // replaced by three; shorter series keep their exact positions.
  const bool thin = points.size() > static_cast<std::size_t>(4 * std::max(layout.plot.width, 1.0f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  long long column = std::numeric_limits<long long>::min();
  float lo = 0, hi = 0, last = 0;
  bool open = false;
  // Writes out the column collected so far. Pixel heights 40, 10, 30 in column 12 become (12, 10),
  // (12, 40), (12, 30): the vertical extent, then the last value, so the line to the next column
  // leaves from where the data did.
  auto flush = [&] {
    if (!open) return;
    const float x = static_cast<float>(column);
    out.push_back({x, lo});
    out.push_back({x, hi});
    out.push_back({x, last});
    open = false;
  };
  for (const ChartPoint& p : points) {
    if (!Drawable(p.x, layout.x.scale) || !Drawable(p.y, layout.y.scale)) {
      // The pending column has to go out before the break marker, or its points would land on the
      // far side of the gap.
      flush();
      out.push_back({nan, nan});
      continue;
    }
    const float px = static_cast<float>(m.X(p.x)), py = static_cast<float>(m.Y(p.y));
    if (!thin) {
      out.push_back({px, py});
      continue;
    }
    const long long c = static_cast<long long>(std::floor(px));
    // Columns are grouped in the order of the points, not sorted, so a series that returns to an
    // earlier column starts a new group there.
    if (!open || c != column) {
      flush();
      column = c;
      lo = hi = py;
      open = true;
    }
    lo = std::min(lo, py);
    hi = std::max(hi, py);
    last = py;
  }
  flush();
  return out;
}

// A NaN point lifts the pen and the next real point starts a new subpath, so one path holds the
// whole broken line. A point alone between two breaks adds no segment.
void Polyline(Renderer& r, const std::vector<Point2>& pts, const Color& color, float width) {
  PathData path;
  bool down = false;
  for (const Point2& p : pts) {
    if (std::isnan(p.x)) {
      down = false;
      continue;
    }
    if (down) {
      path.LineTo(p.x, p.y);
    } else {
      path.MoveTo(p.x, p.y);
      down = true;
    }
  }
  PathStyle s;
  s.fill = Color::Clear();
  s.outline = color;
  s.outlineWidth = width;
  r.DrawPath(path, Affine2D::Identity(), s);
}

// The band as closed pieces wherever both curves can be drawn.
void Band(Renderer& r, const ChartSeries& s, const ChartLayout& layout) {
  // The curves are paired by index; the surplus of a longer one is ignored.
  const std::size_t n = std::min(s.bandLow.size(), s.bandHigh.size());
  const Mapper m{layout};
  PathData path;
  std::vector<Point2> upper, lower;
  // Joins the pairs gathered so far into a ring: the upper curve forwards, then the lower one
  // backwards. Three pairs give u0 u1 u2 l2 l1 l0. A single pair encloses no area and is dropped.
  auto close = [&] {
    if (upper.size() >= 2) {
      path.MoveTo(upper.front().x, upper.front().y);
      for (std::size_t i = 1; i < upper.size(); ++i) path.LineTo(upper[i].x, upper[i].y);
      for (std::size_t i = lower.size(); i-- > 0;) path.LineTo(lower[i].x, lower[i].y);
      path.Close();
    }
    upper.clear();
    lower.clear();
  };
  for (std::size_t i = 0; i < n; ++i) {
    const ChartPoint& lo = s.bandLow[i];
    const ChartPoint& hi = s.bandHigh[i];
    if (!Drawable(lo.x, layout.x.scale) || !Drawable(lo.y, layout.y.scale) || !Drawable(hi.x, layout.x.scale) ||
        !Drawable(hi.y, layout.y.scale)) {
      close();
      continue;
    }
    upper.push_back({static_cast<float>(m.X(hi.x)), static_cast<float>(m.Y(hi.y))});
    lower.push_back({static_cast<float>(m.X(lo.x)), static_cast<float>(m.Y(lo.y))});
  }
  close();
  if (path.empty()) return;
  PathStyle style;
  style.fill = {s.color.r, s.color.g, s.color.b, kBandAlpha};
  style.outlineWidth = 0;
  r.DrawPath(path, Affine2D::Identity(), style);
}

// The text size that the margins and gaps scale with: 20 for a height of 920, and never below 12,
// which is reached at 552.
float BaseSize(float height) { return std::max(12.0f, height / 46.0f); }

}  // namespace

double AxisTicks::Fraction(double v) const {
  if (scale == AxisScale::Log) {
    // Written as a negation so that NaN is caught along with 0 and negatives.
    if (!(v > 0)) return std::numeric_limits<double>::quiet_NaN();
    return (std::log10(v) - std::log10(min)) / (std::log10(max) - std::log10(min));
  }
  return (v - min) / (max - min);
}

AxisTicks ComputeAxis(const std::vector<double>& values, AxisScale scale, int targetTicks, bool fromZero) {
  // The range starts inverted, so if no value can be drawn lo stays above hi and the default range
  // below takes over.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (double v : values)
    if (Drawable(v, scale)) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  if (!(lo <= hi)) {
    lo = scale == AxisScale::Log ? 1 : 0;
    hi = scale == AxisScale::Log ? 10 : 1;
  }
  // Stretches the range to include 0: 40 to 90 becomes 0 to 90, and -5 to -2 becomes -5 to 0. A
  // log axis ignores the flag, as it cannot show 0.
  if (fromZero && scale == AxisScale::Linear) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
  }
  return scale == AxisScale::Log ? LogAxis(lo, hi, targetTicks) : LinearAxis(lo, hi, targetTicks);
}

std::string FormatTick(double value) {
  char buffer[32];
  const double magnitude = std::fabs(value);
  if (magnitude < 10000) {
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
  }
  static const char* kSuffixes[] = {"k", "M", "G", "T", "P", "E"};
  // Divides by 1000 until the value has at most three digits before the point: 2500000 passes 2500
  // and stops at 2.5, giving 2.5M. The sign stays in the scaled value.
  double scaled = value;
  for (const char* suffix : kSuffixes) {
    scaled /= 1000;
    if (std::fabs(scaled) < 1000) {
      std::snprintf(buffer, sizeof buffer, "%.4g%s", scaled, suffix);
      return buffer;
    }
  }
  std::snprintf(buffer, sizeof buffer, "%.3g", value);
  return buffer;
}

ChartLayout LayOutChart(const Chart& chart, const FontMetrics& fonts, float width, float height) {
  ChartLayout layout;
  std::vector<double> xs, ys;
  for (const ChartSeries& s : chart.series) {
    for (const std::vector<ChartPoint>* list : {&s.points, &s.bandLow, &s.bandHigh})
      for (const ChartPoint& p : *list) {
        // A point counts towards an axis only if it can be drawn on both.
        if (!Drawable(p.x, chart.x.scale) || !Drawable(p.y, chart.y.scale)) continue;
        xs.push_back(p.x);
        ys.push_back(p.y);
      }
  }
  // The axes come before the margins, because the left margin depends on the width of the y tick
  // labels.
  layout.x = ComputeAxis(xs, chart.x.scale, 8, chart.x.fromZero);
  layout.y = ComputeAxis(ys, chart.y.scale, 7, chart.y.fromZero);

  const float size = BaseSize(height), small = size * 0.9f;
  float tickWidth = 0;
  for (double t : layout.y.ticks) tickWidth = std::max(tickWidth, TextWidth(fonts, FormatTick(t), small));
  float legendWidth = 0;
  for (const ChartSeries& s : chart.series)
    if (!s.name.empty()) legendWidth = std::max(legendWidth, TextWidth(fonts, s.name, small) + size * 2.6f);
  const float lineHeight = fonts.LineHeight(FontFace::Regular);
  // The margins add up the same offsets PaintChart uses to place titles and labels, so a change to
  // a gap in one has to be made in the other.
  const float left = size * 0.8f + (chart.y.title.empty() ? 0 : size * lineHeight + size * 0.4f) + tickWidth + size * 0.5f;
  const float top = size * 0.8f + (chart.title.empty() ? 0 : size * 1.3f * lineHeight + size * 0.5f);
  const float bottom = size * 0.5f + small * lineHeight + size * 0.4f +
                       (chart.x.title.empty() ? 0 : size * lineHeight + size * 0.4f) + size * 0.4f;
  const float right = legendWidth > 0 ? legendWidth + size * 1.6f : size * 1.6f;
  // A picture too small for its margins still gets a plot 10 pixels a side, so the mapping never
  // works with a zero or negative size.
  layout.plot = {left, top, std::max(10.0f, width - left - right), std::max(10.0f, height - top - bottom)};
  return layout;
}

ChartLayout PaintChart(Renderer& r, const Chart& chart, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const FontMetrics& fonts = r.fonts();
  const ChartLayout layout = LayOutChart(chart, fonts, w, h);
  const Rect& plot = layout.plot;
  const Mapper m{layout};
  const float size = BaseSize(h), small = size * 0.9f;
  const float lineHeight = fonts.LineHeight(FontFace::Regular);

  r.BeginFrame(width, height, Color::White());
  if (!chart.title.empty()) {
    const float big = size * 1.3f;
    Label(r, chart.title, (w - TextWidth(fonts, chart.title, big, FontFace::Bold)) / 2, size * 0.8f, big, kInk,
          FontFace::Bold);
  }
  r.FillRect(plot, kPlotBack);

  // Grid and tick labels.
  for (double t : layout.y.ticks) {
    const float y = static_cast<float>(m.Y(t));
    Line(r, plot.x, y, plot.x + plot.width, y, kGrid, 1);
    const std::string text = FormatTick(t);
    // Right-aligned by subtracting the text's own width, and centred on the grid line by half a
    // line height.
    Label(r, text, plot.x - size * 0.5f - TextWidth(fonts, text, small), y - small * lineHeight / 2, small, kMutedInk);
  }
  for (double t : layout.x.ticks) {
    const float x = static_cast<float>(m.X(t));
    Line(r, x, plot.y, x, plot.y + plot.height, kGrid, 1);
    const std::string text = FormatTick(t);
    Label(r, text, x - TextWidth(fonts, text, small) / 2, plot.y + plot.height + size * 0.5f, small, kMutedInk);
  }
  // Drawn after the grid, since the first and last ticks lie on the plot's edges and their pale
  // lines would otherwise cover the border.
  PathData frame;
  frame.MoveTo(plot.x, plot.y);
  frame.LineTo(plot.x + plot.width, plot.y);
  frame.LineTo(plot.x + plot.width, plot.y + plot.height);
  frame.LineTo(plot.x, plot.y + plot.height);
  frame.Close();
  PathStyle frameStyle;
  frameStyle.fill = Color::Clear();
  frameStyle.outline = kMutedInk;
  frameStyle.outlineWidth = 1;
  r.DrawPath(frame, Affine2D::Identity(), frameStyle);

  // Axis titles.
  if (!chart.x.title.empty())
    Label(r, chart.x.title, plot.x + (plot.width - TextWidth(fonts, chart.x.title, size)) / 2,
          plot.y + plot.height + size * 0.9f + small * lineHeight, size, kInk);
  // The turned text runs upwards, so y is its lower end. In a plot at 50 with height 400, a title
  // 100 long starts at 300 and ends at 200, centred on 250.
  if (!chart.y.title.empty())
    Label(r, chart.y.title, size * 0.8f, plot.y + (plot.height + TextWidth(fonts, chart.y.title, size)) / 2, size,
          kInk, FontFace::Regular, true);

  // The data, kept inside the plot.
  r.PushClip(plot);
  // All bands go down before the first line, so no series' shading covers another's curve.
  for (const ChartSeries& s : chart.series) Band(r, s, layout);
  for (const ChartSeries& s : chart.series) Polyline(r, ToPixels(s.points, layout), s.color, 2);
  r.PopClip();

  // The legend, beside the plot.
  float y = plot.y;
  const float x = plot.x + plot.width + size * 0.8f;
  for (const ChartSeries& s : chart.series) {
    // An unnamed series takes no row, so the legend has no gaps.
    if (s.name.empty()) continue;
    const float middle = y + small * lineHeight / 2;
    Line(r, x, middle, x + size * 1.6f, middle, s.color, 3);
    Label(r, s.name, x + size * 2.1f, y, small, kInk);
    y += small * lineHeight * 1.3f;
  }
  r.EndFrame();
  return layout;
}

Color ChartColor(int index) {
  static const Color kPalette[] = {
      {0.12f, 0.47f, 0.71f, 1}, {0.89f, 0.45f, 0.05f, 1}, {0.17f, 0.63f, 0.17f, 1}, {0.84f, 0.15f, 0.16f, 1},
      {0.58f, 0.40f, 0.74f, 1}, {0.55f, 0.34f, 0.29f, 1}, {0.89f, 0.47f, 0.76f, 1}, {0.50f, 0.50f, 0.50f, 1},
      {0.74f, 0.74f, 0.13f, 1}, {0.09f, 0.75f, 0.81f, 1}};
  const int n = static_cast<int>(sizeof kPalette / sizeof kPalette[0]);
  // The second modulo brings negative indices into range: -1 gives -1, then 9, the last colour.
  return kPalette[((index % n) + n) % n];
}
