// Label caches: markup runs per text, lines per text, size, style, width and measurer.
#include "platform/ui/TextLabel.h"

#include <algorithm>

void TextLabel::EnsureParsed() const {
  if (parsed_ && parsedRich_ == richText && parsedText_ == text) return;
  parsedText_.assign(text);
  parsedRich_ = richText;
  parsed_ = true;
  ++parseVersion_;
  if (richText) {
    ParseColorMarkup(text, display_, runs_);
  } else {
    display_.assign(text);
    runs_.clear();
    if (!text.empty()) runs_.push_back({0, static_cast<std::uint32_t>(text.size()), false, {}});
  }
}

const std::string& TextLabel::displayText() const {
  EnsureParsed();
  return display_;
}

const std::vector<TextRun>& TextLabel::runs() const {
  EnsureParsed();
  return runs_;
}

void TextLabel::UpdateLayout(float maxWidth) const {
  EnsureParsed();
  layoutWidth_ = maxWidth;
  const float width = wrap && maxWidth > 0 ? maxWidth : 0;
  const std::uint32_t measurer = TextMeasurer::Generation();
  if (laidParse_ == parseVersion_ && laidWidth_ == width && laidFont_ == fontSize && laidBold_ == bold &&
      laidWrap_ == wrap && laidMeasurer_ == measurer)
    return;
  WrapText(display_, fontSize, bold, width, TextMeasurer::Current(), lines_);
  laidParse_ = parseVersion_;
  laidWidth_ = width;
  laidFont_ = fontSize;
  laidBold_ = bold;
  laidWrap_ = wrap;
  laidMeasurer_ = measurer;
}

const std::vector<TextLine>& TextLabel::lines() const {
  UpdateLayout(layoutWidth_);
  return lines_;
}

float TextLabel::preferredWidth() const {
  float w = 0;
  for (const TextLine& l : lines()) w = std::max(w, l.width);
  return w;
}

Color TextLabel::RunColor(const TextRun& run) const {
  if (!run.colored) return color;
  return {run.color.r, run.color.g, run.color.b, run.color.a * color.a};
}
