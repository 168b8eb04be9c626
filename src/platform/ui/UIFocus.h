// UIFocus: the keyboard's focus over the UI and the tree a screen reader is given. After
// every frame it lists what a finger could press on screen now, in reading order, each
// with its name (its texts, or its Accessible name), and the dimmed buttons among them,
// so that what cannot be afforded yet is still read; while a dialog is open only what is
// inside the topmost one. Next and Previous move the focus round that list, Activate
// presses the focused element through the engine's pointer queue, exactly as a tap at it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"

class Engine;
class RectTransform;
class UILayer;

struct AccessibleNode {
  ObjectId id = 0;
  std::string name;
  Rect rect;                 // screen pixels, as the focus ring is drawn
  float pressX = 0, pressY = 0;  // where a keyboard press taps
  bool enabled = true;  // false: a button that is there but cannot be pressed now (dimmed)
};

struct AccessibleTree {
  ObjectId dialog = 0;  // the open dialog holding the focus, or 0
  std::string dialogName;
  Rect dialogRect;
  std::vector<AccessibleNode> nodes;  // in reading order
};

class UIFocus {
 public:
  // The pointer a keyboard press arrives as; fingers and the mouse use 0 to 10.
  static constexpr int kKeyboardPointer = 99;

  explicit UIFocus(Engine& engine) : engine_(&engine) {}

  // Turns an Accessible name (the game's own text) into the player's language; unset: as is.
  std::function<std::string(const std::string&)> translate;

  // Reads the tree anew from the laid-out UI. A frame in which no element was placed
  // again, no layer came or went and the focus stayed is skipped, but every
  // kFullReadEvery-th frame is read all the same: a caption's new text moves nothing.
  void Refresh();
  static constexpr int kFullReadEvery = 10;
  // The installed focus calls this after each frame. Until someone asks for the tree or
  // the focus (a key, a page's mirror, a screen reader), nothing is read: the first
  // question reads the tree as it stands, and from then on it is read after every frame.
  void FrameEnded();
  const AccessibleTree& tree() {
    Listen();
    return tree_;
  }
  // Changes whenever the tree does (a node, a name, a place or the dialog), so a page
  // rebuilds its mirror only then.
  std::uint64_t version() {
    Listen();
    return version_;
  }

  // Next, Previous and Activate; false for any other key, and for Activate with nothing
  // focused.
  bool HandleKey(Key key);
  // The focus set from outside (a screen reader moved to the element); `showRing` when
  // the keyboard moved it. An element not in the tree clears the focus.
  void Focus(ObjectId id, bool showRing);
  // A press and release at the element's press point, delivered at the next frame; false
  // when it is not in the tree.
  bool Press(ObjectId id);
  ObjectId focused() {
    Listen();
    return focused_;
  }
  // Where the game draws the focus ring: only after the keyboard moved the focus, and
  // until a finger or the mouse presses.
  bool Ring(Rect& out);
  void HideRing() { ringShown_ = false; }

 private:
  // A node as read this frame; `ownName`: its name is the game's own text, to translate.
  struct Built {
    AccessibleNode node;
    bool ownName = false;
  };
  // Someone reads the focus: bring the tree up to date if nobody did, and keep it so.
  void Listen();
  const AccessibleNode* Find(ObjectId id) const;
  void Move(int step);
  std::uint64_t Hash(std::size_t count) const;

  Engine* engine_;
  AccessibleTree tree_;
  std::uint64_t version_ = 0, hash_ = 0;
  ObjectId focused_ = 0;
  ObjectId returnTo_ = 0;  // focused before the open dialog came
  bool ringShown_ = false;
  std::vector<UILayer*> layers_;
  struct Target {
    const RectTransform* element;
    Rect rect;  // its rectangle inside its clipping
  };
  std::vector<Target> targets_;
  // What the last Refresh read, before it is published in tree_.
  std::vector<Built> built_;
  std::uint64_t signature_ = 0;
  int quietFrames_ = 0;
  bool listened_ = false;
  ObjectId dialogId_ = 0;
  Rect dialogRect_;
  std::string dialogName_;
  bool dialogOwnName_ = false;
};

// Puts the focus in front of the installed UI input (InstallUIInput first): the keys it
// answers reach it first, a finger's or the mouse's press hides its ring, and the tree is
// read after every frame. Sets engine.uiFocus. Once per engine.
UIFocus& InstallUIFocus(Engine& engine);
