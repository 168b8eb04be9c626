// Label caches: markup parsed once per text, lines measured once per change of what they
// depend on, the width taken from the label's rectangle, and the colours of runs.
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFixture.h"

namespace {

class CountingMeasurer : public TextMeasurer {
 public:
  mutable int calls = 0;
  float Measure(std::string_view utf8, float fontSize, bool) const override {
    ++calls;
    return static_cast<float>(CountCodePoints(utf8)) * fontSize * 0.5f;
  }
};

struct TextLabelTest : ::testing::Test, UIFixture {
  TextLabelTest() { TextMeasurer::SetCurrent(&measurer); }
  ~TextLabelTest() override { TextMeasurer::SetCurrent(nullptr); }

  TextLabel& LabelIn(float width, const std::string& text) {
    RectTransform& rt = Box(Layer().transform(), 0, 0, width, 300, "Label");
    TextLabel& l = rt.gameObject().AddComponent<TextLabel>();
    l.fontSize = 20;  // ten units per code point
    l.text = text;
    return l;
  }

  CountingMeasurer measurer;
  UIDrawList list;
};

TEST_F(TextLabelTest, LinesBreakAtTheWidthOfTheLabelsRectangle) {
  TextLabel& label = LabelIn(100, "Нагрев: 85.0°C/ 150°C");
  list.Build(engine);
  ASSERT_EQ(label.lines().size(), 3u);
  const std::string& shown = label.displayText();
  const TextLine& second = label.lines()[1];
  EXPECT_EQ(shown.substr(second.begin, second.end - second.begin), "85.0°C/");
  EXPECT_FLOAT_EQ(second.width, 70);
  EXPECT_FLOAT_EQ(label.preferredHeight(), 3 * 20 * 1.2f);

  label.wrap = false;
  list.Build(engine);
  EXPECT_EQ(label.lines().size(), 1u);
}

TEST_F(TextLabelTest, UnchangedLabelsAreNotMeasuredAgain) {
  TextLabel& label = LabelIn(400, "<color=#22CC22>Реген: 5</color>");
  list.Build(engine);
  ASSERT_GT(measurer.calls, 0);

  // The game writes the same text every frame.
  const int before = measurer.calls;
  for (int i = 0; i < 5; ++i) {
    label.text = "<color=#22CC22>Реген: 5</color>";
    Frames(1);
    list.Build(engine);
  }
  EXPECT_EQ(measurer.calls, before);

  struct Change {
    const char* name;
    void (*apply)(TextLabel&, RectTransform&);
  };
  const Change changes[] = {
      {"text", [](TextLabel& l, RectTransform&) { l.text = "Реген: 6"; }},
      {"font size", [](TextLabel& l, RectTransform&) { l.fontSize = 24; }},
      {"bold", [](TextLabel& l, RectTransform&) { l.bold = true; }},
      {"width", [](TextLabel&, RectTransform& rt) { rt.SetSizeDelta({300, rt.sizeDelta().y}); }},
  };
  RectTransform& rt = *RectTransform::Of(label.gameObject());
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const int was = measurer.calls;
    c.apply(label, rt);
    list.Build(engine);
    EXPECT_GT(measurer.calls, was);
  }

  // Another measurer (a renderer with real fonts) lays every label out again.
  CountingMeasurer fonts;
  TextMeasurer::SetCurrent(&fonts);
  list.Build(engine);
  EXPECT_GT(fonts.calls, 0);
}

TEST_F(TextLabelTest, MarkupIsParsedOnlyWhenTheTextChanges) {
  TextLabel& label = LabelIn(400, "a<color=#FF0000>b</color>");
  const std::string* shown = &label.displayText();
  ASSERT_EQ(label.runs().size(), 2u);
  label.text = "a<color=#FF0000>b</color>";
  EXPECT_EQ(&label.displayText(), shown);
  EXPECT_EQ(label.displayText(), "ab");

  label.richText = false;  // tags shown as written
  EXPECT_EQ(label.displayText(), "a<color=#FF0000>b</color>");
  ASSERT_EQ(label.runs().size(), 1u);
  EXPECT_FALSE(label.runs()[0].colored);
}

TEST_F(TextLabelTest, ColouredRunsKeepTheLabelsOpacity) {
  TextLabel& label = LabelIn(400, "<color=#FF000080>x</color>y");
  label.color = {0.2f, 0.4f, 0.6f, 0.5f};
  ASSERT_EQ(label.runs().size(), 2u);
  const Color tagged = label.RunColor(label.runs()[0]);
  EXPECT_EQ(tagged.r, 1);
  EXPECT_FLOAT_EQ(tagged.a, 128 / 255.0f * 0.5f);
  EXPECT_EQ(label.RunColor(label.runs()[1]), label.color);
}

// A text too long for its box is shown smaller until it fits, never below the floor; the
// player's text scale enlarges it where there is room.
TEST_F(TextLabelTest, TextShrinksToFitItsBoxAndGrowsWithTheTextScaleWhereThereIsRoom) {
  const struct {
    const char* text;
    bool wrap;
    float width, height, scale;
    float shown;  // ten units a code point at size 20
  } cases[] = {
      {"1234567", false, 200, 40, 1, 20},         // 70 wide: fits
      {"1234567", false, 200, 40, 1.5f, 30},      // 105 wide at 30: fits, larger
      {"12345678901234567890", false, 100, 40, 1, 10},  // 200 wide: down to the floor, half of 20
      {"aa bb cc dd", true, 40, 60, 1, 14.58f},   // four lines of 24 need 96: tenths down to two lines
      {"wide words", true, 40, 300, 1, 14.58f},   // "words" is 50 wide at 20: never cut inside a word
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RectTransform& rt = Box(Layer().transform(), 0, 0, c.width, c.height, "Label");
    TextLabel& l = rt.gameObject().AddComponent<TextLabel>();
    l.fontSize = 20;
    l.wrap = c.wrap;
    l.text = c.text;
    l.UpdateLayout(c.width, c.height, c.scale);
    EXPECT_NEAR(l.shownFontSize(), c.shown, 0.01f);
    if (c.shown > 10) {
      EXPECT_LE(l.preferredWidth(), c.width + 0.01f);
      EXPECT_LE(l.preferredHeight(), c.height + 0.01f);
    }
    l.bestFit = false;
    EXPECT_FLOAT_EQ(l.shownFontSize(), 20 * c.scale) << "without best fit the size is the asked one";
    scene().Destroy(rt.gameObject());
  }
}

}  // namespace

