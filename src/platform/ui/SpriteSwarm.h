// SpriteSwarm: many short-lived copies of pictures on one element, each drawn as one item
// of the draw list at its own world point, without an element, a layout or a clone each.
// Its owner rewrites the copies every frame; they are drawn over the element's own
// picture and under the elements that follow it.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/ui/Vector2.h"

class Image;

class SpriteSwarm final : public Behaviour<SpriteSwarm> {
 public:
  struct Copy {
    const Image* image = nullptr;  // what is drawn: its picture, colour and fill
    Vector3 world;                 // where its centre is
    Vector2 size;                  // in the element's units
  };
  // Kept across frames, so a swarm of a steady size allocates nothing.
  std::vector<Copy> copies;
};
