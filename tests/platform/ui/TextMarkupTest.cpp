// The colour markup parser as a table of cases, plus random tag soup that must always
// give runs covering the shown text exactly.
#include "platform/ui/TextMarkup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A run as text and colour, "" for the label's own colour, else RRGGBBAA.
struct Segment {
  std::string text;
  std::string color;
  bool operator==(const Segment& o) const { return text == o.text && color == o.color; }
};

// Google Test finds this operator through Segment's namespace when a comparison fails, so the
// report shows text and colour in quotes and digits instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Segment& s) { return os << "{\"" << s.text << "\", " << s.color << "}"; }

// Turns each 0 to 1 channel back into a byte and prints the four as upper-case hex, whatever case
// the tag used. Rounding matters: 0x22 is 34, and 34 / 255 times 255 may land just under 34 in
// floats, which plain truncation would print as 21. Eight digits and the terminator fit the buffer
// as long as channels stay within 0 to 1.
std::string Hex(const Color& c) {
  char buf[16];
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

// Cuts each run out of the shown text by its byte offsets, with end exclusive, so a Cyrillic
// letter counts as two. Offsets refer to display, not to the marked-up source. An uncoloured run
// gives an empty colour, which keeps it distinct from a run explicitly coloured white.
std::vector<Segment> Segments(const std::string& display, const std::vector<TextRun>& runs) {
  std::vector<Segment> out;
  for (const TextRun& r : runs) out.push_back({display.substr(r.begin, r.end - r.begin), r.colored ? Hex(r.color) : ""});
  return out;
}

TEST(TextMarkup, ParsesColourTagsIntoRunsAndShowsAnythingElseAsText) {
  struct Case {
    const char* name;
    std::string text;
    std::string display;
    std::vector<Segment> runs;
  };
  // Six-digit tags come out opaque, so the expected strings end in FF although the tags don't say
  // so.
  const std::string red = "FF0000FF", green = "00FF00FF";
  // A tag is dropped from the shown text only when it has its partner. In "outer one unclosed" the
  // single closing tag pairs with the inner green tag, so the red one stays as 15 plain
  // characters, joins the "a" after it in one uncoloured run of 16 bytes, and only "b" is green.
  const Case cases[] = {
      {"plain", "Реген: 5", "Реген: 5", {{"Реген: 5", ""}}},
      {"empty", "", "", {}},
      {"one colour", "Броня: <color=#CC22CC>5</color>", "Броня: 5", {{"Броня: ", ""}, {"5", "CC22CCFF"}}},
      {"lower-case hex", "<color=#22cc22>7</color>!", "7!", {{"7", "22CC22FF"}, {"!", ""}}},
      {"with alpha", "<color=#22CC2280>x</color>", "x", {{"x", "22CC2280"}}},
      {"nested",
       "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
       "abc",
       {{"a", red}, {"b", green}, {"c", red}}},
      {"unclosed", "<color=#FF0000>abc", "<color=#FF0000>abc", {{"<color=#FF0000>abc", ""}}},
      {"outer one unclosed",
       "<color=#FF0000>a<color=#00FF00>b</color>",
       "<color=#FF0000>ab",
       {{"<color=#FF0000>a", ""}, {"b", green}}},
      {"bad hex", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", ""}}},
      {"five digits", "<color=#12345>x</color>", "<color=#12345>x</color>", {{"<color=#12345>x</color>", ""}}},
      {"no closing bracket", "<color=#FF0000 x", "<color=#FF0000 x", {{"<color=#FF0000 x", ""}}},
      {"cut off", "a<color=#", "a<color=#", {{"a<color=#", ""}}},
      {"stray closing tag", "a</color>b", "a</color>b", {{"a</color>b", ""}}},
      {"one closing tag too many",
       "<color=#FF0000>a</color></color>",
       "a</color>",
       {{"a", red}, {"</color>", ""}}},
      {"empty coloured stretch", "<color=#FF0000></color>x", "x", {{"x", ""}}},
      {"same colour twice merges",
       "<color=#FF0000>a</color><color=#FF0000>b</color>",
       "ab",
       {{"ab", red}}},
      {"tag names in capitals", "<COLOR=#FF0000>a</Color>", "a", {{"a", red}}},
      {"other tags stay text", "<b>x</b>", "<b>x</b>", {{"<b>x</b>", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string display;
    std::vector<TextRun> runs;
    ParseColorMarkup(c.text, display, runs);
    EXPECT_EQ(display, c.display);
    EXPECT_EQ(Segments(display, runs), c.runs);
  }
}

TEST(TextMarkup, LineBreaksStayInsideTheirRun) {
  std::string display;
  std::vector<TextRun> runs;
  // The shown text is five bytes: the first run covers 0 to 2 with its line break, the second 2 to
  // 5 with the break in its middle.
  ParseColorMarkup("x\n<color=#00FF00>y\nz</color>", display, runs);
  EXPECT_EQ(display, "x\ny\nz");
  EXPECT_EQ(Segments(display, runs), (std::vector<Segment>{{"x\n", ""}, {"y\nz", "00FF00FF"}}));
}

TEST(TextMarkup, HexColoursNeedSixOrEightDigits) {
  struct Case {
    const char* hex;
    bool ok;
    Color color;
  };
  const Case cases[] = {
      {"FF8000", true, {1, 128 / 255.0f, 0, 1}},
      {"ff800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
      {"FF80", false, {}},
      {"FF80000", false, {}},
      {"FF80ZZ", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    // Starts from a value no case expects, so a channel the parser forgets to write shows up. That
    // includes alpha, which six digits must set to 1.
    Color out{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(ParseHexColor(c.hex, out), c.ok);
    if (c.ok) {
      // The comparison is exact, which is why the table writes channels as a byte over 255: 0x80
      // is 128 / 255, not 0.5.
      EXPECT_EQ(out, c.color);
    }
  }
}

TEST(TextMarkup, RandomTagSoupNeverBreaksTheRuns) {
  const char* pieces[] = {"<color=#FF0000>", "<color=#00ff0080>", "</color>", "<color=#", "<color=#12>", "<", ">",
                          "</colo", "a", "bc", "Ж", " ", "\n", "<color=#FFFFFF", "#"};
  // A fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::mt19937 rng(7);
  // Both outputs live outside the loop on purpose: each parse must replace what the round before
  // left in them, or the coverage checks below fail.
  std::string display;
  std::vector<TextRun> runs;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Between 0 and 11 pieces, so the empty text turns up too.
    const int n = static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
    ParseColorMarkup(text, display, runs);
    SCOPED_TRACE(text);
    // Parsing can only take tags away, so the shown text is never longer than its source.
    ASSERT_LE(display.size(), text.size());
    // Walks the runs with the end of the last one: each must start exactly there and hold at least
    // one byte, which rules out gaps, overlaps and empty runs. The final check makes them reach
    // the end of the text, and for an empty text it demands no runs at all.
    std::uint32_t at = 0;
    for (const TextRun& r : runs) {
      ASSERT_EQ(r.begin, at);
      ASSERT_LT(r.begin, r.end);
      at = r.end;
    }
    ASSERT_EQ(at, display.size());
  }
}

}  // namespace
