// BackHandler: what the back key (a phone's back button, the keyboard's Escape) does while
// its element is the topmost shown one that has a handler: press `button` (as a finger
// would: nothing while it is not interactable), and tell `onBack` either way. An element
// on top with a handler that does nothing keeps the key from what lies under it.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"

class Button;

class BackHandler final : public Behaviour<BackHandler> {
 public:
  BackHandler() = default;
  // A clone presses the clone's button and starts with no listeners.
  BackHandler(const BackHandler& other)
      : Behaviour<BackHandler>(other), button(other.button), closesSomething(other.closesSomething) {}

  Button* button = nullptr;
  Event<> onBack;
  // Whether a back key now would close something a player opened; nothing set: it would.
  // The screen's own handler under every panel says no while nothing is open, so a page
  // lets the browser's back gesture leave instead.
  std::function<bool()> closesSomething;

  void Back();
  void RemapReferences(const CloneMap& map) override { button = map.Map(button); }
};
