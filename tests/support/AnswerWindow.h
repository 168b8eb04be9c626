// Answers the question window on top as a player does: a press and a release on its
// yes or no button, queued for the game's next frame.
#pragma once

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayer.h"
#include "ui/GameUIScript.h"

// False when no window with a button of that answer is on the screen; the answer lands
// when the caller runs the next frame.
inline bool QueueWindowAnswer(Engine& engine, const GameUIScript& ui, bool yes) {
  const auto& windows = ui.openWindows();
  if (windows.empty() || !windows.back().object) return false;
  GameObject* window = engine.scene().FindById(windows.back().object);
  GameObject* button = window ? window->FindDescendant(yes ? "BtnYes" : "BtnNo") : nullptr;
  if (!button || !button->activeInHierarchy()) return false;
  LayoutUI(engine);
  const RectTransform* rt = RectTransform::Of(*button);
  if (!rt) return false;
  const Rect& r = rt->screenRect();
  engine.QueuePointer({PointerPhase::Press, r.centerX(), r.centerY()});
  engine.QueuePointer({PointerPhase::Release, r.centerX(), r.centerY()});
  return true;
}
