// Pointer routing and raycasts over the laid-out layers. Between events only object ids
// are kept, so an element destroyed meanwhile is simply forgotten.
#include "platform/ui/UIInput.h"

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayer.h"

namespace {

// An element is hit through its own enabled image or label that asks for raycasts. A button or
// handler without one is reached only when a target below it is hit and NearestUp climbs to it.
bool IsRaycastTarget(const RectTransform& rt) {
  if (!rt.blocksRaycastsInHierarchy()) return false;
  const UIElementParts& p = rt.parts();
  return (p.image && p.image->enabled() && p.image->raycastTarget) ||
         (p.label && p.label->enabled() && p.label->raycastTarget);
}

// Over layers laid out already, topmost layer and element first.
void RaycastLaidOut(const std::vector<UILayer*>& layers, float x, float y, std::vector<RectTransform*>& out) {
  out.clear();
  // Layers and their elements are stored back to front, so walking both backwards puts the topmost
  // hit first; Handle relies on that when it takes hits_.front().
  for (std::size_t li = layers.size(); li-- > 0;) {
    const std::vector<RectTransform*>& elements = layers[li]->elements();
    for (std::size_t i = elements.size(); i-- > 0;) {
      RectTransform* rt = elements[i];
      if (!rt || rt->IsDestroyed()) continue;  // taken off, or going at the end of the frame
      // The clip is tested as well as the rectangle, so a row scrolled out of its view is not hit
      // where it cannot be seen.
      if (IsRaycastTarget(*rt) && rt->screenRect().Contains(x, y) && rt->clipRect().Contains(x, y)) out.push_back(rt);
    }
  }
}

// A button that is not interactable still counts here, so it holds the press instead of letting it
// climb to a handler further up. A slider that is not interactable is passed over.
bool TakesPresses(const UIElementParts& p) {
  return (p.button && p.button->isActiveAndEnabled()) || (p.pointer && p.pointer->isActiveAndEnabled()) ||
         (p.slider && p.slider->isActiveAndEnabled() && p.slider->interactable);
}

bool TakesDrags(const UIElementParts& p) {
  return (p.scroll && p.scroll->isActiveAndEnabled() && p.scroll->content) ||
         (p.slider && p.slider->isActiveAndEnabled() && p.slider->interactable);
}

template <class Pred>
RectTransform* NearestUp(RectTransform* from, Pred pred) {
  for (RectTransform* r = from; r; r = r->parentRect())
    if (pred(r->parts())) return r;
  return nullptr;
}

// A null `of`, as when the pointer is over no element, gives false.
bool IsSelfOrAncestor(const RectTransform* ancestor, const RectTransform* of) {
  for (const RectTransform* r = of; r; r = r->parentRect())
    if (r == ancestor) return true;
  return false;
}

}  // namespace

// Only ids are trusted between events: the stored pointer is compared, not followed, until the
// object found by id proves to own the same RectTransform. An inactive object also resolves to
// null, so hidden elements get no callbacks.
RectTransform* UIInput::Resolve(const Ref& ref) const {
  if (!ref.id) return nullptr;
  const GameObject* go = engine_->scene().FindById(ref.id);
  if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return nullptr;
  RectTransform* rt = RectTransform::Of(*go);
  if (rt != ref.rt) return nullptr;
  rt->RefreshParts();  // it may have been left out of the last pass
  return rt;
}

// A track stays in the list after its release, so a pointer that returns finds its old state; the
// Press case resets it.
UIInput::Track& UIInput::TrackFor(int pointerId) {
  for (Track& t : tracks_)
    if (t.pointerId == pointerId) return t;
  tracks_.push_back({});
  tracks_.back().pointerId = pointerId;
  return tracks_.back();
}

// Compares the pointer handlers from `top` up to the root with those of this pointer's last event,
// exits first, then enters. Going from one child to its sibling under a panel with a handler, the
// panel is in both lists and hears nothing. inside_ counts pointers: with two fingers over one
// element, enter fires at 0 to 1 and exit only at 1 to 0.
void UIInput::UpdateHover(Track& track, RectTransform* top) {
  hoverNext_.clear();
  for (RectTransform* r = top; r; r = r->parentRect())
    if (r->parts().pointer && r->parts().pointer->isActiveAndEnabled()) hoverNext_.push_back({r->gameObject().id(), r});
  auto contains = [](const std::vector<Ref>& v, const Ref& x) {
    return std::any_of(v.begin(), v.end(), [&](const Ref& y) { return y.id == x.id && y.rt == x.rt; });
  };
  for (const Ref& was : track.hover) {
    if (contains(hoverNext_, was)) continue;
    if (RectTransform* r = Resolve(was))
      if (PointerHandler* h = r->parts().pointer; h && h->inside_ > 0 && --h->inside_ == 0) h->onPointerExit.Invoke();
  }
  for (const Ref& now : hoverNext_) {
    if (contains(track.hover, now)) continue;
    if (PointerHandler* h = now.rt->parts().pointer; h && h->inside_++ == 0) h->onPointerEnter.Invoke();
  }
  track.hover.swap(hoverNext_);
}

