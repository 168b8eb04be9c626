// The focus model over the laid-out layers. Nothing of the tree is kept between frames but
// object ids, so an element destroyed meanwhile simply leaves it.
#include "platform/ui/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Visible(const Rect& r) { return r.width >= 1 && r.height >= 1; }

bool IsWithin(const RectTransform* ancestor, const RectTransform* of) {
  for (const RectTransform* r = of; r; r = r->parentRect())
    if (r == ancestor) return true;
  return false;
}

// Whether the element takes pointer presses itself, as the UI input's raycast decides.
bool IsRaycastTarget(const RectTransform& rt) {
  if (!rt.blocksRaycastsInHierarchy()) return false;
  const UIElementParts& p = rt.parts();
  return (p.image && p.image->enabled() && p.image->raycastTarget) || (p.label && p.label->enabled() && p.label->raycastTarget);
}

// Appends a shown text, trimmed and on one line, after a comma; no copy is made on the way,
// so a tree read again each frame costs no allocation once its strings have grown.
void AppendText(std::string& to, const std::string& text) {
  const auto first = text.find_first_not_of(" \n");
  if (first == std::string::npos) return;
  const auto last = text.find_last_not_of(" \n");
  if (!to.empty()) to += ", ";
  for (std::size_t i = first; i <= last; ++i) to += text[i] == '\n' ? ' ' : text[i];
}

// The texts shown under an element (itself included), in drawing order: a button's caption
// and what its row says beside it.
void TextsUnder(const std::vector<RectTransform*>& elements, std::size_t index, std::string& out) {
  const RectTransform* top = elements[index];
  for (std::size_t i = index; i < elements.size(); ++i) {
    const RectTransform* r = elements[i];
    if (!r || r->IsDestroyed()) continue;
    if (!IsWithin(top, r)) break;  // the layer lists each element's subtree right after it
    const TextLabel* label = r->parts().label;
    if (label && label->isActiveAndEnabled() && Visible(Intersect(r->screenRect(), r->clipRect())))
      AppendText(out, label->displayText());
  }
}

// A button on screen that a finger would reach but that does not take presses now.
bool IsDimmedButton(const RectTransform& rt) {
  const UIElementParts& p = rt.parts();
  if (!p.button || !p.button->isActiveAndEnabled() || p.button->IsInteractable() || !rt.blocksRaycastsInHierarchy())
    return false;
  return (p.image && p.image->enabled() && p.image->raycastTarget) || (p.label && p.label->enabled() && p.label->raycastTarget);
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }
std::uint64_t MixText(std::uint64_t h, const std::string& s) {
  for (unsigned char c : s) h = Mix(h, c);
  return Mix(h, 0xff);
}

}  // namespace

