// Text layout: words wrap where the font's advances say a line is full, explicit breaks
// always break, alignment places lines in the box, and UTF-8 (Cyrillic included) is read
// one code point at a time, broken bytes and all.
#include "platform/render/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every letter one half em wide, a space a quarter; ascent 0.8, descent 0.2.
class FixedMetrics : public FontMetrics {
 public:
  float Advance(FontFace face, char32_t cp) const override {
    if (cp == ' ') return 0.25f;
    return face == FontFace::Bold ? 0.6f : 0.5f;
  }
  float Ascent(FontFace) const override { return 0.8f; }
  float Descent(FontFace) const override { return 0.2f; }
};

std::vector<std::string> Lines(const TextBlock& b) {
  // Runs on one baseline form one line.
  std::vector<std::string> out;
  float baseline = -1e9f;
  for (const PlacedRun& r : b.runs) {
    if (r.baseline != baseline) out.emplace_back();
    baseline = r.baseline;
    out.back() += std::string(b.RunText(r));
  }
  return out;
}

TextBlock Lay(std::string_view text, float width, TextAlign align = TextAlign::Left, bool wrap = true) {
  FixedMetrics m;
  TextSpan span{text, Color::White(), FontFace::Regular};
  TextStyle style;
  style.size = 10;
  style.align = align;
  style.valign = TextVAlign::Top;
  style.wrap = wrap;
  TextBlock b;
  LayoutText(m, &span, 1, style, width, 0, b);
  return b;
}

}  // namespace

TEST(TextBlockLayout, WrapsBetweenWordsWhereTheLineIsFull) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At size 10 a letter is 5 wide and a space 2.5.
  const Case cases[] = {
      {"aaa bbb", 100, {"aaa bbb"}},
      {"aaa bbb", 37.5f, {"aaa bbb"}},  // exactly full: 15 + 2.5 + 15 + ... = 32.5 fits
      {"aaa bbb", 30, {"aaa", "bbb"}},  // the space does not end the line
      {"aaa bbb ccc", 35, {"aaa bbb", "ccc"}},
      {"aaaaaaaa", 20, {"aaaa", "aaaa"}},  // a word wider than the box is cut between letters
      {"ab\ncd", 100, {"ab", "cd"}},
      {"ab   cd", 12, {"ab", "cd"}},  // spaces at a wrap are dropped
      {"", 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(Lay(c.text, c.width)), c.lines);
  }
}

TEST(TextBlockLayout, NoWrappingKeepsOneLineAndTheBoxFollowsTheText) {
  const TextBlock b = Lay("aaa bbb ccc", 0, TextAlign::Left, false);
  EXPECT_EQ(Lines(b), std::vector<std::string>{"aaa bbb ccc"});
  EXPECT_FLOAT_EQ(b.width, 9 * 5 + 2 * 2.5f);
  EXPECT_FLOAT_EQ(b.height, 10);  // one line of ascent plus descent
}

TEST(TextBlockLayout, AlignmentPlacesEachLineInTheBox) {
  struct Case {
    TextAlign align;
    float x;
  };
  // "ab" is 10 wide in a box of 50.
  for (const Case& c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 20}, Case{TextAlign::Right, 40}}) {
    const TextBlock b = Lay("ab", 50, c.align);
    ASSERT_EQ(b.runs.size(), 1u);
    EXPECT_FLOAT_EQ(b.runs[0].x, c.x);
    EXPECT_FLOAT_EQ(b.runs[0].baseline, 8);  // the ascent below the top
  }
}

TEST(TextBlockLayout, VerticalMiddleCentresTheLinesInTheBox) {
  FixedMetrics m;
  TextSpan span{"a\nb", Color::White(), FontFace::Regular};
  TextStyle style;
  style.size = 10;
  TextBlock b;
  LayoutText(m, &span, 1, style, 40, 60, b);
  ASSERT_EQ(b.runs.size(), 2u);
  EXPECT_FLOAT_EQ(b.inkTop, 20);  // two lines of 10 in 60
  EXPECT_FLOAT_EQ(b.runs[0].baseline, 28);
  EXPECT_FLOAT_EQ(b.runs[1].baseline, 38);
}

TEST(TextBlockLayout, SpansKeepTheirColourAndFaceAndAWordAcrossSpansStaysWhole) {
  FixedMetrics m;
  const Color red{1, 0, 0, 1};
  const TextSpan spans[] = {{"aa ", Color::White(), FontFace::Regular},
                            {"12", red, FontFace::Bold},
                            {"K", Color::White(), FontFace::Regular}};
  TextStyle style;
  style.size = 10;
  style.align = TextAlign::Left;
  style.valign = TextVAlign::Top;
  TextBlock b;
  // "aa" is 10, the space 2.5, "12" (bold) 12, "K" 5: the word "12K" moves down whole.
  LayoutText(m, spans, 3, style, 20, 0, b);
  EXPECT_EQ(Lines(b), (std::vector<std::string>{"aa", "12K"}));
  ASSERT_EQ(b.runs.size(), 3u);
  EXPECT_EQ(b.runs[1].color, red);
  EXPECT_EQ(b.runs[1].face, FontFace::Bold);
  EXPECT_FLOAT_EQ(b.runs[2].x, 12);
}

TEST(TextBlockLayout, DecodesUtf8AndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<char32_t> codepoints;
  };
  const Case cases[] = {
      {"Aж", {U'A', U'ж'}},
      {"Прибыль", {U'П', U'р', U'и', U'б', U'ы', U'л', U'ь'}},
      {"\xE2\x82\xAC", {0x20AC}},       // three bytes
      {"\xF0\x9F\x98\x80", {0x1F600}},  // four bytes
      {"\xD0", {0xFFFD}},               // cut short at the end
      {"\xD0"
       "A",
       {0xFFFD, U'A'}},  // cut short before an ASCII letter
      {"\xFF", {0xFFFD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<char32_t> got;
    for (std::size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints);
  }
}

TEST(TextBlockLayout, MeasuresCyrillicByCodePointsNotBytes) {
  FixedMetrics m;
  EXPECT_FLOAT_EQ(MeasureLine(m, "Уровень", FontFace::Regular, 10), 7 * 5);
  EXPECT_FLOAT_EQ(MeasureLine(m, "ab", FontFace::Bold, 10), 12);
}
