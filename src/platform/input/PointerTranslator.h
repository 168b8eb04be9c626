// PointerTranslator: a desktop's mouse and touch screen as the engine's pointer events.
// The left mouse button is pointer 0; fingers are pointers 1 to 10 in the order they
// touch. Moves are reported only while pressed (a drag), in drawable pixels, and a
// window that loses focus releases whatever was held, so no press is left hanging.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/Input.h"

class PointerTranslator {
 public:
  using Sink = std::function<void(const PointerEvent&)>;
  explicit PointerTranslator(Sink sink) : sink_(std::move(sink)) {}

  // Window coordinates times this give drawable pixels (above 1 on high-density screens).
  void SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  // The drawable size, which finger positions (0..1 of the screen) are scaled to.
  void SetDrawableSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

  void MouseButton(bool down, float windowX, float windowY);
  void MouseMove(float windowX, float windowY);
  void FingerDown(std::int64_t finger, float nx, float ny);
  void FingerMove(std::int64_t finger, float nx, float ny);
  void FingerUp(std::int64_t finger, float nx, float ny);
  // Focus lost or the window closes: every held pointer is released where it last was.
  void ReleaseAll();

  bool mouseDown() const { return mouse_.down; }
  int fingersDown() const;

  static constexpr int kMaxFingers = 10;

 private:
  struct Held {
    bool down = false;
    std::int64_t finger = 0;
    float x = 0, y = 0;
  };
  void Emit(PointerPhase phase, int id, Held& h, float x, float y);
  int FingerSlot(std::int64_t finger) const;

  Sink sink_;
  float scaleX_ = 1, scaleY_ = 1;
  int width_ = 1, height_ = 1;
  Held mouse_;
  std::array<Held, kMaxFingers> fingers_{};
};
