// MonkeyPanelChecks: the open panels' invariants: nothing of another element drawn over
// them, at most one stat window and only with its table, and a cross or the back key
// closing the panel it belongs to.
#include <sstream>

#include "app/monkey/MonkeyInvariants.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIOneStatScript.h"
#include "ui/UIUpgradeTableScript.h"

// Judges the open panels in two ways: by the order in which the frame's items were drawn, and by
// which objects are still active in the scene after a command. Drawing order stands for depth
// here, so whatever comes later in view.items lies on top. A message that view.Counts rejects does
// not end a check; the search goes on to the next candidate.
std::string NothingOverPanels(const MonkeyView& view) {
  const std::vector<const RectTransform*> panels = OpenPanels(view.engine);
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const GameObject& panel = panels[p]->gameObject();
    const int first = FirstDrawnIndex(view.items, panel);
    // A panel with no item in the frame has no place in the drawing order to compare with.
    if (first < 0) continue;
    const Rect area = panels[p]->screenRect();
    for (std::size_t i = static_cast<std::size_t>(first) + 1; i < view.items.size(); ++i) {
      const UIDrawItem& item = view.items[i];
      const GameObject& o = item.element->gameObject();
      if (IsWithin(o, panel) || ItemOpacity(item) < 0.05f) continue;
      const Rect over = Intersect(Intersect(item.rect, item.clip), area);
      if (over.width < 1 || over.height < 1) continue;
      // A window opened over this panel is its own panel, with its own things.
      bool ownPanel = false;
      // Only a panel that began drawing later excuses its items. With a table first drawn at 10
      // and a window at 40, the window's items may cover the table, but a table item at 50 over
      // the window is reported.
      for (std::size_t q = 0; q < panels.size() && !ownPanel; ++q)
        ownPanel = q != p && IsWithin(o, panels[q]->gameObject()) && FirstDrawnIndex(view.items, panels[q]->gameObject()) > first;
      if (ownPanel) continue;
      if (std::string found = "\"" + PathName(o) + "\" is drawn over the open panel " + panel.name; view.Counts(found)) return found;
    }
  }
  return "";
}

std::string PanelsClose(const MonkeyView& view) {
  int windows = 0;
  std::string names;
  for (UIOneStatScript* w : view.engine.scene().FindObjectsOfType<UIOneStatScript>()) {
    if (w->gameObject().isTemplate() || !w->gameObject().activeInHierarchy()) continue;
    ++windows;
    names += (names.empty() ? "\"" : ", \"") + w->gameObject().name + "\"";
  }
  if (windows > 1) {
    if (std::string found = std::to_string(windows) + " stat windows are open: " + names; view.Counts(found)) return found;
  }
  if (windows == 1) {
    bool table = false;
    for (UIUpgradeTableScript* t : view.engine.scene().FindObjectsOfType<UIUpgradeTableScript>())
      table = table || (!t->gameObject().isTemplate() && t->gameObject().activeInHierarchy());
    if (!table) {
      if (std::string found = "the stat window " + names + " is open without its upgrade table"; view.Counts(found)) return found;
    }
  }
  if (view.before.closesTopPanel) {
    // Looked up afresh by id, because the command may have removed the panel; not found counts as
    // closed.
    const GameObject* panel = view.engine.scene().FindById(view.before.topPanel);
    if (panel && panel->activeInHierarchy()) {
      const RectTransform* rt = RectTransform::Of(*panel);
      const Rect screen{0, 0, static_cast<float>(view.engine.screen.width), static_cast<float>(view.engine.screen.height)};
      // A panel that is still active but lies wholly off the screen counts as closed too.
      if (rt && !IsEmpty(Intersect(rt->screenRect(), screen)))
        if (std::string found = "\"" + view.before.command + "\" left the panel \"" + view.before.topPanelName + "\" open"; view.Counts(found)) return found;
    }
  }
  return "";
}
