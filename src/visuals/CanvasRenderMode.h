// CanvasRenderMode: how a UI layer is drawn, over the screen or placed in the world. The
// classic enemy's camera shake turns its layer to world space, so the UI shakes along.
#pragma once

#include "platform/Component.h"

class CanvasRenderMode : public Behaviour<CanvasRenderMode> {
 public:
  enum class Mode { ScreenSpace, WorldSpace };
  Mode renderMode = Mode::ScreenSpace;
};
