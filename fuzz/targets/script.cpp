// Fuzz target: a script of the script driver (`overheat play --headless --script FILE`)
// played through the real scene's UI. Waits are served up to a budget of frames per
// script so that `wait 86400` is a long script, not a hung fuzzer.
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "app/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MemoryPrefs prefs;
  FuzzGame game(prefs);
  int budget = 600;
  ScriptDriver driver(game.engine(), game.player(), [&game, &budget](int count) {
    for (int i = 0; i < count && budget > 0; ++i, --budget) game.Play(1, 0);
  });
  std::istringstream script(text);
  std::ostringstream out, err;
  const int code = driver.Run(script, out, err);
  FUZZ_CHECK(code == 0 || code == 1 || code == 2, "a script ends with 0, 1 or 2");
  FUZZ_CHECK(code != 2 || !err.str().empty(), "a script that cannot run says why");
  return 0;
}
