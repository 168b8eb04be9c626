// PointerTranslator: presses, drags and releases per pointer, with the held state that
// keeps every press paired with one release.
#include "platform/input/PointerTranslator.h"

void PointerTranslator::Emit(PointerPhase phase, int id, Held& h, float x, float y) {
  // Position and held state are stored before the sink runs, so a sink that asks mouseDown() or
  // fingersDown() sees the new state, and ReleaseAll can repeat the last position.
  h.x = x;
  h.y = y;
  if (phase == PointerPhase::Press) h.down = true;
  if (phase == PointerPhase::Release) h.down = false;
  if (sink_) sink_({phase, x, y, id});
}

void PointerTranslator::MouseButton(bool down, float wx, float wy) {
  if (down == mouse_.down) return;  // a second press without a release in between
  Emit(down ? PointerPhase::Press : PointerPhase::Release, 0, mouse_, wx * scaleX_, wy * scaleY_);
}

void PointerTranslator::MouseMove(float wx, float wy) {
  if (!mouse_.down) return;
  Emit(PointerPhase::Move, 0, mouse_, wx * scaleX_, wy * scaleY_);
}

int PointerTranslator::FingerSlot(std::int64_t finger) const {
  // A released slot keeps its old finger id, so down has to be checked along with the id.
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i].down && fingers_[i].finger == finger) return i;
  return -1;
}

void PointerTranslator::FingerDown(std::int64_t finger, float nx, float ny) {
  if (FingerSlot(finger) >= 0) return;
  // The lowest free slot is taken: with A and B held as pointers 1 and 2, lifting A lets the next
  // finger become 1. When all ten slots are held the finger is ignored, and its later moves and
  // release find no slot.
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingers_[i].down) continue;
    fingers_[i].finger = finger;
    Emit(PointerPhase::Press, i + 1, fingers_[i], nx * static_cast<float>(width_), ny * static_cast<float>(height_));
    return;
  }
}

void PointerTranslator::FingerMove(std::int64_t finger, float nx, float ny) {
  const int i = FingerSlot(finger);
  if (i < 0) return;
  Emit(PointerPhase::Move, i + 1, fingers_[i], nx * static_cast<float>(width_), ny * static_cast<float>(height_));
}

void PointerTranslator::FingerUp(std::int64_t finger, float nx, float ny) {
  const int i = FingerSlot(finger);
  if (i < 0) return;
  Emit(PointerPhase::Release, i + 1, fingers_[i], nx * static_cast<float>(width_), ny * static_cast<float>(height_));
}

// Emit clears down, so a second call sends nothing, and a real button or finger release arriving
// afterwards is ignored.
void PointerTranslator::ReleaseAll() {
  if (mouse_.down) Emit(PointerPhase::Release, 0, mouse_, mouse_.x, mouse_.y);
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i].down) Emit(PointerPhase::Release, i + 1, fingers_[i], fingers_[i].x, fingers_[i].y);
}

int PointerTranslator::fingersDown() const {
  int n = 0;
  for (const Held& h : fingers_) n += h.down ? 1 : 0;
  return n;
}
