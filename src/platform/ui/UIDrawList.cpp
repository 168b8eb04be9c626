// Building the draw list: elements fully clipped away or fully transparent are left out,
// so their labels are not laid out either.
#include "platform/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteSwarm.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextSizeGroup.h"
#include "platform/ui/UILayer.h"

namespace {
// Disjoint only when one lies wholly past an edge of the other, so an element of zero
// size inside the clip (a label left at size 0) still shows.
bool Disjoint(const Rect& a, const Rect& b) {
  return a.x > b.x + b.width || b.x > a.x + a.width || a.y > b.y + b.height || b.y > a.y + a.height;
}
}  // namespace

void UIDrawList::AddCopies(const RectTransform& rt, const SpriteSwarm& swarm, UIDrawItem item) {
  // Each copy is placed as a child element of that size at its world point would be.
  const Transform& t = rt.transform();
  const Vector2 ppu = rt.pixelsPerUnit();
  item.kind = UIDrawItem::Kind::Image;
  for (const SpriteSwarm::Copy& copy : swarm.copies) {
    if (!copy.image) continue;
    const Vector3 local = t.InverseTransformPoint(copy.world);
    const Vector2 centre = rt.LocalToScreen({local.x, local.y});
    const float x0 = centre.x - copy.size.x * 0.5f * ppu.x, x1 = centre.x + copy.size.x * 0.5f * ppu.x;
    const float y0 = centre.y - copy.size.y * 0.5f * ppu.y, y1 = centre.y + copy.size.y * 0.5f * ppu.y;
    item.rect = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    if (Disjoint(item.rect, item.clip)) continue;
    item.image = copy.image;
    items_.push_back(item);
  }
}

void UIDrawList::Build(Engine& engine) {
  items_.clear();
  LayoutUI(engine);
  UILayer::ActiveLayers(engine.scene(), layers_);
  for (const UILayer* layer : layers_) {
    for (const RectTransform* rt : layer->elements()) {
      if (!rt || rt->IsDestroyed() || rt->alpha() <= 0 || Disjoint(rt->screenRect(), rt->clipRect())) continue;
      UIDrawItem item;
      item.element = rt;
      item.rect = rt->screenRect();
      item.clip = rt->clipRect();
      item.alpha = rt->alpha();
      item.scale = rt->pixelsPerUnit().y;
      item.dimmed = rt->dimmedInHierarchy();
      item.sortOrder = layer->sortOrder;
      const UIElementParts& p = rt->parts();
      // Before its labels, which come after it: the size they share with the current measurer.
      if (p.sizes && p.sizes->enabled()) p.sizes->Apply(engine.accessibility.textScale);
      if (p.image && p.image->enabled()) {
        item.kind = UIDrawItem::Kind::Image;
        item.image = p.image;
        items_.push_back(item);
        item.image = nullptr;
      }
      if (p.slider && p.slider->enabled() && !p.slider->fillRect()) {
        item.kind = UIDrawItem::Kind::Slider;
        item.slider = p.slider;
        items_.push_back(item);
        item.slider = nullptr;
      }
      if (p.label && p.label->enabled()) {
        p.label->UpdateLayout(rt->rect().width, rt->rect().height, engine.accessibility.textScale);
        if (!p.label->displayText().empty()) {
          item.kind = UIDrawItem::Kind::Label;
          item.label = p.label;
          items_.push_back(item);
          item.label = nullptr;
        }
      }
      if (p.swarm && p.swarm->enabled()) AddCopies(*rt, *p.swarm, item);
    }
  }
}
