// The camera's size and the grounded objects' places for the screen's shape.
#include "ui/layout/WorldFrameFitter.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

// Sizes an orthographic camera to the screen's aspect and moves the grounded objects with the
// view's lower-left corner. Awake records their local positions before the first Fit, and each
// later Fit adds a fresh shift to those records, so shifts never accumulate.
void WorldFrameFitter::Awake() {
  designPositions_.clear();
  // A null entry still takes a slot, keeping both lists matched by index.
  for (GameObject* o : Grounded) designPositions_.push_back(o ? o->transform().localPosition() : Vector3());
  Fit();
  heard_ = &engine();
  screenChanged_ = heard_->OnScreenChanged.Subscribe([this] { Fit(); });
}

void WorldFrameFitter::OnDestroy() {
  if (heard_) heard_->OnScreenChanged.Unsubscribe(screenChanged_);
  heard_ = nullptr;
}

void WorldFrameFitter::RemapReferences(const CloneMap& map) {
  CameraRef = map.Map(CameraRef);
  for (GameObject*& o : Grounded) o = map.Map(o);
}

float WorldFrameFitter::OrthographicSizeFor(float aspect) const {
  // Written as a negation so that NaN also lands here.
  if (!(aspect > 0)) return DesignHeight * 0.5f;
  // With the 11.25 by 20 frame, aspect 0.5 gives 11.25 and aspect 0.75 gives 10.
  return std::max(DesignHeight * 0.5f, DesignWidth * 0.5f / aspect);
}

void WorldFrameFitter::Fit() {
  const Screen& s = engine().screen;
  const float w = static_cast<float>(std::max(s.width, 1)), h = static_cast<float>(std::max(s.height, 1));
  const float half = OrthographicSizeFor(w / h);
  if (CameraRef) CameraRef->orthographicSize = half;
  // From the design frame's lower-left corner to the view's, the camera looking at the origin.
  const Vector3 shift{DesignWidth * 0.5f - half * w / h, DesignHeight * 0.5f - half, 0};
  // At aspect 0.5 the shift is (0, -1.25); at 0.75 it is (-1.875, 0).
  for (std::size_t i = 0; i < Grounded.size() && i < designPositions_.size(); ++i)
    if (GameObject* o = Grounded[i]; o && !o->IsDestroyed()) o->transform().SetLocalPosition(designPositions_[i] + shift);
}
