// The twinkle's flight and fade, in unscaled time.
#include "ui/UISparkle.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"

// Remembers the image's starting alpha, then fades the sparkle by its age, moving and shrinking it
// too unless motion is reduced, and finally destroys its own object.
void UISparkle::Start() {
  if (const Image* image = gameObject().GetComponent<Image>()) startAlpha_ = image->color.a;
}

void UISparkle::Update() {
  const float dt = engine().time.unscaledDeltaTime;
  elapsed_ += dt;
  if (elapsed_ >= LifeTime) {
    scene().Destroy(gameObject());
    return;
  }
  const float t = LifeTime > 0 ? elapsed_ / LifeTime : 1;
  if (!engine().accessibility.reduceMotion) {
    transform().SetPosition(transform().position() + Velocity * dt);
    // The power of dt keeps the slowing independent of frame rate: 15% of the speed is left after
    // one second, however many frames that took.
    Velocity = Velocity * std::pow(0.15f, dt);
    const float s = 1.0f - 0.6f * t;
    transform().SetLocalScale({s, s, 1});
  }
  if (Image* image = gameObject().GetComponent<Image>()) image->color.a = startAlpha_ * (1 - t * t);
}
