// A small engine with a manual clock and an in-memory store, for tests of the engine
// layer and of the game's components alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"

struct EngineFixture {
  // Before the engine: components still write to it while the engine tears down.
  std::vector<std::string> log;
  ManualClock clock{63900000000000.0};  // some day in 2026, local time
  MemoryPrefs prefs;
  Engine engine{clock, prefs, 42};

  Scene& scene() { return engine.scene(); }
  // Runs frames of `seconds` each, advancing the wall clock with them.
  void Frames(int count, float seconds = 1.0f / 60) {
    for (int i = 0; i < count; ++i) {
      clock.AdvanceSeconds(seconds);
      engine.Frame(seconds);
    }
  }
};

// Writes "<name>.<step>" into a shared journal for every lifecycle call.
class Journal : public Behaviour<Journal> {
 public:
  Journal() = default;
  Journal(std::string name_, std::vector<std::string>* out_) : name(std::move(name_)), out(out_) {}
  std::string name;
  std::vector<std::string>* out = nullptr;
  std::function<void(Journal&)> onUpdate;
  std::function<void(Journal&)> onStart;

  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override {
    Write("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Write("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* step) {
    if (out) out->push_back(name + "." + step);
  }
};
