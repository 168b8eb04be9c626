// FontTextMeasurer: the UI toolkit's label measurer backed by the renderer's real font
// metrics, so labels break their lines where the drawn glyphs really end.
#pragma once

#include "platform/render/Text.h"
#include "platform/ui/TextMeasurer.h"

class FontTextMeasurer : public TextMeasurer {
 public:
  explicit FontTextMeasurer(const FontMetrics& metrics) : metrics_(metrics) {}
  float Measure(std::string_view utf8, float fontSize, bool bold) const override {
    return MeasureLine(metrics_, utf8, bold ? FontFace::Bold : FontFace::Regular, fontSize);
  }

 private:
  const FontMetrics& metrics_;
};

// Makes a measurer the labels' one for its own lifetime, and puts the previous one back.
class ScopedTextMeasurer {
 public:
  explicit ScopedTextMeasurer(const TextMeasurer& m) : previous_(&TextMeasurer::Current()) {
    TextMeasurer::SetCurrent(&m);
  }
  ~ScopedTextMeasurer() { TextMeasurer::SetCurrent(previous_); }
  ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
  ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

 private:
  const TextMeasurer* previous_;
};