// The pointer leaves the pressed element without a click: released, or taken by a drag.
void UIInput::LetGo(RectTransform* press) {
  if (!press) return;
  const UIElementParts p = press->parts();
  // The checks against zero keep a count from going negative when the press was not counted, as
  // for a button that was not interactable then. With two fingers on a handler, the first to lift
  // takes 2 to 1 silently and the second fires onPointerUp.
  if (p.button && p.button->presses_ > 0) --p.button->presses_;
  if (p.pointer && p.pointer->presses_ > 0 && --p.pointer->presses_ == 0 && p.pointer->isActiveAndEnabled())
    p.pointer->onPointerUp.Invoke();
}

// Returns whether the UI takes the event. While a pointer is down, the answer is the one its press
// got: a drag begun beside the UI stays the game's even when it passes over a button.
bool UIInput::Handle(const PointerEvent& e) {
  Engine& engine = *engine_;
  LayoutUI(engine);
  UILayer::ActiveLayers(engine.scene(), layers_);
  RaycastLaidOut(layers_, e.x, e.y, hits_);
  RectTransform* top = hits_.empty() ? nullptr : hits_.front();

  Track& tr = TrackFor(e.pointerId);
  UpdateHover(tr, top);
  switch (e.phase) {
    case PointerPhase::Press: {
      if (tr.active) LetGo(Resolve(tr.press));  // a press never released (a lost event)
      tr.pointerId = e.pointerId;
      tr.active = true;
      tr.dragging = false;
      tr.eligibleForClick = false;
      tr.press = tr.drag = {};
      tr.takenByUi = top != nullptr;
      // The track is already active with takenByUi false, so this pointer's moves and release are
      // refused too.
      if (!top) return false;
      tr.pressX = e.x;
      tr.pressY = e.y;
      // The two may differ: in a scrolling list the button takes the press and the scroll view the
      // drag, until the Move case decides between them.
      RectTransform* press = NearestUp(top, TakesPresses);
      RectTransform* drag = NearestUp(top, TakesDrags);
      if (press) tr.press = {press->gameObject().id(), press};
      if (drag) tr.drag = {drag->gameObject().id(), drag};
      tr.eligibleForClick = press != nullptr;
      if (drag && drag->parts().slider && drag->parts().slider->interactable) tr.dragging = true;  // a slider follows at once
      if (press) {
        const UIElementParts p = press->parts();
        if (p.button && p.button->IsInteractable()) ++p.button->presses_;
        if (p.slider && p.slider->isActiveAndEnabled() && p.slider->interactable) p.slider->SetValueFromScreenPoint(e.x, e.y);
        if (p.pointer && p.pointer->isActiveAndEnabled() && p.pointer->presses_++ == 0) p.pointer->onPointerDown.Invoke();
      }
      return true;
    }
    case PointerPhase::Move: {
      if (!tr.active) return top != nullptr;
      if (!tr.takenByUi) return false;
      RectTransform* drag = Resolve(tr.drag);
      if (!tr.dragging && drag) {
        const float dx = e.x - tr.pressX, dy = e.y - tr.pressY;
        // Squared lengths spare a square root. With a threshold of 10, a move of (6, 8) gives 100
        // and is not yet a drag; (8, 8) gives 128 and is.
        if (dx * dx + dy * dy > dragThreshold * dragThreshold) {
          tr.dragging = true;
          // The drag begins at the press point, and DragTo below gets the present one in the same
          // event, so the way travelled under the threshold is passed on.
          if (drag->parts().scroll) drag->parts().scroll->BeginDrag(tr.pressX, tr.pressY);
          RectTransform* press = Resolve(tr.press);
          if (press != drag) {
            // The drag takes the pointer: the pressed element is let go and not clicked.
            LetGo(press);
            // With the reference cleared, the release resolves no press, and LetGo does not run a
            // second time for it.
            tr.press = {};
            tr.eligibleForClick = false;
          }
        }
      }
      if (tr.dragging && drag) {
        if (drag->parts().scroll)
          drag->parts().scroll->DragTo(e.x, e.y);
        else if (drag->parts().slider)
          drag->parts().slider->SetValueFromScreenPoint(e.x, e.y);
      }
      return true;
    }
    case PointerPhase::Release: {
      if (!tr.active) return top != nullptr;
      tr.active = false;
      RectTransform* press = Resolve(tr.press);
      RectTransform* drag = Resolve(tr.drag);
      if (press) {
        // Before the click, so a handler hears onPointerUp first and onPointerClick after it.
        LetGo(press);
        // A press on a button's caption released over its icon still clicks; one released outside
        // the button does not.
        if (tr.eligibleForClick && IsSelfOrAncestor(press, top)) {
          const UIElementParts p = press->parts();
          if (p.pointer && p.pointer->isActiveAndEnabled()) p.pointer->onPointerClick.Invoke();
          if (p.button) p.button->Click();
        }
      }
      if (tr.dragging && drag && drag->parts().scroll) drag->parts().scroll->EndDrag();
      // A finger leaves the glass with its release; the mouse (pointer 0) stays where it is.
      if (e.pointerId != 0) UpdateHover(tr, nullptr);
      return tr.takenByUi;
    }
  }
  return false;
}

