// Accessible: what a screen reader and the keyboard's focus should know of a UI element
// beyond what the tree already says. A pressable element is announced by the texts under
// it; an icon button needs a name, a panel is announced as a dialog with its title, and a
// full-screen catcher may stand for something smaller on screen (its area).
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Screen.h"

class TextLabel;

class Accessible final : public Behaviour<Accessible> {
 public:
  enum class Role {
    Control,  // a pressable element: a button, a switch, a star
    Dialog,   // a panel or question that holds the focus while it is open
    Hidden,   // pressable, but not worth a stop of the focus (a catcher of stray presses)
  };

  Accessible() = default;
  // A clone names the clone's title.
  Accessible(const Accessible& other)
      : Behaviour<Accessible>(other), role(other.role), name(other.name), title(other.title), area(other.area) {}

  Role role = Role::Control;
  // Said instead of the texts under the element, in the game's own text (the focus model's
  // translate turns it into the player's language).
  std::string name;
  // A dialog's name, when it shows one; otherwise its first text is.
  TextLabel* title = nullptr;
  // Where the element is on screen for the focus ring and a keyboard press, when not its
  // own rectangle; false: its own rectangle.
  std::function<bool(Rect&)> area;

  void RemapReferences(const CloneMap& map) override { title = map.Map(title); }
};
