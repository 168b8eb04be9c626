// Greedy line breaking, word by word, measuring each word once.
#include "platform/ui/TextLayout.h"

namespace {

class Breaker {
 public:
  Breaker(std::string_view text, float fontSize, bool bold, float maxWidth, const TextMeasurer& m,
          std::vector<TextLine>& lines)
      : s_(text), font_(fontSize), bold_(bold), max_(maxWidth), limit_(maxWidth > 0), m_(m), lines_(lines) {}

  // One paragraph: bytes [p, e) holding no line feed.
  void Paragraph(std::size_t p, std::size_t e) {
    lineBegin_ = lineEnd_ = p;
    lineWidth_ = 0;
    empty_ = true;
    std::size_t i = p;
    while (i < e) {
      const std::size_t spaces = i;
      while (i < e && s_[i] == ' ') ++i;
      const std::size_t word = i;
      while (i < e && s_[i] != ' ') ++i;
      if (word == i) break;  // only spaces were left: they end the paragraph unseen
      const float spaceWidth = word > spaces ? Measure(spaces, word) : 0;
      const float wordWidth = Measure(word, i);
      if (empty_) {
        // Spaces before the first word of a paragraph indent it; at a break they vanish.
        Place(lineBegin_ < word ? spaceWidth : 0, word, i, wordWidth);
      } else if (Fits(lineWidth_ + spaceWidth + wordWidth)) {
        lineWidth_ += spaceWidth + wordWidth;
        lineEnd_ = i;
      } else {
        Emit();
        lineBegin_ = word;
        Place(0, word, i, wordWidth);
      }
    }
    Emit();
  }

 private:
  float Measure(std::size_t a, std::size_t b) const { return m_.Measure(s_.substr(a, b - a), font_, bold_); }
  bool Fits(float width) const { return !limit_ || width <= max_ * (1 + 1e-5f); }

  void Emit() {
    lines_.push_back({static_cast<std::uint32_t>(lineBegin_), static_cast<std::uint32_t>(empty_ ? lineBegin_ : lineEnd_),
                      empty_ ? 0 : lineWidth_});
  }

  // The first word of a line, after `lead` of indent; cut when it is too wide alone.
  void Place(float lead, std::size_t word, std::size_t end, float wordWidth) {
    empty_ = false;
    if (Fits(lead + wordWidth)) {
      lineWidth_ = lead + wordWidth;
      lineEnd_ = end;
      return;
    }
    float width = lead;
    bool any = false;  // each line keeps at least one code point, so the text always advances
    for (std::size_t i = word; i < end;) {
      const std::size_t n = CodePointLength(s_, i);
      const float w = Measure(i, i + n);
      if (any && !Fits(width + w)) {
        lineEnd_ = i;
        lineWidth_ = width;
        Emit();
        lineBegin_ = i;
        width = 0;
      }
      width += w;
      any = true;
      i += n;
    }
    lineWidth_ = width;
    lineEnd_ = end;
  }

  std::string_view s_;
  float font_;
  bool bold_;
  float max_;
  bool limit_;
  const TextMeasurer& m_;
  std::vector<TextLine>& lines_;
  std::size_t lineBegin_ = 0, lineEnd_ = 0;
  float lineWidth_ = 0;
  bool empty_ = true;
};

}  // namespace

void WrapText(std::string_view text, float fontSize, bool bold, float maxWidth, const TextMeasurer& measurer,
              std::vector<TextLine>& lines) {
  lines.clear();
  if (text.empty()) return;
  Breaker b(text, fontSize, bold, maxWidth, measurer, lines);
  std::size_t p = 0;
  while (true) {
    std::size_t e = text.find('\n', p);
    if (e == std::string_view::npos) e = text.size();
    b.Paragraph(p, e);
    if (e == text.size()) break;
    p = e + 1;
  }
}