bool UIInput::HandleKey(Key key) {
  if (key != Key::Back) return false;
  // TopBackHandler compares screen rectangles but lays nothing out itself.
  LayoutUI(*engine_);
  BackHandler* back = TopBackHandler();
  if (!back) return false;
  back->Back();
  return true;
}

bool UIInput::BackClosesSomething() {
  const BackHandler* back = TopBackHandler();
  // A handler without a closesSomething callback counts as closing something.
  return back && (!back->closesSomething || back->closesSomething());
}

BackHandler* UIInput::TopBackHandler() {
  Engine& engine = *engine_;
  UILayer::ActiveLayers(engine.scene(), layers_);
  const Rect screen{0, 0, static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)};
  for (std::size_t li = layers_.size(); li-- > 0;) {
    const std::vector<RectTransform*>& elements = layers_[li]->elements();
    for (std::size_t i = elements.size(); i-- > 0;) {
      RectTransform* rt = elements[i];
      BackHandler* back = rt->parts().back;
      if (!back || !back->isActiveAndEnabled()) continue;
      // A panel parked off screen (the closed crystal shop) is not on top of anything.
      const Rect& r = rt->screenRect();
      // Touching an edge is still off screen: a panel whose x equals the screen width is skipped.
      if (r.x >= screen.width || r.y >= screen.height || r.x + r.width <= 0 || r.y + r.height <= 0) continue;
      return back;
    }
  }
  return nullptr;
}

UIInput& InstallUIInput(Engine& engine) {
  // The handlers share ownership of the input, so the returned reference holds only while one of
  // them is kept. InstallUIFocus wraps these same handlers and so must come later.
  auto input = std::make_shared<UIInput>(engine);
  engine.uiPointerHandler = [input](const PointerEvent& e) { return input->Handle(e); };
  engine.keyHandler = [input](Key k) { input->HandleKey(k); };
  engine.backClosesSomething = [input] { return input->BackClosesSomething(); };
  Engine* owner = &engine;
  engine.OnAfterFrame.Subscribe([owner] { LayoutUI(*owner); });  // the frame's one pass over what changed
  return *input;
}

void UIRaycast(Engine& engine, float x, float y, std::vector<RectTransform*>& out) {
  // Kept between calls to reuse its storage; ActiveLayers fills it anew each time.
  static std::vector<UILayer*> layers;
  LayoutUI(engine);
  UILayer::ActiveLayers(engine.scene(), layers);
  RaycastLaidOut(layers, x, y, out);
}

std::vector<RectTransform*> UIRaycast(Engine& engine, float x, float y) {
  std::vector<RectTransform*> out;
  UIRaycast(engine, x, y, out);
  return out;
}

bool IsPointerOverUI(Engine& engine, float x, float y) {
  static std::vector<RectTransform*> hits;
  UIRaycast(engine, x, y, hits);
  return !hits.empty();
}

// Stricter than TakesPresses: the button must be interactable, no group above may disable it, and
// the element must be a raycast target itself, not merely hold one. UIFocus lists what passes as
// enabled.
bool IsPressable(const RectTransform& rt) {
  const UIElementParts& p = rt.parts();
  const bool own = (p.button && p.button->IsInteractable()) || (p.pointer && p.pointer->isActiveAndEnabled()) ||
                   (p.slider && p.slider->isActiveAndEnabled() && p.slider->interactable);
  return own && rt.interactableInHierarchy() && IsRaycastTarget(rt);
}
