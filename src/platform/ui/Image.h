// Image: a UI picture or coloured rectangle, with a fill amount for bars. Its colour
// (alpha included) is its own; the opacity its children inherit comes from UIGroup.
#pragma once

#include <algorithm>
#include <string>

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/Vector3.h"

class Image : public Behaviour<Image> {
 public:
  // How a fill amount below 1 cuts the picture: along x, along y, or as a clock hand
  // sweeping from twelve o'clock.
  enum class FillMethod { Horizontal, Vertical, Radial };

  std::string sprite;
  Color color = Color::White();
  float fillAmount = 1;
  bool raycastTarget = true;  // takes pointer presses
  FillMethod fillMethod = FillMethod::Horizontal;
  // Fill from the right (horizontal), the top (vertical) or counter-clockwise (radial).
  bool fillReversed = false;
  // How a picture whose shape differs from its rectangle's is drawn: stretched to it, the
  // whole picture fitted inside it (centred), or the rectangle covered and the overflow
  // cut (centred). Plain colour rectangles and frames that keep their borders ignore it.
  enum class Aspect { Stretch, Fit, Cover };
  Aspect aspect = Aspect::Stretch;
  // Which point of the picture stays on the same point of the rectangle when it is fitted
  // or covered, as fractions from the left and from the bottom: the middle by default.
  float aspectAlignX = 0.5f, aspectAlignY = 0.5f;

  float fill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

  // The part of a screen rectangle a horizontal or vertical fill covers; a radial fill
  // covers the whole rectangle and the renderer cuts the sweep.
  Rect FilledRect(const Rect& screen) const {
    const float f = fill();
    Rect r = screen;
    if (fillMethod == FillMethod::Horizontal) {
      r.width = screen.width * f;
      if (fillReversed) r.x = screen.x + screen.width - r.width;
    } else if (fillMethod == FillMethod::Vertical) {
      r.height = screen.height * f;
      // Screen y runs downwards: an upward fill starts at the bottom edge.
      if (!fillReversed) r.y = screen.y + screen.height - r.height;
    }
    return r;
  }
};
