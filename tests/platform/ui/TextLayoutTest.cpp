// Line breaking by measured width: words, line feeds, indents, cut words and UTF-8.
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextMeasurer.h"

namespace {

// Breaks sample texts into lines with a measurer of fixed advance and compares each line's text
// and width with a table. The wrapper returns byte ranges, which the test cuts out of the source
// text and pairs with the measured width. Widths match within a small tolerance and texts exactly,
// and a stream operator makes mismatches readable in the test output.
struct Line {
  std::string text;
  float width;
  bool operator==(const Line& o) const { return text == o.text && std::abs(width - o.width) < 1e-3f; }
};
std::ostream& operator<<(std::ostream& os, const Line& l) { return os << "{\"" << l.text << "\", " << l.width << "}"; }

// Five units per code point at font size 10.
UniformTextMeasurer FiveUnits() {
  UniformTextMeasurer m;
  m.advanceEm = 0.5f;
  m.boldAdvanceEm = 0.5f;
  return m;
}

TEST(TextLayout, BreaksBetweenWordsAtLineFeedsAndInsideOverlongWords) {
  struct Case {
    const char* name;
    std::string text;
    float maxWidth;
    std::vector<Line> lines;
  };
  // At five units a letter "aaa bbb" is 35 and fits in 40, while adding " ccc" would make 55. A
  // maximum of 0 means no limit, and a width of 1 still takes one letter per line, without which
  // wrapping could never finish.
  const Case cases[] = {
      {"fits", "aaa bbb", 100, {{"aaa bbb", 35}}},
      {"breaks between words", "aaa bbb ccc", 40, {{"aaa bbb", 35}, {"ccc", 15}}},
      {"exact fit stays on the line", "aaa bbb", 35, {{"aaa bbb", 35}}},
      {"no limit", "aaa bbb ccc", 0, {{"aaa bbb ccc", 55}}},
      {"code points, not bytes", "Привет мир", 30, {{"Привет", 30}, {"мир", 15}}},
      {"overlong word is cut", "abcdefghij", 20, {{"abcd", 20}, {"efgh", 20}, {"ij", 10}}},
      {"overlong Cyrillic word is cut between letters", "жжжжжж", 10, {{"жж", 10}, {"жж", 10}, {"жж", 10}}},
      {"line feed first gives an empty first line", "\nБроня: 5", 0, {{"", 0}, {"Броня: 5", 40}}},
      {"empty line between", "a\n\nb", 0, {{"a", 5}, {"", 0}, {"b", 5}}},
      {"indent kept at the start", "  ab", 100, {{"  ab", 20}}},
      {"spaces at a break vanish", "aaa    bbb", 20, {{"aaa", 15}, {"bbb", 15}}},
      {"trailing spaces do not count", "abc   ", 100, {{"abc", 15}}},
      {"a narrow label still advances", "ab", 1, {{"a", 5}, {"b", 5}}},
      {"empty", "", 100, {}},
  };
  const UniformTextMeasurer m = FiveUnits();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TextLine> lines;
    WrapText(c.text, 10, false, c.maxWidth, m, lines);
    std::vector<Line> got;
    // Begin and end count bytes, so a Cyrillic letter cut in half would show up here as a text
    // mismatch.
    for (const TextLine& l : lines) got.push_back({c.text.substr(l.begin, l.end - l.begin), l.width});
    EXPECT_EQ(got, c.lines);
  }
}

}  // namespace
