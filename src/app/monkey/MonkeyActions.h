// MonkeyActions: the monkey's next action, drawn from its seed and the screen as it
// stands, as the script lines that play it: a press on any control that is on top at its
// centre, a hold, a drag on a list, a second finger while the first holds, the back key,
// a wait, and now and then a change of screen shape, safe area, language, text size,
// contrast, motion, sound or music, a jump of the clock, or a restart of the game.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Engine;

// The screen shapes the game is laid out for, and the notch of the tall phone.
struct MonkeyShape {
  int width, height;
  const char* safeArea;  // the insets at that size, "T,B,L,R"
};
const std::vector<MonkeyShape>& MonkeyShapes();

class MonkeyActions {
 public:
  explicit MonkeyActions(std::uint64_t seed) : random_(seed) {}

  // One action: the lines that play it (a hold with a second finger takes several).
  std::vector<std::string> Next(Engine& engine);

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
  bool Press(Engine& engine, std::vector<std::string>& lines);

  std::mt19937_64 random_;
};
