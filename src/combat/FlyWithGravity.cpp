// The falling part's step: gravity on a per-frame displacement, a spin, and removal
// once it has lived its lifetime.
#include "combat/FlyWithGravity.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

void FlyWithGravity::Update() {
  const float dt = engine().time.deltaTime;
  Speed += Vector3(0, -1, 0) * 0.3f * dt;
  Transform& t = transform();
  t.Translate(Speed);
  t.RotateZ(AngleRotation * dt);
  ElapsedTime += dt;
  if (ElapsedTime > LifeTime) scene().Destroy(gameObject());
}
