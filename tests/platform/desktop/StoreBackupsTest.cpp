// The desktop save's backups: each a whole store of its own, named by its time and kind,
// listed newest first, pruned by the retention rule except for damaged copies, and the
// newest good one found past any that cannot be read.
#include "platform/desktop/StoreBackups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/DateTime.h"
#include "platform/desktop/SqlitePrefs.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// The tests save values through one live store, copy it with Make at times picked by hand, then
// check what List, Find and NewestGood report. Times come from At, which fixes year and month, so
// ids and their order are known beforehand: At(23, 12, 0, 5) gives 20261223-120005. A backup holds
// only saved values, so each test calls Save before its first backup.
double At(int day, int hour, int minute = 0, int second = 0) {
  return DateTime::ToMillis(CivilTime{2026, 12, day, hour, minute, second, 0});
}

class Backups : public testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    prefs = SqlitePrefs::Open(dir.File("prefs.sqlite"), &message);
    ASSERT_TRUE(prefs) << message;
  }
  // Returns a value, so it can't use ASSERT_TRUE, which needs a void function. A failed backup is
  // recorded with its error and the test goes on with an empty Backup.
  StoreBackups::Backup Make(const std::string& kind, double at) {
    std::string error;
    auto b = backups.Make(*prefs, kind, at, &error);
    EXPECT_TRUE(b) << error;
    return b.value_or(StoreBackups::Backup{});
  }

  // Must stay first: members are built in this order, and both the store and the backup folder
  // take their paths from it. Destruction runs backwards, so the store closes before its directory
  // goes.
  ScratchDir dir;
  std::unique_ptr<SqlitePrefs> prefs;
  StoreBackups backups{dir.path() / "backups"};
};

TEST_F(Backups, ABackupIsAWholeStoreOfWhatWasLastSavedNotOfPendingChanges) {
  prefs->SetInt("Lvl", 12);
  prefs->SetFloat("Money", 1.5f);
  ASSERT_TRUE(prefs->Save());
  prefs->SetInt("Lvl", 13);  // not saved yet
  const StoreBackups::Backup b = Make("start", At(23, 12, 0, 5));
  EXPECT_EQ(b.id, "20261223-120005");
  EXPECT_EQ(b.kind, "start");
  EXPECT_EQ(b.millis, At(23, 12, 0, 5));
  EXPECT_EQ(b.file.filename(), "prefs-20261223-120005.start.sqlite");

  std::string message;
  auto copy = SqlitePrefs::OpenReadOnly(b.file.string(), &message);
  ASSERT_TRUE(copy) << message;
  EXPECT_EQ(copy->GetInt("Lvl"), 12);
  EXPECT_EQ(copy->GetFloat("Money"), 1.5f);
  EXPECT_FALSE(fs::exists(b.file.string() + "-wal")) << "a backup is one file";
  EXPECT_EQ(std::distance(fs::directory_iterator(backups.folder()), fs::directory_iterator()), 1)
      << "no partial file is left";
}

TEST_F(Backups, AreListedNewestFirstAndTwoInOneSecondBothStay) {
  prefs->SetInt("Lvl", 1);
  ASSERT_TRUE(prefs->Save());
  Make("start", At(23, 12));
  // Same second as the one before, so its id gains "-2" and it lists as the newer of the two.
  Make("import", At(23, 12));
  Make("play", At(23, 12, 10));
  std::vector<std::string> ids;
  for (const auto& b : backups.List()) ids.push_back(b.id + "." + b.kind);
  EXPECT_EQ(ids, (std::vector<std::string>{"20261223-121000.play", "20261223-120000-2.import", "20261223-120000.start"}));
  ASSERT_TRUE(backups.Find("20261223-120000-2"));
  EXPECT_FALSE(backups.Find("20261223-115959"));
}

TEST_F(Backups, OldOnesArePrunedButDamagedCopiesStay) {
  prefs->SetInt("Lvl", 1);
  ASSERT_TRUE(prefs->Save());
  Make("damaged", At(1, 9));
  for (int i = 0; i < 20; ++i) Make("play", At(23, 10, i));
  const auto list = backups.List();
  // Eight of the twenty "play" copies, minutes 19 down to 12, plus the damaged one, which is
  // oldest and still kept.
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list.front().id, "20261223-101900");
  EXPECT_EQ(list[7].id, "20261223-101200");
  EXPECT_EQ(list.back().kind, "damaged");
}

TEST_F(Backups, TheNewestGoodOneIsFoundPastOnesThatCannotBeRead) {
  prefs->SetInt("Lvl", 5);
  ASSERT_TRUE(prefs->Save());
  Make("play", At(23, 10));
  prefs->SetInt("Lvl", 6);
  ASSERT_TRUE(prefs->Save());
  const StoreBackups::Backup spoiled = Make("play", At(23, 11));
  // Newest of all, yet neither returned nor counted in skipped, which holds just the spoiled copy.
  Make("damaged", At(23, 12));
  WriteBytes(spoiled.file, "not a database at all, but long enough to be judged as one " + std::string(600, 'x'));

  StoreBackups::Backup found;
  std::vector<std::string> skipped;
  auto good = backups.NewestGood(&found, &skipped);
  ASSERT_TRUE(good);
  EXPECT_EQ(found.id, "20261223-100000");
  EXPECT_EQ(good->GetInt("Lvl"), 5);
  ASSERT_EQ(skipped.size(), 1u);
  // rfind with position 0 matches only at the start, so this checks the prefix; the reason follows
  // it.
  EXPECT_EQ(skipped[0].rfind("20261223-110000: ", 0), 0u) << skipped[0];
}

TEST_F(Backups, AFolderThatCannotBeCreatedIsReported) {
  // A plain file can't be a parent directory, so creating the folder fails whatever the user's
  // permissions.
  WriteBytes(dir.path() / "blocked", "a file where the folder should be");
  StoreBackups blocked(dir.path() / "blocked" / "backups");
  std::string error;
  EXPECT_FALSE(blocked.Make(*prefs, "start", At(23, 12), &error));
  EXPECT_NE(error.find("backup folder"), std::string::npos) << error;
}

}  // namespace
