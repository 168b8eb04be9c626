// A change of language in the middle of a game, played by the script driver on the real
// scene: every text the game made from its table before the change (a level button, a
// catalogue's names, an open question, a hint, a one-stat panel, the running boosters)
// is made again in the new language, and a table shows its prices from its first frame.
// Each script plays what the monkey found and shrank, with the fault it reported beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunOverheat.h"

namespace {

std::string Repeat(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

TEST(LanguageChangeScript, EveryTextTheGameMadeFollowsTheLanguage) {
  const struct {
    const char* what;
    const char* language;
    std::string script;
  } cases[] = {
      // "Lvl 2" stayed on the next-level button of a Russian game.
      {"the level buttons", "en",
       Repeat("tap Cannon\nwait 0.3\n", 40) + "set-setting language ru\ncheck players-language\n"},
      // "Small money pack" stayed in the crystal shop.
      {"the shop's names", "en", "tap ButtonShop\nwait 0.1\nset-setting language ru\ncheck players-language\n"},
      // "Max temperature perk" stayed in the perk shop, and in its question window with the
      // title "Purchase".
      {"a perk's question", "en",
       "tap ButtonShopAds\nwait 0.1\ntap PerkItem1\nset-setting language ru\ncheck players-language\n"},
      {"a shop item's question", "en",
       "tap ButtonShop\nwait 0.1\ntap ShopItem1\nset-setting language ru\n"
       "check players-language about CanvasFront/ModalWindow/Window/MessageText|Buy\ncheck players-language\n"},
      // "Money booster: 0ч 59м 59с" in the booster overview of a Russian game.
      {"the running boosters", "en",
       "tap ButtonShop\nwait 0.1\ndrag Scroll 0 -900\ntap ShopItem12\ntap BtnYes\nkey back\ntap ButtonLaboratory\n"
       "set-setting language ru\ncheck players-language\n"},
      // The first hint in Russian in an English game.
      {"the tutorial's hint", "ru", "set-setting language en\ncheck players-language\n"},
      // "Damage" named the one-stat panel of a Russian game.
      {"the one-stat panel", "en",
       "tap ButtonUpgrade\nwait 0.5\ntap CellStat\nset-setting language ru\ncheck players-language\n"},
      // The upgrade table's first frame showed coins beside empty prices.
      {"the upgrade table's first frame", "en", "tap ButtonUpgrade\ncheck players-language\n"},
      // A perk's tier, "Больше AdsCoin за рекламу I", is a numeral Russian writes in Roman
      // too: the check takes it, where it once called it an English word.
      {"the perks' tiers", "ru", "tap ButtonShopAds\nwait 0.1\ndrag Scroll 0 -616\ncheck players-language\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir scratch;
    // Crystals and AdsCoin to spend, so the shops' presses open their questions.
    for (const char* key : {"Emerald", "AdsCoin"}) {
      const RunResult set = RunOverheat(scratch, {"prefs", "--data-dir", scratch.File("data"), "set", "--int", key, "5000"});
      ASSERT_EQ(set.exitCode, 0) << set.err;
    }
    {
      std::ofstream out(scratch.File("language.script"));
      out << c.script;
    }
    const RunResult r = RunOverheat(scratch, {"play", "--headless", "--data-dir", scratch.File("data"), "--lang",
                                              c.language, "--script", scratch.File("language.script")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

}  // namespace
