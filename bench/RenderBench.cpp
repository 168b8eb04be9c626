// Drawing the game at 720 x 1280: the heavy fight as it plays (the late-game save's ~330
// projectiles with every trail and smoke particle), with the HUD alone and with the upgrade
// table open over it, the game advancing one frame between drawings; a calm fresh-save
// frame; and the resident memory of a running game with its renderer, pictures and sounds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "combat/ProjectileScript.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/desktop/render/DesktopRenderer.h"
#include "scene/content/GameArt.h"
#include "scene/content/GameClips.h"
#include "support/HeavyCombatSession.h"
#include "ui/GameUIScript.h"

namespace {

struct Drawn {
  MemoryPrefs prefs;
  std::unique_ptr<BenchSession> session;
  std::unique_ptr<DesktopRenderer> renderer;

  explicit Drawn(void (*fill)(Prefs&)) {
    if (fill) fill(prefs);
    session = std::make_unique<BenchSession>(prefs);
    std::string error;
    renderer = DesktopRenderer::Create(GameArtRegistry(), &error);
    if (!renderer) std::fprintf(stderr, "%s\n", error.c_str());
  }
  void Report(benchmark::State& state) {
    const auto& s = renderer->scene().lastFrame();
    state.counters["sprites"] = s.sprites;
    state.counters["particles"] = s.particles;
    state.counters["ui_items"] = static_cast<double>(renderer->ui().list().items().size());
    state.counters["projectiles"] =
        static_cast<double>(session->engine.scene().FindObjectsOfType<ProjectileScript>().size());
  }
};

// Each iteration plays one frame (not timed) and draws it (timed): world, UI layout, draw
// list and rasterisation, as the window does once a frame.
void DrawWhilePlaying(benchmark::State& state, Drawn& d, double tapsPerSecond) {
  if (!d.renderer) {
    state.SkipWithError("no fonts");
    return;
  }
  d.renderer->Render(d.session->engine);  // pictures rasterised once, as at start-up
  for (auto _ : state) {
    d.session->Frame(tapsPerSecond);
    const auto start = std::chrono::steady_clock::now();
    d.renderer->Render(d.session->engine);
    benchmark::DoNotOptimize(d.renderer->canvas().pixels());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  d.Report(state);
}

// The table covers the cannon: from now on the fight's taps reach the cannon straight.
void OpenUpgradeTable(BenchSession& s) {
  if (GameUIScript* ui = GameUIScript::Instance) ui->PressUpgradeTable();
  s.tapsPastPanels = true;
  for (int i = 0; i < 30; ++i) s.Frame(10);
}

void BM_RenderHeavyFight(benchmark::State& state) {
  Drawn d(HeavySave);
  FillTheAir(*d.session);
  DrawWhilePlaying(state, d, 10);
}
BENCHMARK(BM_RenderHeavyFight)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_RenderHeavyFightUpgradeTableOpen(benchmark::State& state) {
  Drawn d(HeavySave);
  FillTheAir(*d.session);
  OpenUpgradeTable(*d.session);
  DrawWhilePlaying(state, d, 10);
}
BENCHMARK(BM_RenderHeavyFightUpgradeTableOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// A fresh save after five seconds of play: the first minutes of every player.
void BM_RenderFreshSaveFrame(benchmark::State& state) {
  Drawn d(nullptr);
  for (int i = 0; i < 5 * 60; ++i) d.session->Frame(5);
  DrawWhilePlaying(state, d, 5);
}
BENCHMARK(BM_RenderFreshSaveFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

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
  Drawn d(nullptr);
  if (!d.renderer) {
    state.SkipWithError("no fonts");
    return;
  }
  const ClipLibrary clips = SynthesizeGameClips();
  for (auto _ : state) {
    for (int second = 0; second < 60; ++second) {
      for (int i = 0; i < 10; ++i) d.session->Frame(5);  // ten frames played, one drawn: memory, not speed
      d.renderer->Render(d.session->engine);
    }
  }
  state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
  state.counters["picture_cache_MB"] = static_cast<double>(d.renderer->canvas().cacheBytes()) / (1024.0 * 1024.0);
  state.counters["sounds_MB"] = static_cast<double>(clips.bytes()) / (1024.0 * 1024.0);
  state.counters["composed_MB"] = static_cast<double>(d.renderer->canvas().composedBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RunningGameMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
