// Rise, fade and removal of a floating damage number.
#include "visuals/FadingDamageNumber.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/TextLabel.h"

void FadingDamageNumber::Start() {
  label_ = gameObject().GetComponentInChildren<TextLabel>(true);
  startAlpha_ = label_ ? label_->color.a : 1;
  total_ = LifeTime;
}

void FadingDamageNumber::Update() {
  const float dt = engine().time.deltaTime;
  LifeTime -= dt;
  if (LifeTime < 0) {
    scene().Destroy(gameObject());
    return;
  }
  // In the world's units whatever it hangs under (a UI layer has units of its own).
  transform().SetPosition(transform().position() + Vector3(0, Speed * dt, 0));
  if (label_ && total_ > 0) {
    const float done = 1 - LifeTime / total_;
    label_->color.a = startAlpha_ + (0.4f - startAlpha_) * done;
  }
}
