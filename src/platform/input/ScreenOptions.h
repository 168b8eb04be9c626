// ScreenOptions: the window's size and the safe area as a player or a test gives them on
// the command line ("--size 720x1280", "--safe-area 88,34,0,0"), the safe rectangle they
// make on a screen of any size, and the phone-shaped column a wide window plays in.
#pragma once

#include <string>
#include <string_view>

#include "platform/Screen.h"

// Pixels cut off each edge by a notch, rounded corners or system bars.
struct SafeAreaInsets {
  float top = 0, bottom = 0, left = 0, right = 0;
  bool any() const { return top > 0 || bottom > 0 || left > 0 || right > 0; }
};

inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 8192;

// "WxH" (also "W×H" with the multiplication sign), each side 64 to 8192 pixels.
bool ParseScreenSize(std::string_view text, int& width, int& height, std::string* error);
// "top,bottom,left,right", each a number of pixels from 0 to 8192.
bool ParseSafeArea(std::string_view text, SafeAreaInsets& insets, std::string* error);

// The safe rectangle of a width x height screen for insets given at `designHeight` (the
// screen height the player asked for); a window resized or shrunk to fit the display
// keeps the insets in proportion. Insets that would leave nothing leave a rectangle of
// zero size at the middle instead of a negative one.
Rect SafeAreaFor(int width, int height, const SafeAreaInsets& insets, int designHeight);

// The game is laid out for a portrait phone; a window wider than three for four (a
// landscape desktop window, a tablet on its side) plays it in a centred column of that
// shape, as the page does, and shows black beside it.
inline constexpr float kWidestGameShape = 0.75f;

struct GameScreenFit {
  int columnX = 0;            // the column's left edge in the window's pixels
  int width = 0, height = 0;  // the game's screen: the column
  Rect safeArea;              // the window's safe area cut to the column, in its pixels
};

// The game's screen in a window of that size with those insets (see SafeAreaFor).
GameScreenFit FitGameScreen(int windowWidth, int windowHeight, const SafeAreaInsets& insets, int designHeight);
