// UI frames of the game's own panels on the real scene: the HUD over a fight, the HUD with
// every counter it shows moving each frame, and the upgrade table opened from the HUD's
// button over it (the fight going on under it), on a phone and on a tablet (where more
// cells are in view). Each frame is the engine frame, in which every open panel formats
// its numbers and rewrites its labels, and the draw list, which lays the UI out and breaks
// the changed labels into lines with the real font metrics. The HUD's own work must not
// allocate: the frame with the counters moving fails on a single allocation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/Engine.h"
#include "platform/desktop/render/CairoFonts.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/PlayerController.h"
#include "support/HeavyCombatSession.h"

// Allocation counting for the "no allocation per frame" check, on only inside the loop.
// Not under AddressSanitizer: it owns operator new for the libraries the program loads.
#if defined(__SANITIZE_ADDRESS__)
#define OVERHEAT_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVERHEAT_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef OVERHEAT_COUNT_ALLOCATIONS
#define OVERHEAT_COUNT_ALLOCATIONS 1
#endif

namespace {
bool gCountAllocations = false;
long gAllocations = 0;
}  // namespace

#if OVERHEAT_COUNT_ALLOCATIONS
void* operator new(std::size_t n) {
  if (gCountAllocations) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// GCC pairs the inlined malloc and free with the operators they implement and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

// A player in the middle of the game: level 30, a dozen stats bought, money for some
// upgrades and not for others, an income, two mini-cannons.
void MidGameSave(Prefs& p) {
  p.SetInt("Lvl", 30);
  p.SetFloat("Money", 2.5e7f);
  p.SetFloat("Income", 1234.5f);
  int level = 4;
  for (const char* k : {"Урон", "Скорость кулеров", "Макс. температура", "Холодные пули", "Сила холода",
                        "Жаропрочность", "Множитель денег", "Объем сейфа", "Ядовитые пули", "Атака минипушек",
                        "Скорость минипушек", "Процент крита"})
    p.SetInt(k, level += 3);
  p.SetInt("Минипушка", 1);
  p.SetInt("Минипушка (+10% к урону)", 1);
}

// What a frame's run shows: the HUD over the fight, the HUD with its counters made to
// move (no shot fired), or the upgrade table open.
enum class Shown { Fight, MovingCounters, Table };

// The HUD's numbers all change, as in the busiest moment of play, with nothing spawned:
// the cannon's temperature and the money move every frame, the enemy's hit points too.
// The temperature stays under the maximum, so the cannon never overheats.
void MoveCounters(BenchSession& s, long frame) {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  const float step = static_cast<float>(frame % 100);
  s.parts.cannon->CurrentTemperature = pc->GetMaxTemperature() * (0.5f + step * 0.0025f);
  pc->Money += 1234.5f;
  EnemyScript& enemy = *s.parts.enemy;
  enemy.HitPoints = enemy.MaxHitPoints * (0.3 + 0.005 * static_cast<double>(frame % 100));
}

void Run(benchmark::State& state, int width, int height, Shown shown) {
  const bool table = shown == Shown::Table;
  const bool moving = shown == Shown::MovingCounters;
  std::string error;
  std::unique_ptr<CairoFonts> fonts = CairoFonts::Load(CairoFonts::DefaultDirectory(), &error);
  if (!fonts) {
    state.SkipWithError(error.c_str());
    return;
  }
  FontTextMeasurer measurer(*fonts);
  ScopedTextMeasurer installed(measurer);
  MemoryPrefs prefs;
  MidGameSave(prefs);
  if (moving)  // no mini-cannon: nothing fires unless the frame taps
    for (const char* k : {"Минипушка", "Минипушка (+10% к урону)"}) prefs.DeleteKey(k);
  BenchSession s(prefs);
  if (moving && PlayerController::MyPlayer) {
    // The crystal offer counts down for a day: its text changes every second, and the
    // allowance (a badge switched on, once in half an hour) does not refill during the run.
    PlayerController::MyPlayer->CountEmeraldAds = 0;
    PlayerController::MyPlayer->TimeRefreshAds = s.clock.NowMillis() + 86400000.0;
  }
  if (width != s.engine.screen.width || height != s.engine.screen.height) {
    s.engine.screen.Resize(width, height);
    s.Frame(0);
  }
  UIDrawList list;
  list.Build(s.engine);
  if (table && !s.TapElement("ButtonUpgrade")) {
    state.SkipWithError("no upgrade button on the HUD");
    return;
  }
  s.tapsPastPanels = table;  // the table covers the cannon; the fight goes on under it
  // A minute of play first: every label has shown its numbers and capacities are reached.
  const double taps = moving ? 0 : 5;
  long frame = 0;
  for (; frame < 3600; ++frame) {
    if (moving) MoveCounters(s, frame);
    s.Frame(taps);
    list.Build(s.engine);
  }
  // A frame that writes the store (the autosave every 3 s, a saved variable of the kit)
  // makes the texts it stores; every other frame is the HUD's own and must not allocate.
  long allocations = 0, quietAllocations = 0, allocatingFrames = 0, savingFrames = 0;
  for (auto _ : state) {
    if (moving) MoveCounters(s, frame++);
    const std::uint64_t revision = prefs.revision();
    gAllocations = 0;
    gCountAllocations = true;
    s.Frame(taps);
    list.Build(s.engine);
    gCountAllocations = false;
    allocations += gAllocations;
    if (prefs.revision() != revision) {
      ++savingFrames;
    } else if (gAllocations > 0) {
      quietAllocations += gAllocations;
      ++allocatingFrames;
    }
  }
  std::size_t labels = 0;
  for (const UIDrawItem& item : list.items()) labels += item.kind == UIDrawItem::Kind::Label ? 1 : 0;
  state.counters["labelsDrawn"] = static_cast<double>(labels);
  state.counters["items"] = static_cast<double>(list.items().size());
  if (OVERHEAT_COUNT_ALLOCATIONS) {
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["savingFrames"] = static_cast<double>(savingFrames);
    if (moving && quietAllocations > 0) {
      const std::string error = "the HUD allocated: " + std::to_string(quietAllocations) + " allocations in " +
                                std::to_string(allocatingFrames) + " of the " +
                                std::to_string(state.iterations() - savingFrames) + " frames that saved nothing";
      state.SkipWithError(error.c_str());
    }
  }
}

}  // namespace

// The HUD over the fight, five taps a second: the frame every player sees most. The fight
// itself still allocates (each shot, damage number and coin burst is a new object), so
// this one counts its allocations without failing on them.
static void BM_UiFrameHud(benchmark::State& state) { Run(state, 720, 1280, Shown::Fight); }
BENCHMARK(BM_UiFrameHud)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The HUD remaking its temperature, money and hit-point texts every frame: no allocation.
static void BM_UiFrameHudMovingCounters(benchmark::State& state) { Run(state, 720, 1280, Shown::MovingCounters); }
BENCHMARK(BM_UiFrameHudMovingCounters)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The upgrade table open on a phone: part of the 28 cells in view, the rest clipped.
static void BM_UiFrameUpgradeTableOpen(benchmark::State& state) { Run(state, 720, 1280, Shown::Table); }
BENCHMARK(BM_UiFrameUpgradeTableOpen)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same on a tablet's shape, where more of the cells are in view.
static void BM_UiFrameUpgradeTableOpenTablet(benchmark::State& state) { Run(state, 1536, 2048, Shown::Table); }
BENCHMARK(BM_UiFrameUpgradeTableOpenTablet)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
