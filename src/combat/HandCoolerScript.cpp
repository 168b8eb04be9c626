// The tap cooler's click: force-cool the scene's cannon and show what was taken off.
#include "combat/HandCoolerScript.h"

#include "combat/CannonScript.h"
#include "combat/TemperatureText.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "ui/GameUIScript.h"

void HandCoolerScript::Start() {
  if (Button* button = gameObject().GetComponent<Button>()) {
    boundButton_ = button;
    clickSubscription_ = button->onClick.Subscribe([this] { PressHandCooler(); });
  }
  gameObject().SetActive(false);
}

void HandCoolerScript::OnDestroy() {
  // Only while our object still carries that button: it may have been removed first.
  if (boundButton_ && gameObject().GetComponent<Button>() == boundButton_)
    boundButton_->onClick.Unsubscribe(clickSubscription_);
  boundButton_ = nullptr;
}

void HandCoolerScript::PressHandCooler() {
  CannonScript* cannon = scene().FindObjectOfType<CannonScript>();
  if (!cannon) return;
  const float d = cannon->ForceCooling(-1);
  if (d < 0)
    if (GameUIScript* ui = GameUIScript::Instance)
      ui->CreateFlyOffText(transform().position() + Vector3(1.4f, 0, 0), TemperatureText(d), Color(0, 0, 1, 1), 200,
                           0.7f, 34);
}
