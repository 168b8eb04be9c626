// LayoutGroup: stacks the element's active children top to bottom (or left to right)
// with padding and spacing, as the rows of a list or a scroll view's content need, and
// can size the element to hold them all. Children keep their own size along the stack.
#pragma once

#include "platform/Component.h"

class LayoutGroup final : public Behaviour<LayoutGroup> {
 public:
  enum class Axis { Vertical, Horizontal };

  Axis axis = Axis::Vertical;
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  // Children are stretched across the stack (full width of a vertical one) less padding;
  // otherwise they keep their size and their position across it.
  bool stretchAcross = true;
  // The element's size along the stack follows its children.
  bool fitContent = false;
};
