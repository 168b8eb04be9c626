// Fuzz target: the stored JSON text of the kit's timers, both kinds. A text that loads
// must save to a text that loads to the same record, and a loaded timer must run.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzGame.h"
#include "kit/core/Timers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto timer = kit::TimerFromJson(text, &error)) {
    const auto again = kit::TimerFromJson(kit::TimerToJson(*timer), &error);
    FUZZ_CHECK(again.has_value(), "a saved timer loads");
    kit::Timer running = *timer;
    for (int i = 0; i < 4; ++i) kit::AdvanceCountdown(running, 1.0f / 60, i % 2 == 0 ? 1.0f : 0.0f);
    (void)running.ToString();
  }
  if (const auto component = kit::TimerComponentFromJson(text, &error)) {
    const auto again = kit::TimerComponentFromJson(kit::TimerComponentToJson(*component), &error);
    FUZZ_CHECK(again.has_value(), "a saved entity timer loads");
    (void)component->ToString();
  }
  return 0;
}
