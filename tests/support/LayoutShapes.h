// The five screen shapes every layout check runs at (a phone, a narrow phone, a notched
// phone, a tablet and a landscape window), and the game screen each one gives.
#pragma once

#include "platform/input/ScreenOptions.h"
#include "ui/UiGame.h"

struct LayoutShape {
  const char* name;
  int width, height;
  SafeAreaInsets insets;
};

inline const LayoutShape kLayoutShapes[] = {
    {"phone 720x1280", 720, 1280, {}},
    {"narrow 480x1200", 480, 1200, {}},
    {"notched 1080x2340", 1080, 2340, {120, 70, 0, 0}},
    {"tablet 1536x2048", 1536, 2048, {}},
    {"landscape window 1200x900", 1200, 900, {}},
};

// The game's screen in a window of that shape, as the front ends fit it.
inline UiScreen ScreenOf(const LayoutShape& s) {
  const GameScreenFit fit = FitGameScreen(s.width, s.height, s.insets, s.height);
  return {fit.width, fit.height, fit.safeArea};
}
