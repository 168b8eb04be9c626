// CairoChartPictures: the chart painter on the Cairo canvas or on the SVG writer.
#include "platform/desktop/render/CairoChartPictures.h"

#include "platform/desktop/OutputFile.h"
#include "platform/desktop/render/CairoRenderer.h"
#include "platform/render/SvgRenderer.h"
#include "platform/render/art/ArtRegistry.h"

// Paints a chart through PaintChart onto either a Cairo canvas or an SVG writer, with WriteFile
// choosing by the path's name. The fonts are loaded here, before the object exists, and a failure
// gives null, so both outputs can measure with fonts_ unchecked.
std::unique_ptr<CairoChartPictures> CairoChartPictures::Create(std::string* error, const std::string& fontDirectory) {
  std::unique_ptr<CairoFonts> fonts = CairoFonts::Load(fontDirectory, error);
  if (!fonts) return nullptr;
  return std::make_unique<CairoChartPictures>(std::move(fonts));
}

CairoChartPictures::CairoChartPictures(std::unique_ptr<CairoFonts> fonts) : fonts_(std::move(fonts)) {}

bool CairoChartPictures::WritePng(const Chart& chart, int width, int height, const std::string& path,
                                  std::string* error) const {
  const ArtRegistry noPictures;
  CairoRenderer canvas(*fonts_, noPictures);
  PaintChart(canvas, chart, width, height);
  // Cairo calls report no failure themselves, so the recorded error is read before writing;
  // otherwise a half-drawn picture would be saved as a good one.
  if (!canvas.lastError().empty()) {
    if (error) *error = "drawing failed: " + canvas.lastError();
    return false;
  }
  return canvas.WritePng(path, error);
}

std::string CairoChartPictures::Svg(const Chart& chart, int width, int height, const std::string& idPrefix) const {
  SvgRenderer svg(*fonts_, idPrefix);
  PaintChart(svg, chart, width, height);
  return svg.svg();
}

bool CairoChartPictures::WriteFile(const Chart& chart, int width, int height, const std::string& path,
                                   std::string* error) const {
  if (IsPngName(path)) return WritePng(chart, width, height, path, error);
  // The XML declaration is added only for a file, which leaves Svg's own text free to be placed
  // inside another document.
  return OutputFile::Write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Svg(chart, width, height), error);
}
