// MonkeySaves: each kind of save made by the real game on a store of its own, so its keys
// are those the game writes.
#include "app/monkey/MonkeySaves.h"

#include <algorithm>
#include <limits>
#include <random>

#include "app/DataDirectory.h"
#include "app/GameWithStandIns.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/desktop/SqlitePrefs.h"
#include "shop/AdsCoinShop.h"
#include "shop/AdsCoinShopPerk.h"
#include "shop/Inventory.h"
#include "shop/InventoryItem.h"

// Picks one of four starting states from a seed and writes it by running the real game on a store
// opened in the given folder, setting values on its live objects and having the game save them.
// The seed chooses the kind and also feeds the random amounts. The order carries the result: load,
// run one frame, set the values, GameSave, then Save on the store itself.
const char* MonkeySaveName(MonkeySaveKind kind) {
  switch (kind) {
    case MonkeySaveKind::Fresh: return "fresh";
    case MonkeySaveKind::MidGame: return "mid-game";
    case MonkeySaveKind::LateGame: return "late game";
    case MonkeySaveKind::Extreme: return "extreme values";
  }
  return "";
}

// The remainder follows the enum's order: seed 6 gives 6 % 4 = 2, LateGame. A kind added to the
// enum is not chosen until the 4 grows too.
MonkeySaveKind MonkeySaveFor(std::uint64_t seed) { return static_cast<MonkeySaveKind>(seed % 4); }

bool WriteMonkeySave(MonkeySaveKind kind, std::uint64_t seed, double nowMillis, const std::string& dir,
                     std::string* error) {
  std::optional<DataDirectory::Store> store = DataDirectory::Open(dir, DataDirectory::Access::Play, "overheat monkey");
  if (!store) {
    *error = "cannot open the data folder " + dir;
    return false;
  }
  // The data folder is opened before this return, but no game is started and no values are set for
  // a fresh install.
  if (kind == MonkeySaveKind::Fresh) return true;
  ManualClock clock(nowMillis);
  GameWithStandInsSettings settings;
  settings.seed = seed;
  GameWithStandIns game(clock, *store->prefs, settings);
  game.Load();
  game.engine().Frame(0);
  PlayerController& pc = *game.parts().controller;
  std::mt19937_64 random(seed);
  // Both ends are included. The draws share one generator, so adding or moving one changes the
  // later amounts for the same seed.
  auto some = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  // Extreme counts as late too, so amounts without an extreme of their own, such as BankMoney,
  // take the late value.
  const bool late = kind != MonkeySaveKind::MidGame;
  pc.Lvl = kind == MonkeySaveKind::MidGame ? some(8, 25) : some(90, 160);
  pc.Money = kind == MonkeySaveKind::Extreme ? std::numeric_limits<float>::max() : late ? 4.2e15f : 61234.5f;
  pc.BankMoney = late ? 1e12f : 900;
  pc.IncomeMoney = late ? 5e9f : 12.5f;
  pc.Emerald = kind == MonkeySaveKind::Extreme ? std::numeric_limits<std::int32_t>::max() : late ? 25000 : 340;
  pc.AdsCoin = kind == MonkeySaveKind::Extreme ? std::numeric_limits<std::int32_t>::max() : late ? 900 : 15;
  for (OneStat* s : pc.AllStats) {
    // The stat's own maximum wins when lower: with a maximum of 50, a mid-game level is drawn from
    // 0 to 12 and a late one from 0 to 50.
    const int top = std::min(s->MaximumLvlUpgrade, kind == MonkeySaveKind::MidGame ? 12 : 400);
    s->SetLvl(kind == MonkeySaveKind::Extreme ? std::min(s->MaximumLvlUpgrade, 100000) : some(0, top));
  }
  if (late)
    for (AdsCoinShopPerk* perk : pc.AdsPerks->Items) perk->Count = some(1, 3);
  pc.Inv->FastCold->Count = late ? some(5, 99) : 1;
  pc.GameSave();
  store->prefs->Save();
  return true;
}
