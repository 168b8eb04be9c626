// What the monkey found where the HUD, the panels and the windows meet, kept as the
// script driver's lines on the real game: the counters and the enemy panel readable on
// every shape, contrast, language and text size; a purchase's sparkle drawn with the
// panel it was bought in; the rating window, reached by play, an overlay the back key
// closes. Each script's checks broke before its mend.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunOverheat.h"

namespace {

RunResult PlayScript(ScratchDir& scratch, const std::string& script, const std::string& language) {
  {
    std::ofstream out(scratch.File("play.script"));
    out << script;
  }
  return RunOverheat(scratch, {"play", "--headless", "--data-dir", scratch.File("data"), "--seed", "1", "--lang",
                               language, "--now", "2026-01-05T10:00:00", "--script", scratch.File("play.script")});
}

// The five shapes of the layout test and the notches the monkey tried on the squat ones,
// each watched for a few seconds while the clouds pass behind the counters.
std::string EveryShapeChecked() {
  const char* const shapes[][2] = {{"720x1280", "0,0,0,0"},  {"480x1200", "0,0,0,0"},    {"1080x2340", "120,70,0,0"},
                                   {"1536x2048", "0,0,0,0"}, {"1536x2048", "80,70,0,0"}, {"1200x900", "0,0,0,0"},
                                   {"1200x900", "120,0,0,0"}};
  std::string script;
  for (const char* size : {"100", "150"})
    for (const auto& shape : shapes) {
      script +=
          std::string("set-setting text-size ") + size + "\nresize " + shape[0] + "\nsafe-area " + shape[1] + "\n";
      for (int i = 0; i < 2; ++i) script += "wait 1.2\ncheck labels-readable\n";
    }
  return script;
}

TEST(MonkeyFindings, TheCountersAndTheEnemyPanelReadWellOnEveryShapeContrastLanguageAndTextSize) {
  // A cloud behind the money on a tablet under a notch, where the enemy also rose so far
  // that its hit-point bar covered the level text.
  const std::string tablet =
      "wait 1\ntap Cannon\nwait 0.5\nset-money 64200\nresize 1536x2048\nsafe-area 80,70,0,0\nwait 0.6\n"
      "check labels-readable\n";
  for (const char* language : {"en", "ru"})
    for (const char* contrast : {"off", "on"}) {
      SCOPED_TRACE(std::string(language) + ", high contrast " + contrast);
      ScratchDir scratch;
      const RunResult r = PlayScript(
          scratch, std::string("set-setting contrast ") + contrast + "\n" + tablet + EveryShapeChecked(), language);
      EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

TEST(MonkeyFindings, APurchaseSparklesInsideTheShopItWasBoughtIn) {
  ScratchDir scratch;
  // Crystals bought at the counter (their sparkle stays under the crystal shop), then a
  // money pack bought with them in the shop, whose sparkle flies over the pack's row.
  const RunResult r = PlayScript(scratch,
                                 "wait 0.5\ntap ButtonSpecial\nwait 0.5\ntap ButtonEmeraldTier5\nwait 0.15\n"
                                 "check nothing-over-panels\nwait 1\nkey back\nwait 0.3\ntap ButtonShop\nwait 0.5\n"
                                 "tap ShopItem1\nwait 0.3\ntap BtnYes\nwait 0.15\ncheck nothing-over-panels\ndump\n",
                                 "en");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"path\":\"CanvasFront/UIShop/Sparkle\""), std::string::npos) << "the shop holds its sparkle";
  EXPECT_EQ(r.out.find("\"path\":\"CanvasFront/Sparkle\""), std::string::npos) << "no sparkle of its own on top";
}

TEST(MonkeyFindings, TheRatingWindowReachedByPlayCoversTheLevelButtonsUntilTheBackKeyClosesIt) {
  ScratchDir scratch;
  const std::string data = scratch.File("data");
  // A player whose best is level 6, with a cannon strong enough to take it in a few shots.
  ASSERT_EQ(RunOverheat(scratch, {"prefs", "--data-dir", data, "set", "--int", "Lvl", "6"}).exitCode, 0);
  ASSERT_EQ(RunOverheat(scratch, {"prefs", "--data-dir", data, "set", "--int", "Урон", "60"}).exitCode, 0);
  std::string script = "wait 0.5\n";
  for (int i = 0; i < 5; ++i) script += "tap ButtonNext\nwait 0.3\n";
  for (int i = 0; i < 30; ++i) script += "tap Cannon\nwait 0.2\n";
  // Level 7 reached: the rating window is up, its dimmed screen over the level buttons.
  script +=
      "wait 1\ndump\ncheck controls-honest\nkey back\nwait 0.5\ncheck panels-close controls-honest\n"
      "tap ButtonPrev\nwait 0.5\ndump\n";
  const RunResult r = PlayScript(scratch, script, "en");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::size_t closed = r.out.rfind("{\"name\":\"CanvasBackground\"");
  ASSERT_NE(closed, std::string::npos);
  EXPECT_NE(r.out.substr(0, closed).find("\"path\":\"CanvasFront/UIRating\""), std::string::npos)
      << "the rating window opened at level 7";
  EXPECT_EQ(r.out.find("\"path\":\"CanvasFront/UIRating\"", closed), std::string::npos) << "the back key closed it";
  EXPECT_NE(r.out.find("Level 5\\nBest: 7", closed), std::string::npos) << "the level button took the press after";
}

}  // namespace
