// ScriptDriver: plays the game through its UI from a script, for tests and QA. One command
// a line: `tap NAME`, `tap-at X Y`, `wait S`, `set-money X`, `dump`, `expect NAME TEXT`;
// blank lines and lines starting with # are skipped.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

class Engine;
class GameObject;
class PlayerController;

class ScriptDriver {
 public:
  // `frames(n)` runs n frames of 1/60 s, moving the device clock with them.
  ScriptDriver(Engine& engine, PlayerController& player, std::function<void(int)> frames);

  // 0 when every command ran and every expectation held; 1 when an expectation failed;
  // 2 for a script that cannot run (unknown command, bad argument, a name that matches
  // nothing), with the line number in the message on `err`.
  int Run(std::istream& script, std::ostream& out, std::ostream& err);

  // The active UI tree, one JSON object a line: name, path, screen rectangle, the texts
  // as shown, and whether it takes presses; then the world's resting colliders, with
  // "world":true and the rectangle their collider covers on the screen.
  void Dump(std::ostream& out) const;

  // What the object shows: its own label's text, else its first label below it.
  static std::string ShownText(const GameObject& object);

 private:
  bool ScreenPoint(const GameObject& object, float& x, float& y) const;
  void Tap(float x, float y);

  Engine& engine_;
  PlayerController& player_;
  std::function<void(int)> frames_;
};
