// Label caches: markup runs per text, lines per text, size, style, width and measurer.
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <string_view>

// Turns the label's public fields into cached runs and lines on demand, in two stages.
// EnsureParsed refreshes the shown text and raises parseVersion_, which UpdateLayout compares with
// the version it last laid out, so a new text also forces new lines. The getters for lines and
// sizes repeat UpdateLayout with the box and scale of the last call, so a changed text or font
// size is picked up on the next read. A returned reference points into these caches and shows new
// contents after a rebuild.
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

namespace {

// Whether text laid out into `lines` at `size` fits the box: no line (and, when wrapping,
// no single word) wider than it, and the lines no taller than it.
bool FitsBox(std::string_view text, const std::vector<TextLine>& lines, float size, float lineSpacing, bool bold,
             bool wrap, float maxWidth, float maxHeight) {
  // The small tolerance keeps rounding from shrinking text that fits exactly. Three lines at size
  // 36 and spacing 1.2 need 129.6, so a box 130 high holds them and one 120 high does not.
  if (maxHeight > 0 && static_cast<float>(lines.size()) * size * lineSpacing > maxHeight * (1 + 1e-4f)) return false;
  if (maxWidth <= 0) return true;
  const float limit = maxWidth * (1 + 1e-4f);
  for (const TextLine& l : lines)
    if (l.width > limit) return false;
  if (!wrap) return true;
  // A wrapped line never exceeds the box, but a word too wide for it would be cut.
  const TextMeasurer& m = TextMeasurer::Current();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
    if (i > start && m.Measure(text.substr(start, i - start), size, bold) > limit) return false;
  }
  return true;
}

}  // namespace

void TextLabel::UpdateLayout(float maxWidth, float maxHeight, float textScale) const {
  EnsureParsed();
  layoutWidth_ = maxWidth;
  layoutHeight_ = maxHeight;
  layoutScale_ = textScale;
  // WrapText takes 0 as no limit, so without wrap only line feeds break; maxWidth itself still
  // reaches FitsBox and can shrink the text.
  const float width = wrap && maxWidth > 0 ? maxWidth : 0;
  const std::uint32_t measurer = TextMeasurer::Generation();
  if (laidParse_ == parseVersion_ && laidWidth_ == maxWidth && laidHeight_ == maxHeight && laidScale_ == textScale &&
      laidFont_ == fontSize && laidBold_ == bold && laidWrap_ == wrap && laidMeasurer_ == measurer &&
      laidBestFit_ == bestFit && laidMinFit_ == minFitScale && laidCap_ == maxShownSize)
    return;
  const TextMeasurer& m = TextMeasurer::Current();
  float size = fontSize * (textScale > 0 ? textScale : 1);
  WrapText(display_, size, bold, width, m, lines_);
  if (bestFit && !display_.empty()) {
    // The floor leaves out textScale, so enlarged text has more room to shrink: fontSize 36 at
    // scale 1.5 starts at 54 and, with minFitScale 0.5, reaches 18 on the eleventh step.
    const float floor = fontSize * std::clamp(minFitScale, 0.05f, 1.0f);
    // Tenths down: a handful of steps from 150 % to the floor, each laid out once.
    for (int step = 0; step < 24 && size > floor &&
                       !FitsBox(display_, lines_, size, lineSpacing, bold, wrap, maxWidth, maxHeight);
         ++step) {
      size = std::max(floor, size * 0.9f);
      WrapText(display_, size, bold, width, m, lines_);
    }
  }
  // Stored before the ceiling applies, because TextSizeGroup derives that ceiling from it; from
  // the capped size, a shared size could shrink but never grow back.
  fittedSize_ = size;
  if (maxShownSize > 0 && size > maxShownSize) {
    size = maxShownSize;
    WrapText(display_, size, bold, width, m, lines_);
  }
  shownSize_ = size;
  laidCap_ = maxShownSize;
  laidParse_ = parseVersion_;
  laidWidth_ = maxWidth;
  laidHeight_ = maxHeight;
  laidScale_ = textScale;
  laidFont_ = fontSize;
  laidBold_ = bold;
  laidWrap_ = wrap;
  laidMeasurer_ = measurer;
  laidBestFit_ = bestFit;
  laidMinFit_ = minFitScale;
}

float TextLabel::shownFontSize() const {
  UpdateLayout(layoutWidth_, layoutHeight_, layoutScale_);
  return shownSize_;
}

float TextLabel::fittedFontSize() const {
  UpdateLayout(layoutWidth_, layoutHeight_, layoutScale_);
  return fittedSize_;
}

const std::vector<TextLine>& TextLabel::lines() const {
  UpdateLayout(layoutWidth_, layoutHeight_, layoutScale_);
  return lines_;
}

float TextLabel::preferredWidth() const {
  float w = 0;
  for (const TextLine& l : lines()) w = std::max(w, l.width);
  return w;
}

Color TextLabel::RunColor(const TextRun& run) const {
  if (!run.colored) return color;
  // An opaque tag in a label at alpha 0.5 gives 0.5, a half-transparent one 0.25.
  return {run.color.r, run.color.g, run.color.b, run.color.a * color.a};
}
