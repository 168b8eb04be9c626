// Runs the engine core, the balance formulas and the number formatter under node, to
// prove the portable code builds and gives the same answers under WebAssembly as on the
// desktop. Prints "N passed, N failed" and exits non-zero on any failure.
#include <cstdio>
#include <string>

#include "core/HelperStringConverter.h"
#include "formulas/Formulas.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"

namespace {
// Check prints each result and adds it to one of these two counters, which main turns into the
// summary and exit code. Main first steps an engine holding a Counter component, then compares
// random draws, formula results and formatted numbers with fixed expectations.
int passed = 0, failed = 0;

// A failure is only counted, so later checks still run.
void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  (ok ? passed : failed) += 1;
}

class Counter : public Behaviour<Counter> {
 public:
  int updates = 0;
  int delayed = 0;
  // Ten frames of 1/60 s total about 0.167 s, enough to pass this 0.1 s delay once.
  void Start() override { Invoke("later", 0.1f, [this] { ++delayed; }); }
  void Update() override { ++updates; }
};
}  // namespace

int main() {
  using FormulasSpace::Formulas;
  ManualClock clock;
  MemoryPrefs prefs;
  Engine engine(clock, prefs, 7);
  auto& counter = engine.scene().CreateObject("counter").AddComponent<Counter>();
  engine.scene().Load();
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
  Check(counter.updates == 10, "ten frames run ten updates");
  Check(counter.delayed == 1, "a delayed call runs in game time");

  Random a(3), b(3);
  Check(a.Range(0, 100) == b.Range(0, 100), "the seeded random source repeats");

  // Equality is exact, with no tolerance; even 1164153.25 is representable as a float, where
  // neighbouring values lie 0.125 apart.
  Check(Formulas::StCost(24) == 156000.0f, "StCost(24) = 156000");
  Check(Formulas::StCost(33) == 1164153.25f, "StCost(33) = 1164153.25");
  Check(Formulas::FuncMaxBank(1) == 3000.0f, "FuncMaxBank(1) = 3000");
  Check(Formulas::FuncOppDefense(27) == 627.0f, "FuncOppDefense(27) = 627");
  Check(Formulas::FuncMaxTemp(8) == 157.0f, "FuncMaxTemp(8) = 157");
  Check(Formulas::FuncOppDefense(200) > Formulas::FuncOppDefense(105), "armour keeps growing past level 105");

  // The rows pin rounding at suffix edges: 999999 rounds up to 1000K instead of moving to the next
  // suffix, and 12345 keeps three digits as 12.3K.
  const struct {
    float value;
    const char* text;
  } formats[] = {{0, "0"}, {999.99f, "999.99"}, {12345, "12.3K"}, {1e12f, "1000B"}, {-1500, "-1.50K"},
                 {999999, "1000K"}, {3e33f, "3.00ag"}};
  for (const auto& f : formats) {
    const std::string got = HelperStringConverter::GetStringFromFloat(f.value);
    Check(got == f.text, std::string("format ") + f.text + " (got " + got + ")");
  }

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
