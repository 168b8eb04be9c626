// The fade runs in game time beside the rise, from the label's opacity at start.
#include "ui/UIHitDamageScript.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/TextLabel.h"

namespace {
// The fade stops here and not at zero, so the text is still visible when it is removed.
constexpr float kEndAlpha = 0.4f;
}

void UIHitDamageScript::Start() {
  label_ = gameObject().GetComponentInChildren<TextLabel>(true);
  startAlpha_ = label_ ? label_->color.a : 1;
  // Update counts LifeTime down, so the full length is kept apart as the fade's divisor.
  fadeSeconds_ = LifeTime;
  elapsed_ = 0;
}

void UIHitDamageScript::Update() {
  const float dt = engine().time.deltaTime;
  elapsed_ += dt;
  if (label_ && !label_->IsDestroyed()) {
    // The cap stops a long last frame from carrying the opacity past kEndAlpha, and a lifetime of
    // 0 counts as fully faded. From an opacity of 1, half the time gives 0.7.
    const float t = fadeSeconds_ > 0 ? std::min(elapsed_ / fadeSeconds_, 1.0f) : 1.0f;
    label_->color.a = startAlpha_ + (kEndAlpha - startAlpha_) * t;
  }
  LifeTime -= dt;
  if (LifeTime < 0) {
    scene().Destroy(gameObject());
    return;
  }
  transform().SetLocalPosition(transform().localPosition() + Vector3(0, Speed * dt, 0));
}
