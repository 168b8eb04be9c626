// What the player is told about their save: a save that fails is told once, in their
// language, until one succeeds again; the game goes on and a later save takes it all,
// on a disk that really filled up; a restore from a backup is told with its time.
#include "platform/Clock.h"
#include "ui/UISaveNotices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop/SqlitePrefs.h"
#include "platform/ui/TextLabel.h"
#include "support/GameFixture.h"
#include "support/SmallDisk.h"
#include "support/UIRequestSpy.h"
#include "ui/GameUIScript.h"
#include "ui/UiGame.h"

namespace {

// Checks the save notices against two kinds of failure: a switch in the in-memory store that makes
// flushes fail, and a real SQLite file on a small disk filled to the brim. Autosaves run as game
// time advances, about one in three seconds, so the waits below decide how many saves are tried. A
// run of failures yields one notice, and a success in between allows the next. Values set
// meanwhile stay pending until a save goes through.
std::string Shown(UiGame& g, const std::string& name) {
  GameObject* o = g.scene().Find(name);
  auto* label = o ? o->GetComponent<TextLabel>() : nullptr;
  return label ? label->text : "";
}

TEST(UISaveNotices, AFailingSaveIsToldOnceUntilOneSucceedsAndTheGameGoesOn) {
  UiGame g({}, "en");
  g.prefs().failFlushes = true;
  g.Seconds(10);  // three autosaves fail
  // The window is counted under both names, with and without the clone suffix; a sum of 1 means
  // three failures gave one window.
  EXPECT_EQ(g.CountActive("ModalWindowOneButton(Clone)") + g.CountActive("ModalWindowOneButton"), 1);
  EXPECT_EQ(Shown(g, "MessageText"),
            "The game cannot be saved: the device is out of space. Free some space and the game will try again.");
  ASSERT_TRUE(g.Tap("BtnYes"));
  g.Seconds(0.5);
  EXPECT_FALSE(g.Element("MessageText"));
  // Changed while saving still fails, to be looked for in the store after recovery.
  g.player().Money = 500;
  g.Seconds(7);
  EXPECT_FALSE(g.Element("MessageText")) << "told once";
  // Turns the cannon's place in the world into screen coordinates, so that the tap lands on it.
  const Vector3 cannon = g.parts().camera->WorldToScreenPoint(g.engine().screen, g.cannon().transform().position());
  g.TapAt(cannon.x, cannon.y);
  EXPECT_GT(g.cannon().CurrentTemperature, 0) << "the game goes on: a tap fires";

  g.prefs().failFlushes = false;
  // Longer than one autosave interval, so at least one save is tried.
  g.Seconds(3.5);
  EXPECT_EQ(g.prefs().GetFloat("Money"), 500) << "the retried save took what was pending";
  g.prefs().failFlushes = true;
  g.Seconds(3.5);
  EXPECT_TRUE(g.Element("MessageText")) << "a new failure after a success is told anew";
}

TEST(UISaveNotices, ARestoreIsToldWithTheBackupsTimeInThePlayersLanguage) {
  for (const auto& [language, text] :
       {std::pair<std::string, std::string>{"en", "Your save was damaged and has been restored from 2026-12-20 08:30"},
        {"ru", "Ваше сохранение было повреждено и восстановлено из копии от 2026-12-20 08:30"}}) {
    UiGame g({}, language);
    g.parts().saveNotices->TellRestored("2026-12-20 08:30");
    g.Frames(2);
    EXPECT_EQ(Shown(g, "MessageText"), text);
    ASSERT_TRUE(g.Tap("BtnYes"));
    g.Seconds(1);
    EXPECT_FALSE(g.Element("MessageText"));
  }
}

TEST(UISaveNotices, OnADiskThatFillsUpTheStoreKeepsItsLastSaveAndTheNextOneAfterSpaceIsFreedTakesItAll) {
  ScratchDir scratch;
  SmallDisk disk(scratch, 1024);
  // Mounting may not be possible on this machine, in which case the test is skipped rather than
  // failed.
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (" << disk.why() << ")";
  std::string message;
  auto prefs = SqlitePrefs::Open(disk.File("prefs.sqlite"), &message);
  ASSERT_TRUE(prefs) << message;
  ManualClock clock(DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0}));
  GameSession game(clock, *prefs);
  UIRequestSpy requests(game.ui());
  game.Seconds(4);
  ASSERT_EQ(prefs->LastError(), "");
  game.player().Money = 100;
  game.Seconds(3);
  // Sets the baseline: 100 is known to be stored before the disk fills, so the later read can tell
  // the old save from a partial new one.
  ASSERT_EQ(prefs->GetFloat("Money"), 100);

  disk.Fill();
  game.player().Money = 200;
  game.Seconds(10);  // three autosaves on a full disk
  // SQLite's own message for this error is "database or disk is full".
  EXPECT_NE(prefs->LastError().find("full"), std::string::npos) << prefs->LastError();
  EXPECT_EQ(requests.Count("CreateModalWindowOneButton"), 1);
  {
    std::string m;
    // A second, read-only connection reads what the file holds, not what the running game has in
    // memory.
    auto reader = SqlitePrefs::OpenReadOnly(disk.File("prefs.sqlite"), &m);
    ASSERT_TRUE(reader) << m;
    EXPECT_EQ(reader->GetFloat("Money"), 100) << "the store holds its last save, whole";
  }

  disk.Unfill();
  // The 200 set on the full disk never reached the file; the next save writes the state as it is
  // now, 300.
  game.player().Money = 300;
  game.Seconds(3.5);
  EXPECT_EQ(prefs->LastError(), "");
  std::string m;
  auto reader = SqlitePrefs::OpenReadOnly(disk.File("prefs.sqlite"), &m);
  ASSERT_TRUE(reader) << m;
  EXPECT_EQ(reader->GetFloat("Money"), 300);
}

