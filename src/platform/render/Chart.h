// Chart: a line chart as data (named series of points, each with an optional band between
// two curves, and two axes, linear or logarithmic) and its painting through any Renderer:
// axes covering the data with round ticks, a grid, a title, axis titles and a legend. It
// knows nothing of what the numbers are; the caller supplies them.
#pragma once

#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/Vector3.h"

class FontMetrics;
class Renderer;

struct ChartPoint {
  double x = 0, y = 0;
};

struct ChartSeries {
  std::string name;  // in the legend; empty: not listed
  Color color = Color::Black();
  std::vector<ChartPoint> points;  // in the order drawn; non-finite points break the line
  // An area shaded between two curves at the same x values as each other (a percentile
  // band); empty: none.
  std::vector<ChartPoint> bandLow, bandHigh;
};

enum class AxisScale { Linear, Log };

struct ChartAxis {
  std::string title;
  AxisScale scale = AxisScale::Linear;
  bool fromZero = false;  // a linear axis that starts at 0 (or ends there, for negative data)
};

struct Chart {
  std::string title;
  ChartAxis x, y;
  std::vector<ChartSeries> series;
};

// An axis as drawn: its range and the values that get a tick and a grid line.
struct AxisTicks {
  AxisScale scale = AxisScale::Linear;
  double min = 0, max = 1;
  std::vector<double> ticks;

  // Where a value falls between min (0) and max (1).
  double Fraction(double v) const;
};

// The range that covers every value that can be drawn on the scale (finite ones; on a log
// scale only those above 0), widened to round tick values: steps of 1, 2, 2.5 or 5 times
// a power of ten, about `targetTicks` of them; whole powers of ten on a log scale. With
// nothing to draw, 0 to 1 (1 to 10 on a log scale).
AxisTicks ComputeAxis(const std::vector<double>& values, AxisScale scale, int targetTicks = 6, bool fromZero = false);

// A tick's text: up to four significant digits, thousands as k, M, G, T, P, E above 10000,
// scientific beyond.
std::string FormatTick(double value);

struct ChartLayout {
  Rect plot;  // the data area, in pixels
  AxisTicks x, y;
};

// Where the parts go in a picture of `width` by `height` pixels.
ChartLayout LayOutChart(const Chart& chart, const FontMetrics& fonts, float width, float height);

// Paints the whole picture as one frame of the renderer (BeginFrame to EndFrame) on white.
ChartLayout PaintChart(Renderer& renderer, const Chart& chart, int width, int height);

// A palette of clearly different colours for series, by index (it wraps around).
Color ChartColor(int index);
