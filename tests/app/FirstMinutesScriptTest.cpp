// A new player's first minutes played by the script driver, as a tester would, in both
// languages: the tap hint waits for the first tap however long the player looks around,
// and the first kill's reward says what it is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunOverheat.h"

namespace {

TEST(FirstMinutesScript, TheTapHintWaitsForTheFirstTapAndTheRewardSaysWhatItIs) {
  const struct {
    const char* language;
    const char* hint;
    const char* perKill;
  } cases[] = {{"en", "Tap the cannon to fire", "per kill"}, {"ru", "Нажмите на пушку для выстрела", "за победу"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ScratchDir scratch;
    {
      std::ofstream out(scratch.File("first.script"));
      out << "wait 12\n"
          << "expect TextTutorial " << c.hint << "\n"
          << "expect TextWorthCaption " << c.perKill << "\n"
          << "tap Cannon\n"
          << "wait 0.4\n"
          << "expect TextTutorial " << c.hint << "\n"
          << "wait 1\n"
          << "expect TextTutorial\n";
    }
    const RunResult r = RunOverheat(scratch, {"play", "--headless", "--data-dir", scratch.File("data"), "--lang",
                                              c.language, "--script", scratch.File("first.script")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

}  // namespace
