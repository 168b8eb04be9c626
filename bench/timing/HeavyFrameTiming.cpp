// The heavy combat frame timed with the standard clock alone, so the very same program
// runs natively and as WebAssembly under node and the two can be compared. Both play the
// same frames from the same seed, so the projectile count at the end must agree too.
// Prints one line: `heavy-frame us=<mean microseconds a frame> frames=<N> projectiles=<P>`.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "combat/ProjectileScript.h"
#include "platform/Scene.h"
#include "support/HeavyCombatSession.h"

int main(int argc, char** argv) {
  // Frames to time after the warm-up; the default takes a few seconds and is steady.
  long frames = 30000;
  if (argc > 1) {
    char* end = nullptr;
    frames = std::strtol(argv[1], &end, 10);
    if (!end || *end || frames < 60 || frames > 10000000) {
      std::fprintf(stderr, "usage: %s [FRAMES]  (frames to time, 60 to 10000000)\n", argv[0]);
      return 2;
    }
  }
  MemoryPrefs prefs;
  HeavySave(prefs);
  BenchSession s(prefs);
  FillTheAir(s);
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 120; ++i) s.Frame(10);  // warm caches and the allocator
  const auto start = Clock::now();
  for (long i = 0; i < frames; ++i) s.Frame(10);
  const double us =
      std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(frames);
  std::printf("heavy-frame us=%.2f frames=%ld projectiles=%zu\n", us, frames,
              s.engine.scene().FindObjectsOfType<ProjectileScript>().size());
  return 0;
}
