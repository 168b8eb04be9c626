// MonkeyChecker: runs the monkey's invariants on the game a script plays: it watches every
// frame (the mixer's output, the camera, the time the frame's work took), draws the frame
// the invariants look at, and keeps what each invariant costs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/monkey/MonkeyView.h"
#include "platform/Vector3.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/ui/UIDrawList.h"

class SceneFrames;
class Engine;
class SqlitePrefs;
struct GameSceneParts;

class MonkeyChecker {
 public:
  // Null, with the reason, when the frame cannot be drawn (no fonts).
  static std::unique_ptr<MonkeyChecker> Create(std::string* error);
  ~MonkeyChecker();

  // The game now running on `store` (a new one after each restart).
  void Attach(Engine& engine, const GameSceneParts& parts, SqlitePrefs& store);
  // The game has saved as it ends; what the store then holds must come back after the restart.
  void Ended();
  // Once after each frame, with the processor milliseconds of the frame's own work.
  void AfterFrame(double workMillis);
  void BeforeCommand(const std::string& line);
  // The named invariants (all when none are named), counting only faults about `subject`
  // when one is given (MonkeySubject); false with "NAME: what is wrong" for the first
  // broken one, or "unknown invariant NAME".
  bool Check(const std::vector<std::string>& names, const std::string& subject, std::string* violation);

  struct Cost {
    int runs = 0;
    double millis = 0;
  };
  // Per invariant, and "draw" for the frames drawn for them, "watch" for the frame watch.
  const std::map<std::string, Cost>& costs() const { return costs_; }

  explicit MonkeyChecker(std::unique_ptr<SceneFrames> renderer);

 private:
  std::unique_ptr<SceneFrames> renderer_;
  ClipLibrary clips_;
  std::unique_ptr<Mixer> mixer_;
  std::vector<SourceState> sources_;
  std::vector<float> sound_;
  Engine* engine_ = nullptr;
  const GameSceneParts* parts_ = nullptr;
  SqlitePrefs* store_ = nullptr;
  UIDrawList drawList_;
  MonkeyFrameLog log_;
  MonkeyBefore before_;
  int soundOffFrames_ = 0;   // frames in a row with the sound off
  int stillFrames_ = 0;      // frames in a row with reduced motion on
  Vector3 cameraAt_;
  std::map<std::string, Cost> costs_;
};
