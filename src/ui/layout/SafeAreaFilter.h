// SafeAreaFilter: shrinks a UI rectangle to the screen's safe area, clear of notches and
// rounded corners, once when it is created.
#pragma once

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/ui/Vector2.h"

class SafeAreaFilter : public Behaviour<SafeAreaFilter> {
 public:
  void Awake() override;

  // Anchors for a safe area of a screen. The safe area's y runs down from the top edge,
  // anchors up from the bottom one.
  static void AnchorsFor(const Screen& screen, Vector2& anchorMin, Vector2& anchorMax);
};
