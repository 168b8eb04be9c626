// Text layout: UTF-8 decoding, greedy word wrapping and alignment against the font's
// own advances.
#include "platform/render/Text.h"

#include <algorithm>

// Turns spans of UTF-8 text into positioned runs. LayoutText decodes the spans into glyph, space
// and break items, gathers the items into lines that fit the box, then places each line and emits
// a run for each stretch of one span. Items and runs refer to bytes in the block's own copy of the
// text, so the result does not depend on the spans' storage. NextCodepoint needs its index inside
// the text on entry and moves it on by at least one byte, which is what ends the loops built on
// it.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    // A stray continuation byte or an impossible lead byte costs one byte, so decoding picks up
    // again at the next one.
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
      // Stops on the byte that broke the sequence, which is then decoded afresh: C3 41 gives
      // U+FFFD and then 'A'.
      i += k;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

namespace {

struct Item {
  std::uint32_t begin, length;  // bytes in the block's text
  std::uint32_t span;
  float advance;
  enum Kind : std::uint8_t { Glyph, Space, Break } kind;
};

struct Line {
  std::size_t first = 0, last = 0;  // items [first, last)
  float width = 0;
};

}  // namespace

float MeasureLine(const FontMetrics& metrics, std::string_view text, FontFace face, float size) {
  float w = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodepoint(text, i);
    if (cp != '\n') w += metrics.Advance(face, cp);
  }
  // Advances are per em, so one multiplication at the end scales the sum.
  return w * size;
}

void LayoutText(const FontMetrics& metrics, const TextSpan* spans, std::size_t spanCount, const TextStyle& style,
                float boxWidth, float boxHeight, TextBlock& out) {
  out.Clear();
  // Working lists kept per thread, so repeated calls reuse their storage and threads do not share
  // it.
  thread_local std::vector<Item> items;
  thread_local std::vector<Line> lines;
  items.clear();
  lines.clear();
  const float size = style.size;

  for (std::size_t s = 0; s < spanCount; ++s) {
    const std::string_view t = spans[s].text;
    // Offsets within a span are shifted by the text already appended, making them offsets into the
    // whole block.
    const std::size_t base = out.text.size();
    out.text.append(t);
    for (std::size_t i = 0; i < t.size();) {
      const std::size_t at = i;
      const char32_t cp = NextCodepoint(t, i);
      Item it{static_cast<std::uint32_t>(base + at), static_cast<std::uint32_t>(i - at), static_cast<std::uint32_t>(s),
              0, Item::Glyph};
      if (cp == '\n') {
        it.kind = Item::Break;
      } else if (cp == '\r') {
        continue;
      } else {
        it.advance = metrics.Advance(spans[s].face, cp) * size;
        if (cp == ' ' || cp == '\t') it.kind = Item::Space;
      }
      items.push_back(it);
    }
  }

  // Greedy wrapping: a word goes to the next line when it would cross the box's right
  // edge; a word wider than the whole box is cut between letters.
  const bool wrap = style.wrap && boxWidth > 0;
  Line line;
  // Space width is held back until a word follows, so spaces at a line's end do not count towards
  // its width.
  float pendingSpace = 0;
  std::size_t i = 0;
  auto flush = [&](std::size_t end) {
    line.last = end;
    lines.push_back(line);
    line = Line{};
    pendingSpace = 0;
  };
  line.first = 0;
  while (i < items.size()) {
    const Item& it = items[i];
    if (it.kind == Item::Break) {
      // The break belongs to neither line; two in a row leave an empty line between them.
      flush(i);
      line.first = i + 1;
      ++i;
      continue;
    }
    if (it.kind == Item::Space) {
      if (line.first == i && !lines.empty() && wrap) {
        line.first = i + 1;  // spaces that start a wrapped line are dropped
      } else {
        pendingSpace += it.advance;
      }
      ++i;
      continue;
    }
    std::size_t end = i;
    float wordWidth = 0;
    while (end < items.size() && items[end].kind == Item::Glyph) wordWidth += items[end++].advance;
    const bool lineHasText = line.width > 0;
    // With a box of 100, a line of 60, a space of 10 and a word of 40 make 110, so the line ends
    // at 60. An empty line takes its word regardless, so no blank line is made.
    if (wrap && lineHasText && line.width + pendingSpace + wordWidth > boxWidth) {
      // Trailing spaces stay out of the line; the word starts the next one.
      flush(i);
      line.first = i;
    }
    if (wrap && wordWidth > boxWidth) {
      for (std::size_t k = i; k < end; ++k) {
        // Testing for width first lets each line take at least one letter, even one wider than the
        // box.
        if (line.width > 0 && line.width + pendingSpace + items[k].advance > boxWidth) {
          flush(k);
          line.first = k;
        }
        line.width += pendingSpace + items[k].advance;
        pendingSpace = 0;
      }
    } else {
      line.width += pendingSpace + wordWidth;
      pendingSpace = 0;
    }
    i = end;
  }
  // Runs for empty text too, which therefore measures one line high.
  flush(items.size());

  const float lineHeight = metrics.LineHeight(FontFace::Regular) * size * style.lineSpacing;
  const float textHeight = lineHeight * static_cast<float>(lines.size());
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  out.width = boxWidth > 0 ? boxWidth : widest;
  out.height = boxHeight > 0 ? boxHeight : textHeight;
  float top = 0;
  // Text taller than its box overflows equally on both sides: 120 in a box of 100 starts at -10.
  if (style.valign == TextVAlign::Middle) top = (out.height - textHeight) * 0.5f;
  if (style.valign == TextVAlign::Bottom) top = out.height - textHeight;
  out.inkTop = top;
  out.inkBottom = top + textHeight;
  // Starts at the opposite extremes, so the lines below can only widen the range.
  out.inkLeft = out.width;
  out.inkRight = 0;

  const float ascent = metrics.Ascent(FontFace::Regular) * size;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    float x = 0;
    if (style.align == TextAlign::Center) x = (out.width - l.width) * 0.5f;
    if (style.align == TextAlign::Right) x = out.width - l.width;
    out.inkLeft = std::min(out.inkLeft, x);
    out.inkRight = std::max(out.inkRight, x + l.width);
    const float baseline = top + lineHeight * static_cast<float>(n) + ascent;
    // Trailing spaces are not drawn.
    std::size_t last = l.last;
    while (last > l.first && items[last - 1].kind != Item::Glyph) --last;
    for (std::size_t k = l.first; k < last;) {
      const std::uint32_t span = items[k].span;
      PlacedRun run;
      run.begin = items[k].begin;
      run.x = x;
      run.baseline = baseline;
      run.size = size;
      run.color = spans[span].color;
      run.face = spans[span].face;
      std::size_t m = k;
      while (m < last && items[m].span == span && items[m].kind != Item::Break) {
        run.width += items[m].advance;
        ++m;
      }
      // Measured from the first item's start to the last item's end, so carriage returns skipped
      // between them remain in the slice.
      run.length = items[m - 1].begin + items[m - 1].length - run.begin;
      x += run.width;
      out.runs.push_back(run);
      k = m;
    }
  }
  if (out.inkLeft > out.inkRight) out.inkLeft = out.inkRight = 0;
}
