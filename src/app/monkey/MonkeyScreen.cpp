// MonkeyScreen: the questions about the screen the monkey's invariants share.
#include "app/monkey/MonkeyView.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayer.h"

// Works out what a player can see in a frame from the parent chain of elements, their screen
// rectangles and the back-to-front draw list. ShownLabels brings these together: it gathers the
// open panels, places each label's text and drops the labels BehindPanel finds covered, which in
// turn relies on IsWithin and FirstDrawnIndex. Counts stands apart, comparing the subject cut from
// a fault's message with the one wanted. An object is within itself, since the walk up starts at
// the object.
bool IsWithin(const GameObject& o, const GameObject& ancestor) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// Rectangles that only share an edge miss each other: spans 0 to 10 and 10 to 20 give x0 = x1 =
// 10, hence an empty result.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool IsEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

std::vector<const RectTransform*> OpenPanels(Engine& engine) {
  std::vector<const RectTransform*> panels;
  std::vector<UILayer*> layers;
  UILayer::ActiveLayers(engine.scene(), layers);
  const Rect screen{0, 0, static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)};
  for (UILayer* layer : layers)
    for (RectTransform* rt : layer->elements()) {
      const BackHandler* back = rt->parts().back;
      // Being active is not enough: the handler must also have a button to press, or the element
      // is no panel here.
      if (!back || !back->isActiveAndEnabled() || !back->button) continue;
      // A panel parked off the screen (the closed crystal shop) is not open.
      if (IsEmpty(Intersect(rt->screenRect(), screen))) continue;
      panels.push_back(rt);
    }
  return panels;
}

int FirstDrawnIndex(const std::vector<UIDrawItem>& items, const GameObject& panel) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (IsWithin(items[i].element->gameObject(), panel)) return static_cast<int>(i);
  return -1;
}

// With both an image and a label, the label's alpha is used; with neither, the inherited alpha
// stands alone.
float ItemOpacity(const UIDrawItem& item) {
  float own = 1;
  if (item.image) own = item.image->color.a;
  if (item.label) own = item.label->color.a;
  return item.alpha * own;
}

bool BehindPanel(const MonkeyView& view, const std::vector<const RectTransform*>& panels, int index,
                 const GameObject& element, const Rect& area) {
  for (const RectTransform* panel : panels) {
    // A panel never hides its own contents, though they may be drawn after its first item.
    if (IsWithin(element, panel->gameObject())) continue;
    const int first = FirstDrawnIndex(view.items, panel->gameObject());
    // For an element at index 12, a panel starting at 30 may cover it, one starting at 5 lies
    // beneath. A panel that draws nothing gives -1 and drops out here as well.
    if (first <= index) continue;
    // The panel's whole rectangle is compared, and any overlap counts, not just full cover.
    if (!IsEmpty(Intersect(panel->screenRect(), area))) return true;
  }
  return false;
}

std::string PathName(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
  return path;
}

std::vector<ShownLabel> ShownLabels(const MonkeyView& view, float minOpacity) {
  std::vector<ShownLabel> shown;
  const std::vector<const RectTransform*> panels = OpenPanels(view.engine);
  const float textScale = view.engine.accessibility.textScale;
  const Rect screen{0, 0, static_cast<float>(view.engine.screen.width), static_cast<float>(view.engine.screen.height)};
  for (std::size_t i = 0; i < view.items.size(); ++i) {
    const UIDrawItem& item = view.items[i];
    if (item.kind != UIDrawItem::Kind::Label || !item.label || ItemOpacity(item) < minOpacity) continue;
    const TextLabel& label = *item.label;
    if (label.displayText().empty()) continue;
    // The item's rectangle is cut by its clip and by the screen; a remainder thinner than 2 pixels
    // is treated as unseen.
    const Rect visible = Intersect(Intersect(item.rect, item.clip), screen);
    if (visible.width < 2 || visible.height < 2) continue;
    const LocalRect& box = item.element->rect();
    // The layout is brought up to date with the box and text scale before the preferred sizes are
    // read; those are then multiplied by the item's scale to match its screen rectangle.
    label.UpdateLayout(box.width, box.height, textScale);
    const float w = label.preferredWidth() * item.scale, h = label.preferredHeight() * item.scale;
    Rect text{item.rect.x, item.rect.y, w, h};
    // For an item 100 wide with text 40 wide, centring shifts the text by 30 and right alignment
    // by 60. Text wider than its item gets a negative shift and sticks out on the left.
    if (label.alignment == TextLabel::Alignment::Center) text.x += (item.rect.width - w) * 0.5f;
    if (label.alignment == TextLabel::Alignment::Right) text.x += item.rect.width - w;
    if (label.verticalAlignment == TextLabel::VerticalAlignment::Middle) text.y += (item.rect.height - h) * 0.5f;
    if (label.verticalAlignment == TextLabel::VerticalAlignment::Bottom) text.y += item.rect.height - h;
    if (BehindPanel(view, panels, static_cast<int>(i), item.element->gameObject(), Intersect(text, visible))) continue;
    // The entry points into view.items, so it must not outlive that list or a change to it.
    shown.push_back({static_cast<int>(i), &item, text});
  }
  return shown;
}

// A detail reading the label "Hud/Money" ("12K") is cut to Hud/Money, so the same fault with
// another amount has the same subject. Several names are joined with a bar.
std::string MonkeySubject(const std::string& detail) {
  // The names of the elements it quotes, leaving out the texts they show ("(\"...\")").
  std::string subject;
  for (std::size_t at = detail.find('"'); at != std::string::npos;) {
    const std::size_t end = detail.find('"', at + 1);
    // A quote without a partner ends the search, keeping the names found so far.
    if (end == std::string::npos) break;
    if (at == 0 || detail[at - 1] != '(') subject += (subject.empty() ? "" : "|") + detail.substr(at + 1, end - at - 1);
    at = detail.find('"', end + 1);
  }
  if (!subject.empty()) return subject;
  // With no name quoted, the text before the first digit or colon serves; if there is neither, the
  // whole detail does.
  return detail.substr(0, detail.find_first_of("0123456789:"));
}

bool MonkeyView::Counts(const std::string& detail) const { return subject.empty() || MonkeySubject(detail) == subject; }