void UIFocus::Refresh() {
  Engine& engine = *engine_;
  LayoutUI(engine);
  UILayer::ActiveLayers(engine.scene(), layers_);
  const Rect screen{0, 0, static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)};
  std::uint64_t signature = Mix(Mix(Mix(1469598103934665603ull, focused_), engine.screen.width), engine.screen.height);
  for (const UILayer* layer : layers_) {
    std::uint64_t shown = 0;  // an element taken off leaves a hole and places nothing
    for (const RectTransform* rt : layer->elements()) shown += rt && !rt->IsDestroyed() ? 1 : 0;
    signature = Mix(Mix(Mix(signature, reinterpret_cast<std::uintptr_t>(layer)), layer->placements()), shown);
  }
  if (signature == signature_ && ++quietFrames_ < kFullReadEvery) return;
  signature_ = signature;
  quietFrames_ = 0;
  auto say = [this](const std::string& text) { return translate ? translate(text) : text; };

  // The topmost dialog on screen; a panel parked off screen is closed.
  const RectTransform* dialog = nullptr;
  std::size_t dialogLayer = 0, dialogIndex = 0;
  for (std::size_t li = layers_.size(); li-- > 0 && !dialog;) {
    const std::vector<RectTransform*>& elements = layers_[li]->elements();
    for (std::size_t i = elements.size(); i-- > 0;) {
      const RectTransform* rt = elements[i];
      if (!rt || rt->IsDestroyed()) continue;
      const Accessible* a = rt->parts().accessible;
      if (!a || !a->isActiveAndEnabled() || a->role != Accessible::Role::Dialog) continue;
      if (!Visible(Intersect(rt->screenRect(), screen))) continue;
      dialog = rt;
      dialogLayer = li;
      dialogIndex = i;
      break;
    }
  }

  // Read into kept storage, and published only when it differs from what is out: a frame
  // like the last costs no allocation.
  dialogId_ = dialog ? dialog->gameObject().id() : 0;
  dialogRect_ = dialog ? Intersect(dialog->screenRect(), screen) : Rect{};
  dialogName_.clear();
  dialogOwnName_ = false;
  if (dialog) {
    const Accessible& a = *dialog->parts().accessible;
    if (a.title && a.title->isActiveAndEnabled()) AppendText(dialogName_, a.title->displayText());
    if (dialogName_.empty() && !a.name.empty()) {
      dialogName_ = a.name;
      dialogOwnName_ = true;
    }
    if (dialogName_.empty()) {
      const std::vector<RectTransform*>& elements = layers_[dialogLayer]->elements();
      for (std::size_t i = dialogIndex; i < elements.size() && dialogName_.empty(); ++i) {
        const RectTransform* r = elements[i];
        if (!r || r->IsDestroyed()) continue;
        if (!IsWithin(dialog, r)) break;
        if (r->parts().label && r->parts().label->isActiveAndEnabled())
          AppendText(dialogName_, r->parts().label->displayText());
      }
    }
  }

  // What takes presses where, topmost first, read once: each element below is then found
  // (or not) under a few pixels of its own as a press would find it.
  targets_.clear();
  for (std::size_t li = layers_.size(); li-- > 0;) {
    const std::vector<RectTransform*>& elements = layers_[li]->elements();
    for (std::size_t i = elements.size(); i-- > 0;) {
      const RectTransform* rt = elements[i];
      if (rt && !rt->IsDestroyed() && IsRaycastTarget(*rt)) targets_.push_back({rt, Intersect(rt->screenRect(), rt->clipRect())});
    }
  }
  auto pressedAt = [this](float x, float y) -> const RectTransform* {
    for (const Target& t : targets_) {
      if (!t.rect.Contains(x, y)) continue;
      for (const RectTransform* r = t.element; r; r = r->parentRect()) {
        const UIElementParts& p = r->parts();
        if ((p.button && p.button->isActiveAndEnabled()) || (p.pointer && p.pointer->isActiveAndEnabled()) ||
            (p.slider && p.slider->isActiveAndEnabled() && p.slider->interactable))
          return r;
      }
      return nullptr;
    }
    return nullptr;
  };

  std::size_t n = 0;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    const std::vector<RectTransform*>& elements = layers_[li]->elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
      RectTransform* rt = elements[i];
      if (!rt || rt->IsDestroyed()) continue;
      if (!rt->parts().button && !rt->parts().pointer && !rt->parts().slider) continue;  // most elements
      const bool pressable = IsPressable(*rt);
      if (!pressable && !IsDimmedButton(*rt)) continue;
      if (dialog && !IsWithin(dialog, rt)) continue;
      const Accessible* a = rt->parts().accessible;
      if (a && !a->isActiveAndEnabled()) a = nullptr;
      if (a && a->role == Accessible::Role::Hidden) continue;
      Rect rect = Intersect(Intersect(rt->screenRect(), rt->clipRect()), screen);
      Rect area;
      if (a && a->area && a->area(area)) rect = Intersect(area, screen);
      if (!Visible(rect)) continue;
      if (n == built_.size()) built_.emplace_back();
      Built& b = built_[n];
      // Only what a finger could press now: an element under another one is not there.
      const float points[5][2] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
      bool reached = false;
      for (const auto& p : points) {
        b.node.pressX = rect.x + rect.width * p[0];
        b.node.pressY = rect.y + rect.height * p[1];
        if (pressedAt(b.node.pressX, b.node.pressY) == rt) {
          reached = true;
          break;
        }
      }
      if (!reached) continue;
      b.node.id = rt->gameObject().id();
      b.node.rect = rect;
      b.node.enabled = pressable;
      b.node.name.clear();
      b.ownName = a && !a->name.empty();
      if (b.ownName)
        b.node.name = a->name;
      else
        TextsUnder(elements, i, b.node.name);
      if (b.node.name.empty()) b.node.name = rt->gameObject().name;  // better than silence, and a test sees it
      ++n;
    }
  }
  // Reading order: rows from the top (an element whose middle lies within half the height
  // of the row's first one joins that row), each row from the left. A few dozen at most:
  // sorted in place, without a buffer.
  auto insertionSort = [this](std::size_t from, std::size_t to, auto before) {
    for (std::size_t i = from + 1; i < to; ++i)
      for (std::size_t j = i; j > from && before(built_[j].node, built_[j - 1].node); --j) std::swap(built_[j], built_[j - 1]);
  };
  insertionSort(0, n, [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.centerY() < b.rect.centerY(); });
  for (std::size_t row = 0; row < n;) {
    std::size_t end = row + 1;
    while (end < n && built_[end].node.rect.centerY() - built_[row].node.rect.centerY() <= built_[row].node.rect.height * 0.5f)
      ++end;
    insertionSort(row, end, [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.x < b.rect.x; });
    row = end;
  }

  const std::uint64_t h = Hash(n);
  if (h == hash_) return;
  hash_ = h;
  ++version_;
  const ObjectId wasDialog = tree_.dialog;
  tree_.dialog = dialogId_;
  tree_.dialogRect = dialogRect_;
  tree_.dialogName = dialogOwnName_ ? say(dialogName_) : dialogName_;
  tree_.nodes.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Built& b = built_[i];
    AccessibleNode& out = tree_.nodes[i];
    out.id = b.node.id;
    out.rect = b.node.rect;
    out.pressX = b.node.pressX;
    out.pressY = b.node.pressY;
    out.enabled = b.node.enabled;
    out.name = b.ownName ? say(b.node.name) : b.node.name;
  }
  if (tree_.dialog != wasDialog) {
    // A dialog that opens takes the focus; the one that closes gives it back.
    if (tree_.dialog && !wasDialog) returnTo_ = focused_;
    if (tree_.dialog)
      focused_ = tree_.nodes.empty() ? 0 : tree_.nodes.front().id;
    else
      focused_ = Find(returnTo_) ? returnTo_ : 0;
  }
  if (!Find(focused_)) focused_ = 0;
}

