// MonkeyControlChecks: a control that says what it does takes a press at its centre:
// nothing but a panel or window opened over it lies on top of it there.
#include <vector>

#include "app/ScriptDriver.h"
#include "app/monkey/MonkeyInvariants.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"

namespace {

// Whether `o` lies in an overlay of its own (a panel, a window, a sheet) that `control`
// is not part of: what it covers is covered on purpose.
bool InOtherOverlay(const GameObject& o, const GameObject& control) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    const auto* back = g.GetComponent<BackHandler>();
    if (back && back->isActiveAndEnabled() && !IsWithin(control, g)) return true;
  }
  return false;
}

}  // namespace

std::string ControlsHonest(const MonkeyView& view) {
  Engine& engine = view.engine;
  const Rect screen{0, 0, static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)};
  std::vector<RectTransform*> hits;
  for (Button* button : engine.scene().FindObjectsOfType<Button>()) {
    const GameObject& o = button->gameObject();
    if (o.isTemplate() || !o.activeInHierarchy() || !button->IsInteractable()) continue;
    const RectTransform* rt = RectTransform::Of(o);
    if (!rt || !rt->placed() || ScriptDriver::ShownText(o).empty()) continue;
    const Rect visible = Intersect(Intersect(rt->screenRect(), rt->clipRect()), screen);
    if (visible.width < 8 || visible.height < 8) continue;
    const float x = visible.x + visible.width * 0.5f, y = visible.y + visible.height * 0.5f;
    UIRaycast(engine, x, y, hits);
    if (hits.empty()) {
      if (std::string found = "the control \"" + PathName(o) + "\" takes no press at its centre"; view.Counts(found))
        return found;
      continue;
    }
    const GameObject& top = hits.front()->gameObject();
    if (IsWithin(top, o) || InOtherOverlay(top, o)) continue;
    if (std::string found = "the control \"" + PathName(o) + "\" is covered at its centre by \"" + PathName(top) + "\""; view.Counts(found)) return found;
  }
  return "";
}
