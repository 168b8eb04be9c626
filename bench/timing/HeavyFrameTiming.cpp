// The heavy combat frame timed with the standard clock alone, so the very same program
// runs natively and as WebAssembly under node and the two can be compared. Prints one
// line: `heavy-frame us=<mean microseconds a frame> frames=<N> projectiles=<P>`.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "combat/ProjectileScript.h"
#include "support/HeavyCombatSession.h"

int main(int argc, char** argv) {
  // Seconds of frames to time after the warm-up; the default is long enough to be steady.
  double seconds = 3;
  if (argc > 1) {
    char* end = nullptr;
    seconds = std::strtod(argv[1], &end);
    if (!end || *end || !(seconds > 0) || seconds > 600) {
      std::fprintf(stderr, "usage: %s [SECONDS]  (timing length, 0 < SECONDS <= 600)\n", argv[0]);
      return 2;
    }
  }
  MemoryPrefs prefs;
  HeavySave(prefs);
  BenchSession s(prefs);
  FillTheAir(s);
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 120; ++i) s.Frame(10);  // warm caches and the allocator
  long frames = 0;
  const auto start = Clock::now();
  auto now = start;
  while (std::chrono::duration<double>(now - start).count() < seconds) {
    for (int i = 0; i < 60; ++i) s.Frame(10);
    frames += 60;
    now = Clock::now();
  }
  const double us = std::chrono::duration<double, std::micro>(now - start).count() / static_cast<double>(frames);
  std::printf("heavy-frame us=%.2f frames=%ld projectiles=%zu\n", us, frames,
              s.engine.scene().FindObjectsOfType<ProjectileScript>().size());
  return 0;
}
