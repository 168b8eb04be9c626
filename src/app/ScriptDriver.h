// ScriptDriver: plays the game through its UI from a script, for tests and QA. One command
// a line: `tap NAME`, `tap-at X Y`, `hold NAME SECONDS`, `press NAME|X,Y [FINGER]`,
// `release [FINGER]`, `drag NAME DX DY`, `key escape|back`, `wait S`, `clock-jump S`,
// `set-money X`, `set-setting NAME VALUE`, `resize WxH`, `safe-area T,B,L,R`, `restart`,
// `check [INVARIANT ...] [about SUBJECT]`, `screenshot FILE.png`, `dump`, `expect NAME TEXT`; blank lines
// and lines starting with # are skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/input/ScreenOptions.h"

class Engine;
class GameObject;
class PlayerController;

// What a front end lets a script do beyond the UI: the window the game's screen is fitted
// into (FitGameScreen), which `resize` and `safe-area` change as a phone turning would,
// and the picture of the frame.
struct ScriptScreen {
  int width = 720, height = 1280;
  SafeAreaInsets safeArea;
  // False where the front end follows a screen of its own (the page, its browser window).
  bool resizable = false;
  // Writes the frame as it is now; false with the reason. Empty: no pictures here.
  std::function<bool(const std::string& png, std::string* error)> screenshot;
  // Moves the device clock on without frames, as a phone left in a pocket. Empty: the
  // clock follows the frames only.
  std::function<void(double seconds)> jumpClock;
  // Ends the game as closing it would (it saves) and starts it again on the same store,
  // loaded but before its first frame; the new game's engine and player. Empty: no restarts.
  struct Game {
    Engine* engine = nullptr;
    PlayerController* player = nullptr;
  };
  std::function<Game()> restart;
  // Checks the named invariants (all when none are named) of the game as it stands after
  // the last command, only for faults about `subject` when it is not empty; false with
  // "NAME: what is wrong" for the first one broken.
  std::function<bool(const std::vector<std::string>& names, const std::string& subject, std::string* violation)> check;
};

class ScriptDriver {
 public:
  // Scripts are typed by people; a larger file is a wrong one (read it with FileText).
  static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

  // `frames(n)` runs n frames of 1/60 s, moving the device clock with them.
  ScriptDriver(Engine& engine, PlayerController& player, std::function<void(int)> frames, ScriptScreen screen = {});

  // 0 when every command ran and every expectation held; 1 when an expectation failed;
  // 2 for a script that cannot run (unknown command, bad argument, a name that matches
  // nothing), with the line number in the message on `err`.
  int Run(std::istream& script, std::ostream& out, std::ostream& err);
  // One line of a script, numbered `number` in messages; the same codes as Run.
  int RunLine(const std::string& line, int number, std::ostream& out, std::ostream& err);

  // The active UI tree, one JSON object a line: name, path, screen rectangle, the texts
  // as shown, whether it takes presses (IsPressable), the picture it shows and a bar's
  // value; then the world's resting colliders, with "world":true and the rectangle their
  // collider covers on the screen.
  void Dump(std::ostream& out) const;

  // What the object shows: its own label's text, else its first label below it.
  static std::string ShownText(const GameObject& object);

 private:
  // Where a press on the object lands: the centre of the part of it that can be seen and
  // pressed. Empty when found, else why there is no such point.
  std::string ScreenPoint(const GameObject& object, float& x, float& y) const;
  void Tap(float x, float y);
  void FitScreen();
  // The game's start steps, once after it was (re)started and before it is played.
  void StartIfNeeded();
  // `set-setting`: a switch of the settings panel pressed as a finger would, with the
  // panel opened for it and closed again; empty when done, else why not.
  std::string PressSetting(const std::string& name, const std::string& value);

  Engine* engine_;
  PlayerController* player_;
  bool started_ = true;
  struct Finger {
    bool down = false;
    float x = 0, y = 0;
  };
  Finger fingers_[2];
  std::function<void(int)> frames_;
  ScriptScreen screen_;
};
