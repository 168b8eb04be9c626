// UIDrawList: what the UI looks like this frame, for renderers and tests. It walks the
// active layers in sort order and lists, per visible element, its screen rectangle, the
// opacity it inherits and what to draw. Renderers only read it.
#pragma once

#include <vector>

#include "platform/Screen.h"

class Engine;
class Image;
class RectTransform;
class Slider;
class SpriteSwarm;
class TextLabel;
class UILayer;

struct UIDrawItem {
  enum class Kind {
    Image,   // image: sprite, colour, fill (Image::FilledRect)
    Slider,  // a slider without a fill rectangle: a plain bar filled to its value
    Label,   // label: displayText, runs, lines, colour, alignment, font size
  };
  Kind kind = Kind::Image;
  const RectTransform* element = nullptr;
  Rect rect;         // the element's rectangle, screen pixels
  Rect clip;         // nothing is drawn outside it
  float alpha = 1;   // inherited opacity, to multiply into the item's own colours
  float scale = 1;   // screen pixels per element unit; font sizes are in element units
  bool dimmed = false;  // under a button that is not interactable
  int sortOrder = 0;    // of its layer
  const Image* image = nullptr;
  const TextLabel* label = nullptr;
  const Slider* slider = nullptr;
};

class UIDrawList {
 public:
  // Lays the UI out, brings labels' lines up to date and lists the items, back to front.
  // Reuses its storage: a frame like the last one allocates nothing.
  void Build(Engine& engine);
  const std::vector<UIDrawItem>& items() const { return items_; }

 private:
  // The swarm's copies, as items like `item` (the swarm's element) at their own places.
  void AddCopies(const RectTransform& rt, const SpriteSwarm& swarm, UIDrawItem item);

  std::vector<UIDrawItem> items_;
  std::vector<UILayer*> layers_;
};
