// WindowRun: `overheat play` with a window: the game run in a desktop window of the size
// the player asked for until it is closed.
#pragma once

#include <functional>
#include <string>

#include "platform/input/ScreenOptions.h"

class Engine;

struct WindowRunOptions {
  int width = 720, height = 1280;  // the window
  SafeAreaInsets safeArea;         // pixels at that size
  bool sound = true;
  // Saves the game; called once when the window closes.
  std::function<void()> save;
  // Asked after every frame; false closes the window (the game is to start afresh).
  std::function<bool()> keepRunning;
};

// Runs the loaded scene of `engine` in a window. Returns 0 once the player has closed the
// window (after `save` ran), 2 with the reason in `error` for a missing display, fonts or
// drawing module.
int RunWindow(Engine& engine, const WindowRunOptions& options, std::string* error);

// The desktop's clipboard, for a game in its window; false or empty without one.
bool CopyToClipboard(const std::string& text);
std::string PasteFromClipboard();
