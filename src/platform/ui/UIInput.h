// UI pointer routing: every pointer event reaches the UI before the world. A press goes
// to the topmost element under the pointer that takes presses (its own or its nearest
// ancestor's button, pointer handler or slider), a drag to the nearest scroll view or
// slider, and anything over a raycast target keeps the press from the world behind.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"

class BackHandler;
class Engine;
class RectTransform;
class UILayer;

class UIInput {
 public:
  explicit UIInput(Engine& engine) : engine_(&engine) {}

  // Routes one event; true when the UI took it and the world must not see it.
  bool Handle(const PointerEvent& e);
  // The back key goes to the topmost element on screen with an enabled BackHandler;
  // false when there is none.
  bool HandleKey(Key key);
  // True when the back key would now close something over the screen itself (a panel, a
  // question, an overlay), as last laid out.
  bool BackClosesSomething();

  // Screen pixels a held pointer moves before the press turns into a drag.
  float dragThreshold = 10;

 private:
  // The topmost element on screen with an enabled BackHandler, or nothing.
  BackHandler* TopBackHandler();

  struct Ref {
    ObjectId id = 0;
    RectTransform* rt = nullptr;
  };
  struct Track {
    int pointerId = 0;
    bool active = false;
    bool takenByUi = false;
    bool dragging = false;
    bool eligibleForClick = false;
    float pressX = 0, pressY = 0;
    Ref press, drag;
    // The pointer handlers under this pointer, innermost first: each finger has its own.
    std::vector<Ref> hover;
  };

  RectTransform* Resolve(const Ref& ref) const;
  Track& TrackFor(int pointerId);
  // Moves one pointer's hover to `top` and its ancestors (none when null).
  void UpdateHover(Track& track, RectTransform* top);
  void LetGo(RectTransform* press);

  Engine* engine_;
  std::vector<Track> tracks_;
  std::vector<UILayer*> layers_;
  std::vector<RectTransform*> hits_;
  std::vector<Ref> hoverNext_;
};

// Installs the UI in front of the world: sets engine.uiPointerHandler and engine.keyHandler
// (which own the returned router) and brings the layout up to date after every frame. Once
// per engine.
UIInput& InstallUIInput(Engine& engine);

// Every element under a screen pixel that takes pointer presses (an image or a label
// marked as a raycast target, not switched off by a UIGroup, inside its clipping), topmost
// first. Brings the layout up to date first.
void UIRaycast(Engine& engine, float x, float y, std::vector<RectTransform*>& out);
std::vector<RectTransform*> UIRaycast(Engine& engine, float x, float y);
// Whether any element takes pointer presses at that pixel.
bool IsPointerOverUI(Engine& engine, float x, float y);

// Whether a press on the element, as the last layout found it, is its own: an
// interactable button, a pointer handler or a slider, on a picture that takes presses.
bool IsPressable(const RectTransform& rt);
