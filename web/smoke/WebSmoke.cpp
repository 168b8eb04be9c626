// Runs a few engine frames under node, to prove the portable code builds and behaves
// the same under WebAssembly as on the desktop.
#include <cstdio>

#include "platform/Engine.h"

namespace {
int failures = 0;
void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

class Counter : public Behaviour<Counter> {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
}  // namespace

int main() {
  ManualClock clock;
  MemoryPrefs prefs;
  Engine engine(clock, prefs, 7);
  auto& obj = engine.scene().CreateObject("counter");
  auto& counter = obj.AddComponent<Counter>();
  engine.scene().Load();
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
  Check(counter.updates == 10, "ten frames run ten updates");

  int passed = 1 - failures;
  std::printf("%d passed, %d failed\n", passed, failures);
  return failures == 0 ? 0 : 1;
}
