// MonkeyView: what the monkey's invariants look at after a command: the game, its store,
// the UI as drawn this frame (the draw list and the rendered pixels), what the frames
// since the last check did, and what stood before the command; and the small questions
// about the screen several invariants ask (which panels are open, what lies under what).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/ui/UIDrawList.h"

class Engine;
class RectTransform;
class SqlitePrefs;
struct GameSceneParts;

// What the frames since the last check did, watched one frame at a time.
struct MonkeyFrameLog {
  int frames = 0;
  double longestWorkMillis = 0;
  int soundOffLoudFrames = 0;   // frames whose mixed output was not silent with the sound off
  float loudestSoundOff = 0;    // the largest sample among them
  std::string loudSource;       // a source playing then, by clip and object
  int reducedMotionShakes = 0;  // frames in which the camera moved with reduced motion on
};

// What stood before the last command, for the invariants that compare.
struct MonkeyBefore {
  std::string command;          // the line as the script has it
  ObjectId topPanel = 0;        // the topmost open panel, 0 when none
  std::string topPanelName;
  bool closesTopPanel = false;  // the command is the back key or a press on that panel's cross
  // The store as read afresh before a restart (several restarts in a row keep the first).
  bool restartPending = false;
  std::vector<Prefs::Entry> savedBeforeRestart;
};

struct MonkeyView {
  Engine& engine;
  const GameSceneParts& parts;
  SqlitePrefs& store;
  const std::vector<UIDrawItem>& items;  // back to front
  // The rendered frame, premultiplied ARGB words of `stride` bytes a row.
  const std::uint8_t* pixels = nullptr;
  int stride = 0, width = 0, height = 0;
  const MonkeyFrameLog& frames;
  const MonkeyBefore& before;
  // Only faults about this count (MonkeySubject); empty: any.
  std::string subject;

  // Whether an invariant reports this fault, or looks on for another.
  bool Counts(const std::string& detail) const;
};

// What a fault is about: the elements its detail names (not the texts they show), else its
// words up to the first number: the same fault with other amounts or texts is one.
std::string MonkeySubject(const std::string& detail);

// Whether `o` is `ancestor` or lies below it.
bool IsWithin(const GameObject& o, const GameObject& ancestor);
// The part of a rectangle inside another; empty (width or height 0) when they miss.
Rect Intersect(const Rect& a, const Rect& b);
bool IsEmpty(const Rect& r);
// The open panels and question windows, bottom to top: shown elements whose back-key
// handler presses a button of theirs (a cross, an answer), on the screen.
std::vector<const RectTransform*> OpenPanels(Engine& engine);
// The index in the draw list of the first item drawn of `panel` or below it; -1 if none.
int FirstDrawnIndex(const std::vector<UIDrawItem>& items, const GameObject& panel);
// Whether an item of an open panel the element does not belong to is drawn after the
// element's own item `index` and over `area`: the element is then behind that panel.
bool BehindPanel(const MonkeyView& view, const std::vector<const RectTransform*>& panels, int index,
                 const GameObject& element, const Rect& area);
// An item's own opacity: its inherited alpha times its colour's.
float ItemOpacity(const UIDrawItem& item);
// A label the player can see: drawn, not empty, on the screen and not behind a panel it
// does not belong to; `text` is where its lines lie, in screen pixels.
struct ShownLabel {
  int index = 0;  // in the draw list
  const UIDrawItem* item = nullptr;
  Rect text;
};
std::vector<ShownLabel> ShownLabels(const MonkeyView& view, float minOpacity);
// The path of names from the root, for messages.
std::string PathName(const GameObject& o);
