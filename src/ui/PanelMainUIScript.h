// PanelMainUIScript: the full-screen panel under the HUD. A press on it closes the open
// widget and fires the cannon, so the free screen area works like the cannon itself.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class PanelMainUIScript : public Behaviour<PanelMainUIScript> {
 public:
  PanelMainUIScript() = default;
  PanelMainUIScript(const PanelMainUIScript& other) : Behaviour<PanelMainUIScript>(other) {}

  void Start() override;
  void OnDestroy() override;
  // A pointer press on the panel.
  void OnPointerDown();

 private:
  SubscriptionId subscription_ = 0;
};
