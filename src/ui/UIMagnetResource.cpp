// The icon's flight: exponential drag, then a constant pull towards the target's centre.
#include "ui/UIMagnetResource.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/ElementCentre.h"

namespace {
constexpr float kKeptPerSecond = 0.3f;
constexpr float kPull = 30;
constexpr float kCatchDistance = 0.8f;
}  // namespace

void UIMagnetResource::Start() {
  StartPos = transform().position();
  Random& random = engine().random;
  const float x = random.Range(-2, 2);
  const float y = random.Range(-2, 2);
  Speed = {x, y, 0};
}

void UIMagnetResource::Update() {
  const float dt = engine().time.deltaTime;
  ElapsedTime += dt;
  // A counter that went away leaves the icon where it is; it still goes in the end.
  if (!Target || Target->IsDestroyed()) {
    scene().Destroy(gameObject());
    return;
  }
  const Vector3 target = ElementCentre(*Target);
  Speed *= std::pow(kKeptPerSecond, dt);
  Vector3 position = transform().position();
  if (ElapsedTime > StartTime) Speed += (target - position).Normalized() * (dt * kPull);
  position += Speed * dt;
  transform().SetPosition(position);
  if ((target - position).Magnitude() < kCatchDistance) scene().Destroy(gameObject());
}
