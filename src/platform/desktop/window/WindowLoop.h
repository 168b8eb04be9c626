// WindowLoop: a scene in a desktop window. Each frame it reads the window's events into
// the engine's pointer and key queues, gives the engine the game's screen (all of a
// portrait window, a phone-shaped column in the middle of a wide one) and its safe area,
// runs one engine frame of the real time that passed, feeds the audio and shows the drawn
// frame, paced by vsync or, failing that, by the game's target frame rate. It draws the
// pictures and plays the clips the front end hands it.
#pragma once

#include <functional>
#include <string>

#include "platform/input/ScreenOptions.h"

class ArtRegistry;
class ClipLibrary;
class Engine;

struct WindowLoopOptions {
  int width = 720;  // the window's size, before fitting it to the display
  int height = 1280;
  SafeAreaInsets safeArea;  // pixels at width x height, kept in proportion on resizes
  std::string title = "Overheat";
  bool vsync = true;
  bool sound = true;
  // Called once when the window closes, before the loop returns.
  std::function<void()> onClose;
  // Called when the window gains (true) or loses (false) the focus.
  std::function<void(bool)> onFocus;
  // Asked after every frame; false ends the loop as a close would (the game asked to be
  // started afresh, say).
  std::function<bool()> keepRunning;
  // Stop on its own after so many seconds of real time or frames (tests); <= 0: never.
  double maxSeconds = 0;
  long long maxFrames = 0;
};

// 0 once the window has been closed; 2, with the reason, when there is no display or no
// font to start with. `clips` are played only with options.sound.
int RunWindowLoop(Engine& engine, const ArtRegistry& pictures, const ClipLibrary& clips,
                  const WindowLoopOptions& options, std::string* error);
