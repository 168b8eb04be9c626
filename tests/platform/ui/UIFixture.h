// A 1080 x 1920 screen (one pixel per layer unit) with the UI installed in front of the
// world, with boxes placed by screen pixels and presses sent through the engine.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "support/EngineFixture.h"

struct UIFixture : EngineFixture {
  UIFixture() {
    engine.screen.Resize(1080, 1920);
    input = &InstallUIInput(engine);
    scene().Load();
  }

  UILayer& Layer(int sortOrder = 0, const std::string& name = "Layer") { return CreateUILayer(scene(), name, sortOrder); }

  // A box pinned to the parent's upper-left corner, at (x, y) pixels from it, y downwards.
  RectTransform& Box(Transform& parent, float x, float y, float w, float h, const std::string& name = "Box") {
    RectTransform& rt = CreateUIElement(scene(), name, &parent);
    rt.SetAnchor({0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({x, -y});
    rt.SetSizeDelta({w, h});
    return rt;
  }

  // A box with an image that takes presses.
  RectTransform& Panel(Transform& parent, float x, float y, float w, float h, const std::string& name = "Panel") {
    RectTransform& rt = Box(parent, x, y, w, h, name);
    rt.gameObject().AddComponent<Image>();
    return rt;
  }

  Button& ButtonBox(Transform& parent, float x, float y, float w, float h, int* clicks,
                    const std::string& name = "Button") {
    Button& b = Panel(parent, x, y, w, h, name).gameObject().AddComponent<Button>();
    if (clicks) b.onClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }

  void Pointer(PointerPhase phase, float x, float y, int id = 0) {
    PointerEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.pointerId = id;
    engine.QueuePointer(e);
  }
  // Each step is delivered in a frame of its own, as a finger's events would be.
  void Press(float x, float y) {
    Pointer(PointerPhase::Press, x, y);
    Frames(1);
  }
  void Move(float x, float y) {
    Pointer(PointerPhase::Move, x, y);
    Frames(1);
  }
  void Release(float x, float y) {
    Pointer(PointerPhase::Release, x, y);
    Frames(1);
  }
  void Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
  }

  UIInput* input = nullptr;
};
