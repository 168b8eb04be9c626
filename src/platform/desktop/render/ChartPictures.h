// ChartPictures: charts as pictures on the desktop: a PNG drawn by Cairo or SVG text, both
// laid out with the same fonts, so the two files show the same chart.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/render/CairoFonts.h"
#include "platform/render/Chart.h"

class ChartPictures {
 public:
  // Null, with the reason (a missing font names its Debian package), without the fonts.
  static std::unique_ptr<ChartPictures> Create(std::string* error,
                                               const std::string& fontDirectory = CairoFonts::DefaultDirectory());
  explicit ChartPictures(std::unique_ptr<CairoFonts> fonts);

  bool WritePng(const Chart& chart, int width, int height, const std::string& path, std::string* error) const;
  // One <svg> element; `idPrefix` keeps its ids apart from other pictures on the same page.
  std::string Svg(const Chart& chart, int width, int height, const std::string& idPrefix = "c") const;
  // A PNG or an SVG file, by the name's ending (.png or .svg, any case).
  bool WriteFile(const Chart& chart, int width, int height, const std::string& path, std::string* error) const;

  // Whether a file name ends in .png or .svg.
  static bool IsPictureName(const std::string& path);

 private:
  std::unique_ptr<CairoFonts> fonts_;
};