// A disk already full when the game starts: the store is read as it stands (also its
// write-ahead log, which holds the last saves after a crash), the game plays on it, the
// player hears once that it cannot be saved, and the first autosave after room is made
// stores it all.
TEST(UISaveNotices, OnADiskFullAtStartTheSaveIsReadTheGamePlaysAndSavesOnceThereIsRoom) {
  for (const bool crashed : {false, true}) {
    SCOPED_TRACE(crashed ? "the last save still in the write-ahead log" : "a store closed cleanly");
    ScratchDir scratch;
    SmallDisk disk(scratch, 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (" << disk.why() << ")";
    const std::string file = disk.File(crashed ? "copy.sqlite" : "prefs.sqlite");
    {
      std::string message;
      auto played = SqlitePrefs::Open(disk.File("prefs.sqlite"), &message);
      ASSERT_TRUE(played) << message;
      played->SetInt("Lvl", 30);
      played->SetFloat("Money", 892);
      ASSERT_TRUE(played->Save());
      // A process killed now leaves the file and its log as they are: copied, they are that.
      if (crashed) {
        std::filesystem::copy_file(disk.File("prefs.sqlite"), file);
        std::filesystem::copy_file(disk.File("prefs.sqlite-wal"), file + "-wal");
      }
    }
    disk.Fill();
    std::string message;
    auto prefs = SqlitePrefs::Open(file, &message);
    ASSERT_TRUE(prefs) << message;
    EXPECT_EQ(message, file + " cannot be written: database or disk is full; the game plays on and saves as soon "
                              "as there is room");
    EXPECT_EQ(prefs->GetInt("Lvl"), 30);

    {
      ManualClock clock(DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0}));
      GameSession game(clock, *prefs);
      UIRequestSpy requests(game.ui());
      game.Seconds(10);  // three autosaves
      EXPECT_EQ(game.player().Lvl, 30);
      EXPECT_EQ(prefs->LastError(), "database or disk is full");
      EXPECT_EQ(requests.Count("CreateModalWindowOneButton"), 1);

      disk.Unfill();
      game.player().Money = 300;
      game.Seconds(3.5);
      EXPECT_EQ(prefs->LastError(), "");
    }
    prefs.reset();
    std::string m;
    auto reader = SqlitePrefs::OpenReadOnly(file, &m);
    ASSERT_TRUE(reader) << m;
    EXPECT_EQ(reader->GetFloat("Money"), 300);
    EXPECT_EQ(reader->GetInt("Lvl"), 30);
  }
}

}  // namespace