void UIFocus::FrameEnded() {
  if (listened_) Refresh();
}

void UIFocus::Listen() {
  if (listened_) return;
  listened_ = true;
  signature_ = 0;  // whatever the frames before did, read it all now
  Refresh();
}

// Over what was just read, in the game's own text: a name that would translate the same
// as before counts as unchanged.
std::uint64_t UIFocus::Hash(std::size_t count) const {
  std::uint64_t h = 1469598103934665603ull;
  h = Mix(h, dialogId_);
  h = MixText(h, dialogName_);
  h = Mix(h, focused_);
  for (std::size_t i = 0; i < count; ++i) {
    const AccessibleNode& n = built_[i].node;
    h = Mix(h, n.id);
    h = MixText(h, n.name);
    h = Mix(h, n.enabled ? 1 : 2);
    for (float v : {n.rect.x, n.rect.y, n.rect.width, n.rect.height}) h = Mix(h, static_cast<std::uint64_t>(std::lround(v)));
  }
  return h;
}

const AccessibleNode* UIFocus::Find(ObjectId id) const {
  if (!id) return nullptr;
  for (const AccessibleNode& n : tree_.nodes)
    if (n.id == id) return &n;
  return nullptr;
}

void UIFocus::Move(int step) {
  ringShown_ = true;
  const std::vector<AccessibleNode>& nodes = tree_.nodes;
  if (nodes.empty()) {
    focused_ = 0;
    return;
  }
  const int n = static_cast<int>(nodes.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (nodes[i].id == focused_) at = i;
  // Round the list, so the focus never leaves an open dialog.
  const int to = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  focused_ = nodes[to].id;
}

bool UIFocus::HandleKey(Key key) {
  if (key != Key::Back) Listen();  // Back is the game's, not the focus's
  switch (key) {
    case Key::Next:
      Move(1);
      return true;
    case Key::Previous:
      Move(-1);
      return true;
    case Key::Activate:
      return Press(focused_);
    case Key::Back:
      break;
  }
  return false;
}

void UIFocus::Focus(ObjectId id, bool showRing) {
  Listen();
  focused_ = Find(id) ? id : 0;
  if (showRing) ringShown_ = true;
}

bool UIFocus::Press(ObjectId id) {
  Listen();
  const AccessibleNode* node = Find(id);
  if (!node) return false;
  focused_ = id;
  for (PointerPhase phase : {PointerPhase::Press, PointerPhase::Release})
    engine_->QueuePointer({phase, node->pressX, node->pressY, kKeyboardPointer});
  return true;
}

bool UIFocus::Ring(Rect& out) {
  if (!ringShown_) return false;  // shown only after a key, which listened already
  const AccessibleNode* node = Find(focused_);
  if (!node) return false;
  out = node->rect;
  return true;
}

UIFocus& InstallUIFocus(Engine& engine) {
  auto focus = std::make_shared<UIFocus>(engine);
  auto keys = engine.keyHandler;
  engine.keyHandler = [focus, keys](Key k) {
    if (!focus->HandleKey(k) && keys) keys(k);
  };
  auto pointers = engine.uiPointerHandler;
  engine.uiPointerHandler = [focus, pointers](const PointerEvent& e) {
    if (e.phase == PointerPhase::Press && e.pointerId != UIFocus::kKeyboardPointer) focus->HideRing();
    return pointers && pointers(e);
  };
  engine.OnAfterFrame.Subscribe([focus] { focus->FrameEnded(); });
  engine.uiFocus = focus.get();
  return *focus;
}
