// Pointer input: presses, drags and releases in screen pixels (y downwards), the same
// for a mouse and a finger. The platform queues them; the engine delivers them at the
// next frame boundary, on the main thread.
#pragma once

#include <cstdint>

enum class PointerPhase { Press, Move, Release };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Press;
  float x = 0, y = 0;
  int pointerId = 0;
};

// Keys the game answers. A phone's back key and the keyboard's Escape are one key: they
// close what is on top. Tab and Shift+Tab move the focus (Next, Previous) and Enter or
// Space press what has it (Activate).
enum class Key { Back, Next, Previous, Activate };

// What the engine knows of the pointer between events, for components that poll it.
struct PointerState {
  bool down = false;
  float x = 0, y = 0;
};
