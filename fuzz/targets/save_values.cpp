// Fuzz target: a save whose every key holds whatever the input says (the type it should
// have or another, the ends of the type, NaN, infinities, texts that are no numbers) is
// loaded into the whole game, played for a second of taps and saved again. Whatever it
// held, the game shows and stores no NaN, no infinity, no negative currency, and no level
// beyond what play can reach.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzGame.h"
#include "FuzzInput.h"

namespace {

// Every key a save holds, with its type: those of a game played a few seconds.
const std::vector<std::pair<std::string, Prefs::Type>>& SaveKeys() {
  static const auto keys = [] {
    MemoryPrefs prefs;
    {
      FuzzGame game(prefs);
      game.Play(60 * 4);
      game.player().GameSave();
    }
    std::vector<std::pair<std::string, Prefs::Type>> out;
    for (const Prefs::Entry& e : prefs.List()) out.emplace_back(e.key, e.type());
    return out;
  }();
  return keys;
}

void Store(FuzzInput& in, MemoryPrefs& prefs, const std::string& key, Prefs::Type type) {
  static const char* const texts[] = {"1e308", "-1e308", "nan", "inf", "63791234567890,5", "", "12abc", "-0"};
  switch (in.Pick(5)) {
    case 0:
      return;  // missing
    case 1:
      if (type == Prefs::Type::Int) return prefs.SetInt(key, in.Int32());
      if (type == Prefs::Type::Float) return prefs.SetFloat(key, in.Float());
      return prefs.SetString(key, in.Bool() ? texts[in.Pick(std::size(texts))] : in.String(40));
    case 2:
      return prefs.SetInt(key, in.Int32());
    case 3:
      return prefs.SetFloat(key, in.Float());
    default:
      return prefs.SetString(key, in.String(64));
  }
}

void CheckPlayable(FuzzGame& game) {
  const PlayerController& pc = game.player();
  const auto money = [](float v) { return std::isfinite(v) && v >= 0; };
  FUZZ_CHECK(money(pc.Money), "money is finite and not negative");
  FUZZ_CHECK(money(pc.BankMoney), "the bank is finite and not negative");
  FUZZ_CHECK(money(pc.IncomeMoney), "income is finite and not negative");
  FUZZ_CHECK(pc.BankMoney <= std::max(pc.BankCapacity, 0.0f), "the bank holds no more than its capacity");
  FUZZ_CHECK(pc.Emerald >= 0 && pc.AdsCoin >= 0, "crystals and AdsCoin are not negative");
  FUZZ_CHECK(pc.Lvl >= 0 && pc.Lvl <= PlayerController::HighestReachableLvl(), "the level is reachable");
  for (const OneStat* s : pc.AllStats)
    FUZZ_CHECK(s->Lvl >= 0 && s->Lvl <= s->HighestReachableLvl() && std::isfinite(s->Value), "a stat within reach");
  if (const CannonScript* cannon = game.parts().cannon)
    FUZZ_CHECK(std::isfinite(cannon->CurrentTemperature) && std::isfinite(cannon->CurrentNitro),
               "the cannon's temperature and nitro are finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  MemoryPrefs prefs;
  for (const auto& [key, type] : SaveKeys()) Store(in, prefs, key, type);
  FuzzGame game(prefs);
  CheckPlayable(game);
  game.Play(60);
  CheckPlayable(game);
  game.player().GameSave();
  for (const char* key : {"Money", "BankMoney", "Income"}) {
    const float stored = prefs.GetFloat(key);
    FUZZ_CHECK(std::isfinite(stored) && stored >= 0, "the saved money is finite and not negative");
  }
  return 0;
}
