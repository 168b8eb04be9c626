// CairoChartPictures: charts as pictures on the desktop: a PNG drawn by Cairo or SVG text,
// both laid out with the same fonts, so the two files show the same chart.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/DesktopModule.h"
#include "platform/desktop/render/CairoFonts.h"
#include "platform/render/Chart.h"

class CairoChartPictures : public ChartPictures {
 public:
  // Null, with the reason (a missing font names its Debian package), without the fonts.
  static std::unique_ptr<CairoChartPictures> Create(std::string* error,
                                                    const std::string& fontDirectory = CairoFonts::DefaultDirectory());
  explicit CairoChartPictures(std::unique_ptr<CairoFonts> fonts);

  bool WritePng(const Chart& chart, int width, int height, const std::string& path, std::string* error) const;
  std::string Svg(const Chart& chart, int width, int height, const std::string& idPrefix = "c") const override;
  bool WriteFile(const Chart& chart, int width, int height, const std::string& path,
                 std::string* error) const override;

 private:
  std::unique_ptr<CairoFonts> fonts_;
};
