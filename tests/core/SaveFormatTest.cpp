// The save's format version: a late-game save in today's keys, stored as version 1 (as
// every save before the version key), loads through the migration with nothing lost; a
// save of a newer version is refused untouched; the game stamps every save it writes.
#include "core/SaveFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PlayerController.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "shop/AdsCoinShop.h"
#include "shop/AdsCoinShopPerk.h"
#include "shop/Inventory.h"
#include "support/GameFixture.h"

namespace {

// Runs SaveFormat::Prepare on in-memory stores and checks its outcome, its message and what it
// leaves behind. In the round trip one session writes a save, its entries go without the version
// key into a second store, Prepare migrates that store and another session loads it. The smaller
// cases build a store by hand and commit it first, so a change pending afterwards comes from
// Prepare.
const double kNoon = DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0});

TEST(SaveFormat, TodaysSaveStoredAsVersionOneLoadsThroughTheMigrationWithNothingLost) {
  ManualClock clock(kNoon);
  MemoryPrefs written;
  {
    GameSession game(clock, written);
    game.Frames(1);
    PlayerController& pc = game.player();
    // The half is exact in a float, so the value can be compared with EXPECT_EQ after the round
    // trip.
    pc.Money = 123456.5f;
    pc.Emerald = 77;
    pc.Lvl = 41;
    pc.Damage->SetLvl(30);
    pc.AdsPerks->Items[3]->Count = 1;
    pc.Inv->FastCold->Count = 9;
    pc.GameSave();
  }
  EXPECT_EQ(written.GetInt(SaveFormat::Key), SaveFormat::Current) << "every save carries its format";

  // The same keys with no version: what every save of the game looked like until now.
  MemoryPrefs old;
  std::vector<Prefs::Entry> entries = written.List();
  std::erase_if(entries, [](const Prefs::Entry& e) { return e.key == SaveFormat::Key; });
  old.ReplaceAll(entries);
  ASSERT_TRUE(old.Save());
  // Without the key the version must read as 1; otherwise Prepare would have nothing to migrate
  // and the checks below would prove little.
  ASSERT_EQ(SaveFormat::VersionOf(old), 1);

  std::string message;
  EXPECT_EQ(SaveFormat::Prepare(old, &message), SaveFormat::Outcome::Migrated);
  EXPECT_EQ(message, "the save was brought from format 1 to 2");
  EXPECT_EQ(SaveFormat::VersionOf(old), SaveFormat::Current);
  GameSession again(clock, old);
  again.Frames(1);
  PlayerController& pc = again.player();
  EXPECT_EQ(pc.Money, 123456.5f);
  EXPECT_EQ(pc.Emerald, 77);
  EXPECT_EQ(pc.Lvl, 41);
  EXPECT_EQ(pc.Damage->Lvl, 30);
  EXPECT_EQ(pc.AdsPerks->Items[3]->Count, 1);
  EXPECT_EQ(pc.Inv->FastCold->Count, 9);
  // Goes over the keys of the first save, so a lost or altered one fails, while a key found only
  // in `old` is not looked at.
  for (const Prefs::Entry& e : written.List()) EXPECT_EQ(old.Get(e.key), e.value) << e.key;
}

TEST(SaveFormat, ASaveOfANewerVersionIsRefusedAndLeftUntouched) {
  MemoryPrefs prefs;
  // Current is 2 here, so this stores 3, the number expected in the message below; raising Current
  // means changing the literal texts too.
  prefs.SetInt(SaveFormat::Key, SaveFormat::Current + 1);
  prefs.SetInt("Lvl", 5);
  ASSERT_TRUE(prefs.Save());
  std::string message;
  EXPECT_EQ(SaveFormat::Prepare(prefs, &message), SaveFormat::Outcome::TooNew);
  EXPECT_NE(message.find("newer version of the game (save format 3"), std::string::npos) << message;
  EXPECT_FALSE(prefs.HasPendingChanges());
  EXPECT_EQ(prefs.GetInt(SaveFormat::Key), SaveFormat::Current + 1);
}

TEST(SaveFormat, ACurrentSaveNeedsNothingAndAStrayVersionReadsAsTheOldest) {
  struct Case {
    const char* what;
    Prefs::Value stored;
    SaveFormat::Outcome outcome;
  };
  // The text "2" spells the current version but is not stored as an integer, so it is migrated
  // just as 0 is.
  const Case cases[] = {
      {"current", Prefs::Value{SaveFormat::Current}, SaveFormat::Outcome::UpToDate},
      {"zero", Prefs::Value{0}, SaveFormat::Outcome::Migrated},
      {"a text", Prefs::Value{std::string("2")}, SaveFormat::Outcome::Migrated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefs prefs;
    if (const auto* i = std::get_if<std::int32_t>(&c.stored))
      prefs.SetInt(SaveFormat::Key, *i);
    else
      prefs.SetString(SaveFormat::Key, std::get<std::string>(c.stored));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(SaveFormat::Prepare(prefs, nullptr), c.outcome);
    EXPECT_EQ(prefs.GetInt(SaveFormat::Key), SaveFormat::Current);
    // A migration leaves its new stamp uncommitted; an up-to-date save gains no pending change.
    EXPECT_EQ(prefs.HasPendingChanges(), c.outcome == SaveFormat::Outcome::Migrated);
  }
}

}  // namespace
