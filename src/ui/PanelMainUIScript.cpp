// The main panel hears presses through a pointer handler on its own object.
#include "ui/PanelMainUIScript.h"

#include "combat/CannonScript.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"
#include "ui/GameUIScript.h"

// Ties presses on the panel to OnPointerDown for as long as the component lives.
void PanelMainUIScript::Start() {
  PointerHandler* handler = gameObject().GetComponent<PointerHandler>();
  // Added on demand, so the scene need not supply a handler.
  if (!handler) handler = &gameObject().AddComponent<PointerHandler>();
  subscription_ = handler->onPointerDown.Subscribe([this] { OnPointerDown(); });
}

void PanelMainUIScript::OnDestroy() {
  // The handler's callback holds this component's pointer and must not outlive it.
  if (PointerHandler* handler = gameObject().GetComponent<PointerHandler>()) handler->onPointerDown.Unsubscribe(subscription_);
}

void PanelMainUIScript::OnPointerDown() {
  // One press does both: it closes any widget, then fires.
  if (GameUIScript::Instance) GameUIScript::Instance->DestroyAllWidgets();
  if (CannonScript* cannon = scene().FindObjectOfType<CannonScript>()) cannon->OnCannonTap();
}
