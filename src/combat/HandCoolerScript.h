// HandCoolerScript: the tap cooler button. Each tap takes 1 °C off the main cannon, not
// below 0 °C, and shows the change. Hidden until the controller shows it.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class Button;
class CannonScript;

class HandCoolerScript : public Behaviour<HandCoolerScript> {
 public:
  HandCoolerScript() = default;
  // A clone binds its own button at its own start.
  HandCoolerScript(const HandCoolerScript& other) : Behaviour<HandCoolerScript>(other) {}

  void Start() override;
  void OnDestroy() override;

 private:
  void PressHandCooler();

  Button* boundButton_ = nullptr;
  SubscriptionId clickSubscription_ = 0;
};
