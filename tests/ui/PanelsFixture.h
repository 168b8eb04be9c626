// The whole game scene with its user interface (layers, HUD, dialogs and the panels),
// tapped through pointer events where a player's finger would land.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "scene/SceneUi.h"
#include "support/AnswerWindow.h"
#include "support/GameFixture.h"
#include "ui/GameUIScript.h"

class PanelsTest : public ::testing::Test {
 protected:
  ManualClock clock{63900000000000.0};  // some day in 2026, local time
  MemoryPrefs prefs;
  GameSession game{clock, prefs, "ru"};
  GameObject* front = nullptr;

  void SetUp() override {
    Engine& engine = game.engine();
    // The host scene's whole UI (layers, HUD, dialogs and these panels), unless the game
    // scene already carries it.
    if (GameObject* existing = engine.scene().Find("UIShopEmerald")) {
      front = existing->transform().parent() ? &existing->transform().parent()->gameObject() : nullptr;
    } else {
      SceneUi ui{engine, game.ui(), game.player(), game.cannon(), game.enemy()};
      BuildGameSceneUi(ui);
      front = ui.frontLayer;
    }
    if (!engine.uiPointerHandler) InstallUIInput(engine);
    game.Frames(2);
  }

  PlayerController& pc() { return game.player(); }
  Scene& scene() { return game.engine().scene(); }

  GameObject& Find(const std::string& name) {
    GameObject* o = scene().Find(name);
    if (!o) throw std::runtime_error("no active object named " + name);
    return *o;
  }
  // The first object carrying a component, shown or not.
  template <class T>
  T& Panel() {
    T* t = scene().FindObjectOfType<T>(true);
    if (!t) throw std::runtime_error("no panel of the wanted kind");
    return *t;
  }
  template <class T>
  GameObject& Show() {
    GameObject& o = Panel<T>().gameObject();
    o.SetActive(true);
    game.Frames(1);
    return o;
  }

  // A press and a release at the centre of the element as laid out on screen, then a frame.
  void Tap(GameObject& o) {
    LayoutUI(game.engine());
    const RectTransform* rt = RectTransform::Of(o);
    ASSERT_NE(rt, nullptr) << o.name << " is not a UI element";
    const Rect& r = rt->screenRect();
    game.engine().QueuePointer({PointerPhase::Press, r.centerX(), r.centerY()});
    game.engine().QueuePointer({PointerPhase::Release, r.centerX(), r.centerY()});
    game.Frames(1);
  }

  // Answers the window on top by tapping its button, as a player would.
  void Answer(bool yes) {
    if (!QueueWindowAnswer(game.engine(), game.ui(), yes)) throw std::runtime_error("no window to answer");
    game.Frames(1);
  }

  static std::string Text(GameObject& o) {
    const TextLabel* l = o.GetComponent<TextLabel>();
    return l ? l->text : std::string("<no label>");
  }
  static bool Interactable(GameObject& o) {
    const Button* b = o.GetComponent<Button>();
    return b && b->IsInteractable();
  }
};
