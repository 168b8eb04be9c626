// The window options: sizes and safe areas as players type them, refused with a message
// that says what was wrong, and safe rectangles that follow the window's real size.
#include "platform/input/ScreenOptions.h"

#include <gtest/gtest.h>

// Runs a table of texts through ParseScreenSize. The pairs around each limit fix the range: 64 and
// 8192 pass, 63 and 8193 fail. The separator may be x, X or the multiplication sign, with no
// spaces around it.
TEST(ScreenOptions, ParsesSizesAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    bool ok;
    int width, height;
  };
  const Case cases[] = {
      {"720x1280", true, 720, 1280},   {"1080X1920", true, 1080, 1920},
      {"390×844", true, 390, 844},     {"64x64", true, 64, 64},
      {"8192x8192", true, 8192, 8192}, {"63x100", false, 0, 0},
      {"100x8193", false, 0, 0},       {"720", false, 0, 0},
      {"x1280", false, 0, 0},          {"720x", false, 0, 0},
      {"-720x1280", false, 0, 0},      {"720x1280x3", false, 0, 0},
      {"7.5x1280", false, 0, 0},       {"", false, 0, 0},
      {"720 x 1280", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int w = -1, h = -1;
    std::string error;
    EXPECT_EQ(ParseScreenSize(c.text, w, h, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    } else {
      EXPECT_EQ(w, -1);  // untouched
      EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
  }
}

// Unlike sizes, these numbers may be fractions and may have spaces around them. Negative, huge and
// nan values are refused, as is any count other than four.
TEST(ScreenOptions, ParsesSafeAreasAsTopBottomLeftRight) {
  struct Case {
    const char* text;
    bool ok;
    SafeAreaInsets insets;
  };
  const Case cases[] = {
      {"88,34,0,0", true, {88, 34, 0, 0}},
      {"0,0,0,0", true, {}},
      {" 10 , 20 ,30,40", true, {10, 20, 30, 40}},
      {"12.5,0,0,0", true, {12.5f, 0, 0, 0}},
      {"88,34,0", false, {}},
      {"88,34,0,0,0", false, {}},
      {"88,-1,0,0", false, {}},
      {"a,b,c,d", false, {}},
      {"", false, {}},
      {"88,,0,0", false, {}},
      {"1e9,0,0,0", false, {}},
      {"nan,0,0,0", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at -1, which the parser itself refuses as an inset, so a -1 left afterwards means a
    // refused text wrote nothing here.
    SafeAreaInsets got{-1, -1, -1, -1};
    std::string error;
    EXPECT_EQ(ParseSafeArea(c.text, got, &error), c.ok);
    if (c.ok) {
      EXPECT_FLOAT_EQ(got.top, c.insets.top);
      EXPECT_FLOAT_EQ(got.bottom, c.insets.bottom);
      EXPECT_FLOAT_EQ(got.left, c.insets.left);
      EXPECT_FLOAT_EQ(got.right, c.insets.right);
    } else {
      EXPECT_FLOAT_EQ(got.top, -1);
      EXPECT_NE(error.find("top,bottom,left,right"), std::string::npos);
    }
  }
}

// Insets are given for a reference height of 1280 and scale by height / 1280. At 640 the factor is
// 0.5, so 88, 34 and 10 become 44, 17 and 5.
TEST(ScreenOptions, SafeAreaKeepsItsProportionsOnAnotherWindowSize) {
  const SafeAreaInsets notch{88, 34, 10, 20};
  const Rect same = SafeAreaFor(720, 1280, notch, 1280);
  EXPECT_FLOAT_EQ(same.x, 10);
  EXPECT_FLOAT_EQ(same.y, 88);
  EXPECT_FLOAT_EQ(same.width, 690);
  EXPECT_FLOAT_EQ(same.height, 1158);
  const Rect half = SafeAreaFor(360, 640, notch, 1280);  // the window shrunk to fit a display
  EXPECT_FLOAT_EQ(half.y, 44);
  EXPECT_FLOAT_EQ(half.height, 640 - 44 - 17);
  EXPECT_FLOAT_EQ(half.x, 5);
  const Rect none = SafeAreaFor(500, 900, {}, 1280);
  EXPECT_FLOAT_EQ(none.width, 500);
  EXPECT_FLOAT_EQ(none.height, 900);
  // The insets add up to 160 of 100 pixels. The height stops at 0 instead of going to -60, and the
  // empty rectangle sits at the middle, y 50.
  const Rect all = SafeAreaFor(100, 100, {80, 80, 0, 0}, 100);  // insets beyond the screen
  EXPECT_FLOAT_EQ(all.height, 0);
  EXPECT_FLOAT_EQ(all.y, 50);
}

// Portrait windows are the game's screen; wider ones play in a centred 3:4 column, and the
// window's side insets count only where they reach past the black beside it.
TEST(ScreenOptions, WideWindowsPlayInAPhoneShapedColumn) {
  struct Case {
    const char* name;
    int w, h;
    SafeAreaInsets insets;
    int columnX, width;
    Rect safe;
  };
  // The column is height * 3 / 4 wide: 900 gives 675, and (1200 - 675) / 2 = 262.5 becomes the
  // whole pixel 262. In the last case the black is 162 wide, so a left inset of 200 reaches 38
  // into the column and leaves 675 - 38 = 637.
  const Case cases[] = {
      {"portrait phone", 1080, 2340, {90, 0, 0, 0}, 0, 1080, {0, 90, 1080, 2250}},
      {"tablet", 1536, 2048, {}, 0, 1536, {0, 0, 1536, 2048}},
      {"landscape window", 1200, 900, {}, 262, 675, {0, 0, 675, 900}},
      {"landscape phone, notch beside the column", 2340, 1080, {0, 0, 120, 0}, 765, 810, {0, 0, 810, 1080}},
      {"insets wider than the black", 1000, 900, {0, 30, 200, 0}, 162, 675, {38, 0, 637, 870}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Passing the window's own height as the reference makes the inset scale 1, so the table's
    // insets are plain window pixels.
    const GameScreenFit fit = FitGameScreen(c.w, c.h, c.insets, c.h);
    EXPECT_EQ(fit.columnX, c.columnX);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.h);
    // The safe rectangle is measured from the column's left edge, not the window's: the landscape
    // window has columnX 262 but safe x 0.
    EXPECT_FLOAT_EQ(fit.safeArea.x, c.safe.x);
    EXPECT_FLOAT_EQ(fit.safeArea.y, c.safe.y);
    EXPECT_FLOAT_EQ(fit.safeArea.width, c.safe.width);
    EXPECT_FLOAT_EQ(fit.safeArea.height, c.safe.height);
  }
}
