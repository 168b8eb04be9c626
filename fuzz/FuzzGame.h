// FuzzGame: what the fuzz targets share: a scratch folder of their own for the process,
// and the whole game scene on a store and clock the target chooses, played through its
// real input the way the headless front end plays it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "combat/CannonScript.h"
#include "core/PlayerController.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "scene/GameScene.h"

// One folder per process under the temp folder, removed at exit.
inline const std::filesystem::path& FuzzScratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "overheat-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(FuzzScratch(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The game as the headless front end builds it, on the shipped text table.
class FuzzGame {
 public:
  // `beforeScene` installs what the front end installs before building the scene (SDK
  // stand-ins); what it returns lives until just before the engine goes.
  using BeforeScene = std::function<std::shared_ptr<void>(Engine&)>;

  explicit FuzzGame(Prefs& prefs, const GameSceneSettings& settings = {}, const BeforeScene& beforeScene = {},
                    const std::string& assets = OVERHEAT_SOURCE_DIR "/assets")
      : clock_(DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0})), engine_(clock_, prefs, 1) {
    engine_.resources.SetRoot(assets);
    engine_.application.systemLanguage = "en";
    engine_.screen.Resize(720, 1280);
    if (beforeScene) kept_ = beforeScene(engine_);
    parts_ = BuildGameScene(engine_, settings);
    engine_.scene().Load();
    engine_.Frame(0);
  }

  Engine& engine() { return engine_; }
  ManualClock& clock() { return clock_; }
  const GameSceneParts& parts() const { return parts_; }
  PlayerController& player() { return *parts_.controller; }

  // Frames of 1/60 s with the clock moving alongside, tapping the cannon every `tapEvery`.
  void Play(int frames, int tapEvery = 12) {
    for (int i = 0; i < frames; ++i) {
      if (tapEvery > 0 && i % tapEvery == 0) TapCannon();
      clock_.AdvanceSeconds(1.0 / 60);
      engine_.Frame(1.0f / 60);
    }
  }

  void TapCannon() {
    if (!parts_.cannon || !parts_.camera) return;
    const Vector3 at = parts_.camera->WorldToScreenPoint(engine_.screen, parts_.cannon->transform().position());
    engine_.QueuePointer({PointerPhase::Press, at.x, at.y});
    engine_.QueuePointer({PointerPhase::Release, at.x, at.y});
  }

 private:
  ManualClock clock_;
  Engine engine_;
  GameSceneParts parts_;
  std::shared_ptr<void> kept_;  // after the engine, so it goes first
};

// A finding: what a target checks beyond the sanitizers. Aborts so both drivers stop
// and keep the input.
#define FUZZ_CHECK(condition, what)                                   \
  do {                                                                \
    if (!(condition)) {                                               \
      std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #condition); \
      std::abort();                                                   \
    }                                                                 \
  } while (0)
