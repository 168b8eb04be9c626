// WindowRun: `overheat play` with a window: the options a player gives (--size,
// --safe-area) checked, and the game run in a desktop window until it is closed.
#pragma once

#include <functional>
#include <string>

class Engine;

struct WindowRunOptions {
  std::string size;      // "WxH"; empty: 720x1280
  std::string safeArea;  // "top,bottom,left,right" in pixels at that size; empty: none
  bool sound = true;
  // Saves the game; called once when the window closes.
  std::function<void()> save;
};

// Checks the options, then runs the loaded scene of `engine` in a window. Returns 0 once
// the player has closed the window (after `save` ran), 2 with the reason in `error` for a
// bad option, a missing display or missing fonts.
int RunWindow(Engine& engine, const WindowRunOptions& options, std::string* error);
