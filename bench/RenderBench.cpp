// Drawing the game: one full 720 x 1280 frame of the real scene after some play, the same
// with the upgrade table open, and with 300 projectiles (and their trails) in the air;
// the resident memory of a running game with its renderer, pictures and sounds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "combat/CannonScript.h"
#include "combat/ProjectileScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/desktop/render/DesktopRenderer.h"
#include "scene/GameScene.h"
#include "scene/content/GameArt.h"
#include "scene/content/GameClips.h"
#include "ui/GameUIScript.h"

namespace {

struct Game {
  ManualClock clock{63900000000000.0};
  MemoryPrefs prefs;
  Engine engine{clock, prefs, 5};
  GameSceneParts parts;
  std::unique_ptr<DesktopRenderer> renderer;

  Game() {
    engine.screen.Resize(720, 1280);
    parts = BuildGameScene(engine);
    engine.scene().Load();
    std::string error;
    renderer = DesktopRenderer::Create(GameArtRegistry(), &error);
    if (!renderer) std::fprintf(stderr, "%s\n", error.c_str());
  }
  // Seconds of play with a tap on the cannon every fifth of a second.
  void Play(double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (i % 12 == 0) {
        const Vector3 at = parts.camera->WorldToScreenPoint(engine.screen, parts.cannon->transform().position());
        engine.QueuePointer({PointerPhase::Press, at.x, at.y});
        engine.QueuePointer({PointerPhase::Release, at.x, at.y});
      }
      clock.AdvanceSeconds(1.0 / 60);
      engine.Frame(1.0f / 60);
    }
  }
  void Report(benchmark::State& state) {
    const auto& s = renderer->scene().lastFrame();
    state.counters["sprites"] = s.sprites;
    state.counters["particles"] = s.particles;
    state.counters["ui_items"] = static_cast<double>(renderer->ui().list().items().size());
  }
};

void RenderLoop(benchmark::State& state, Game& g) {
  if (!g.renderer) {
    state.SkipWithError("no fonts");
    return;
  }
  g.renderer->Render(g.engine);  // pictures rasterised once, as at start-up
  for (auto _ : state) {
    g.renderer->Render(g.engine);
    benchmark::DoNotOptimize(g.renderer->canvas().pixels());
  }
  g.Report(state);
}

void BM_RenderGameFrame(benchmark::State& state) {
  Game g;
  g.Play(5);
  RenderLoop(state, g);
}
BENCHMARK(BM_RenderGameFrame)->Unit(benchmark::kMillisecond);

void BM_RenderGameFrameUpgradeTableOpen(benchmark::State& state) {
  Game g;
  g.Play(5);
  if (GameUIScript* ui = GameUIScript::Instance) ui->PressUpgradeTable();
  g.Play(0.5);
  RenderLoop(state, g);
}
BENCHMARK(BM_RenderGameFrameUpgradeTableOpen)->Unit(benchmark::kMillisecond);

void BM_RenderGameFrame300Projectiles(benchmark::State& state) {
  Game g;
  g.Play(1);
  // 300 shots spread over the sky, left to fly a few frames so their trails fill in.
  const ProjectileScript* shot = g.parts.cannon->ProjectileSimple;
  for (int i = 0; i < 300; ++i) {
    const float x = -5.0f + static_cast<float>(i % 20) * 0.5f;
    const float y = -2.0f + static_cast<float>(i / 20) * 0.6f;
    g.engine.scene().Instantiate(*shot, {x, y, 0});
  }
  g.engine.time.timeScale = 0.05f;  // slowed, so they stay in the air while trails grow
  for (int i = 0; i < 10; ++i) {
    g.clock.AdvanceSeconds(1.0 / 60);
    g.engine.Frame(1.0f / 6);
  }
  RenderLoop(state, g);
}
BENCHMARK(BM_RenderGameFrame300Projectiles)->Unit(benchmark::kMillisecond);

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A game as the window runs it: the scene, the renderer with every picture drawn, all
// sounds synthesized, a minute of frames drawn. Resident memory of the whole process.
void BM_RunningGameMemory(benchmark::State& state) {
  Game g;
  const ClipLibrary clips = SynthesizeGameClips();
  for (auto _ : state) {
    for (int second = 0; second < 60; ++second) {
      g.Play(1.0 / 6);  // ten frames played, one drawn: memory, not speed, is measured
      g.renderer->Render(g.engine);
    }
  }
  state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
  state.counters["picture_cache_MB"] = static_cast<double>(g.renderer->canvas().cacheBytes()) / (1024.0 * 1024.0);
  state.counters["sounds_MB"] = static_cast<double>(clips.bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RunningGameMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
