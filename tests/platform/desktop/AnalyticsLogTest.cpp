// The analytics log: one JSON line per SDK call with the local time, flushed as written,
// and in a running game exactly the calls each operation makes, in their order.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "monetisation/ProductCatalogue.h"
#include "core/PlayerController.h"
#include "monetisation/StandInGame.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "support/ScratchDir.h"
#include "support/SmallDisk.h"

namespace {

// A function, not a constant: the calendar's own constants may not be set up yet while
// this file's are initialised.
double Noon() { return DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0}); }

// Reads the file anew on each call, so it shows what has reached the file and not what a log still
// holds back. An unfinished last line counts as an entry too, since getline also returns text that
// has no newline after it.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> out;
  std::istringstream in(ReadBytes(file));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(AnalyticsLog, WritesEachKindOfCallAsOneJsonObject) {
  // One-digit fields and 89 milliseconds make the padding visible: the time must come out as
  // 05:06:07.089.
  const double at = DateTime::ToMillis({2026, 3, 4, 5, 6, 7, 89});
  const struct {
    // The third field of a call says whether the fourth, its value, counts: with false the line
    // has no "value" key, although a 0 stands there. The value 0.1f must be written as 0.1,
    // without the extra digits a float shows once widened to a double.
    SdkCall call;
    const char* sdk;
    const char* line;
  } cases[] = {
      {{"design", "Levels:5:Started", true, 100.5f, {}},
       "gameAnalytics",
       R"({"time":"2026-03-04T05:06:07.089","sdk":"gameAnalytics","kind":"design","name":"Levels:5:Started","value":100.5})"},
      {{"design", "GameLaunched", false, 0, {}},
       "gameAnalytics",
       R"({"time":"2026-03-04T05:06:07.089","sdk":"gameAnalytics","kind":"design","name":"GameLaunched"})"},
      {{"design", "FirstUpgrades:Damage", true, 0.1f, {}},
       "gameAnalytics",
       R"({"time":"2026-03-04T05:06:07.089","sdk":"gameAnalytics","kind":"design","name":"FirstUpgrades:Damage","value":0.1})"},
      {{"progression", "Level 5", false, 0, {{"status", std::string("Start")}}},
       "gameAnalytics",
       R"({"time":"2026-03-04T05:06:07.089","sdk":"gameAnalytics","kind":"progression","name":"Level 5","params":{"status":"Start"}})"},
      {{"event", "NewLvl", false, 0, {{"Lvl", std::int32_t{3}}}},
       "appMetrics",
       R"({"time":"2026-03-04T05:06:07.089","sdk":"appMetrics","kind":"event","name":"NewLvl","params":{"Lvl":3}})"},
      {{"revenue", "noads", true, 3.99, {{"currency", std::string("USD")}}},
       "appMetrics",
       R"({"time":"2026-03-04T05:06:07.089","sdk":"appMetrics","kind":"revenue","name":"noads","value":3.99,"params":{"currency":"USD"}})"},
      {{"event", "Rate \"5\"\n", false, 0, {{"Оценка", 2.5f}}},
       "appMetrics",
       R"({"time":"2026-03-04T05:06:07.089","sdk":"appMetrics","kind":"event","name":"Rate \"5\"\n","params":{"Оценка":2.5}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnalyticsLog::Line(at, c.sdk, c.call), c.line);
    // Reading the line back shows that the escaped quotes and newline in the last name, and its
    // non-ASCII parameter key, still make an object the game's own parser accepts.
    EXPECT_TRUE(json::Parse(AnalyticsLog::Line(at, c.sdk, c.call)).has_value());
  }
  // A log that knows the game's version writes it after the time.
  EXPECT_EQ(AnalyticsLog::Line(at, "appMetrics", {"event", "NewLvl", false, 0, {}}, "0.1.0+2744f29"),
            R"({"time":"2026-03-04T05:06:07.089","version":"0.1.0+2744f29","sdk":"appMetrics","kind":"event","name":"NewLvl"})");
}

TEST(AnalyticsLog, LinesWaitForAFlushAndTheLastOwnerOfTheFileWritesTheRest) {
  ScratchDir dir;
  const std::string file = dir.File("analytics.jsonl");
  WriteBytes(file, "{\"earlier\":true}\n");
  ManualClock clock(Noon());
  {
    // Stands outside the inner block so that it is destroyed after the log. What it was given in
    // between is written when it goes, which is why the third line is looked for only after this
    // block. The clock stands further out still: the last line carries 12:00:01.500, a time read
    // after the log was gone.
    CallRecord record;
    {
      AnalyticsLog log(file, clock);
      ASSERT_TRUE(log.ok()) << log.error();
      log.Attach(record, "appMetrics");
      record.Add({"event", "ShowInterstitial", false, 0, {}});
      // Just the earlier line is there: adding a call queues its line, and opening the log kept
      // what the file held.
      EXPECT_EQ(Lines(file).size(), 1u);
      EXPECT_GT(log.waitingBytes(), 0u);
      log.Flush();
      EXPECT_EQ(log.waitingBytes(), 0u);
      ASSERT_EQ(Lines(file).size(), 2u);
      EXPECT_EQ(Lines(file)[1],
                R"({"time":"2026-12-23T12:00:00.000","sdk":"appMetrics","kind":"event","name":"ShowInterstitial"})");
    }
    // The record outlives the log and still writes through it, when it goes.
    clock.AdvanceMillis(1500);
    record.Add({"event", "PressGift", false, 0, {}});
    // With the log gone an added call still waits, so the count stays at two until the record is
    // destroyed.
    EXPECT_EQ(Lines(file).size(), 2u);
  }
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"earlier\":true}");
  EXPECT_EQ(lines[2], R"({"time":"2026-12-23T12:00:01.500","sdk":"appMetrics","kind":"event","name":"PressGift"})");
}

// A game frame ends: its lines wait unless it saved, or they make a batch of their own.
TEST(AnalyticsLog, AFrameWritesItsLinesOnlyWhenItSavedOrTheyMakeABatch) {
  ScratchDir dir;
  const std::string file = dir.File("analytics.jsonl");
  ManualClock clock(Noon());
  CallRecord record;
  AnalyticsLog log(file, clock);
  log.Attach(record, "appMetrics");
  for (int frame = 0; frame < 179; ++frame) {
    record.Add({"event", "Kill", false, 0, {}});
    log.FrameEnded(false);
  }
  // Each line is 83 bytes with its newline, so 179 of them make 14,857 bytes. That has to stay
  // below kBatchBytes for the file to be empty here; a larger event or a smaller batch would break
  // this step.
  EXPECT_EQ(ReadBytes(file), "");
  log.FrameEnded(true);
  EXPECT_EQ(Lines(file).size(), 179u);
  EXPECT_EQ(log.waitingBytes(), 0u);
  // A stream of long lines without a save is written once it reaches a batch.
  std::size_t before = ReadBytes(file).size();
  int writes = 0;
  for (int frame = 0; frame < 600; ++frame) {
    record.Add({"event", std::string(1000, 'k'), false, 0, {}});
    log.FrameEnded(false);
    const std::size_t now = ReadBytes(file).size();
    // A frame adds one line and can write at most once, so a changed file size counts as one
    // write.
    if (now != before) ++writes;
    before = now;
    EXPECT_LT(log.waitingBytes(), AnalyticsLog::kBatchBytes);
  }
  // 600 * 1000 counts the names alone. The other 79 bytes of each line, batches that run past
  // their limit and the rest still waiting at the end shift the number, hence one write of leeway
  // on either side. The casts keep the sum signed, so the minus 1 cannot wrap around.
  EXPECT_GE(writes, 600 * 1000 / static_cast<int>(AnalyticsLog::kBatchBytes) - 1);
  EXPECT_LE(writes, 600 * 1000 / static_cast<int>(AnalyticsLog::kBatchBytes) + 1);
  for (const auto& l : Lines(file)) EXPECT_TRUE(json::Parse(l)) << l.substr(0, 80);
}

// Whatever follows the last newline is torn. With no newline at all the file becomes empty, and
// the tail of 10,000 characters makes sure the search for that newline reaches far enough back.
TEST(AnalyticsLog, ATornLastLineIsCutWhenTheLogOpensAndWholeOnesStay) {
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"a torn line after whole ones", "{\"a\":1}\n{\"b\":2}\n{\"time\":\"2026-12", "{\"a\":1}\n{\"b\":2}\n"},
      {"nothing but a torn line", "{\"time", ""},
      {"whole lines only", "{\"a\":1}\n", "{\"a\":1}\n"},
      {"a long torn line", "{\"a\":1}\n" + std::string(10000, 'x'), "{\"a\":1}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string file = dir.File("analytics.jsonl");
    WriteBytes(file, c.before);
    ManualClock clock(Noon());
    AnalyticsLog log(file, clock);
    ASSERT_TRUE(log.ok());
    // Compared before any call is added, so the cut must have been made by opening the log.
    EXPECT_EQ(ReadBytes(file), c.after);
    // A repair is reported exactly when the content changed: a whole file must leave repaired()
    // empty.
    EXPECT_EQ(log.repaired().empty(), c.before == c.after) << log.repaired();
    CallRecord record;
    log.Attach(record, "appMetrics");
    record.Add({"event", "Next", false, 0, {}});
    log.Flush();
    // Skips the part that was kept, so the new line must start right after it and not be glued to
    // a torn one.
    EXPECT_EQ(ReadBytes(file).substr(c.after.size()),
              R"({"time":"2026-12-23T12:00:00.000","sdk":"appMetrics","kind":"event","name":"Next"})"
              "\n");
  }
}

TEST(AnalyticsLog, RotatesIntoOneOlderFileSoTheLogStaysBounded) {
  ScratchDir dir;
  const std::string file = dir.File("analytics.jsonl");
  ManualClock clock(Noon());
  CallRecord record;
  // The last argument is the size a file may reach. A line with a two-digit number takes 85 bytes,
  // so 11 of them fit (935 bytes) and a twelfth would not (1020).
  AnalyticsLog log(file, clock, "", 1000);
  log.Attach(record, "appMetrics");
  // Written in batches of a few lines: the files still part between the same lines.
  for (int i = 0; i < 100; ++i) {
    record.Add({"event", "Kill" + std::to_string(i), false, 0, {}});
    // Flushes after 6, 13 and so on up to 97, which leaves 98 and 99 for the flush below. Batches
    // of seven do not fit evenly into files of eleven lines, so a rotation also has to fall inside
    // a batch.
    if (i % 7 == 6) log.Flush();
  }
  log.Flush();
  const std::string older = dir.File("analytics.1.jsonl");
  EXPECT_EQ(AnalyticsLog::RotatedName(file), older);
  EXPECT_LE(ReadBytes(file).size(), 1000u);
  EXPECT_LE(ReadBytes(older).size(), 1000u);
  // Every line whole, the newest last, and the two files continue each other.
  const std::vector<std::string> a = Lines(older), b = Lines(file);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  for (const auto& l : a) EXPECT_TRUE(json::Parse(l)) << l;
  for (const auto& l : b) EXPECT_TRUE(json::Parse(l)) << l;
  EXPECT_NE(b.back().find("\"Kill99\""), std::string::npos);
  // Taking off "Kill" leaves the number. The newer file must begin one after the older one ends,
  // so no line is lost or written twice where they part.
  const std::string lastOld = json::Parse(a.back())->Find("name")->AsString();
  const std::string firstNew = json::Parse(b.front())->Find("name")->AsString();
  EXPECT_EQ(std::stoi(firstNew.substr(4)), std::stoi(lastOld.substr(4)) + 1);
}

TEST(AnalyticsLog, ALineTheDiskCannotTakeIsDroppedWholeAndTheNextOneLandsWhenThereIsRoom) {
  ScratchDir scratch;
  SmallDisk disk(scratch, 64);
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (" << disk.why() << ")";
  const std::string file = disk.File("analytics.jsonl");
  ManualClock clock(Noon());
  CallRecord record;
  AnalyticsLog log(file, clock);
  log.Attach(record, "appMetrics");
  record.Add({"event", "Before", false, 0, {}});
  log.Flush();
  disk.Fill();
  for (int i = 0; i < 50; ++i) {
    record.Add({"event", "While full " + std::string(200, 'x'), false, 0, {}});
    if (i % 10 == 9) log.Flush();
  }
  // The exact number is left open, as some lines may still find room. What matters is that a flush
  // keeps nothing for another try: a line is either written or dropped.
  EXPECT_GT(log.dropped(), 0);
  EXPECT_EQ(log.waitingBytes(), 0u);
  disk.Unfill();
  record.Add({"event", "After", false, 0, {}});
  log.Flush();
  const std::vector<std::string> lines = Lines(file);
  // A line written halfway when the space ran out would fail to parse here, or would spoil the one
  // appended after it.
  for (const auto& l : lines) EXPECT_TRUE(json::Parse(l)) << l;
  EXPECT_NE(lines.front().find("Before"), std::string::npos);
  EXPECT_NE(lines.back().find("After"), std::string::npos);
  // Looks at the raw bytes because Lines() gives the same result with or without the final
  // newline.
  EXPECT_EQ(ReadBytes(file).back(), '\n');
}

TEST(AnalyticsLog, SaysWhyAFileCannotBeOpened) {
  ScratchDir dir;
  ManualClock clock;
  CallRecord record;
  AnalyticsLog log(dir.File("missing/analytics.jsonl"), clock);
  // A failed open does not throw: ok() and error() tell of it, and the log still takes Attach and
  // added calls.
  EXPECT_FALSE(log.ok());
  EXPECT_NE(log.error().find("missing/analytics.jsonl"), std::string::npos);
  log.Attach(record, "appMetrics");
  record.Add({"event", "x", false, 0, {}});  // nothing to write to, and no harm
}

// "sdk kind name" of each line appended while `operation` ran.
struct Logged {
  // Time, value and parameters are left out, so a difference in those does not fail the
  // comparison.
  std::string sdk, kind, name;
  bool operator==(const Logged&) const = default;
};
// Lets a failed comparison print readable calls. The test library finds it by the argument's
// namespace, so it must stay in the same one as Logged.
std::ostream& operator<<(std::ostream& os, const Logged& l) { return os << l.sdk << ' ' << l.kind << ' ' << l.name; }

TEST(AnalyticsLog, HoldsExactlyTheCallsEachGameOperationMakesInOrder) {
  struct Case {
    const char* what;
    std::function<void(StandInGame&, PurchaseStandIn&)> operation;
    std::vector<Logged> expected;
    bool countdownRunOut = false;  // the interstitial countdown waited out before
  };
  const Case cases[] = {
      {"a due interstitial after a kill at level 4, watched",
       [](StandInGame& g, PurchaseStandIn&) {
         g.player().ProcessEnemyDeath(g.game.enemy());
         g.game.Frames(301);
       },
       {{"gameAnalytics", "design", "Levels:4:Completed"},
        {"gameAnalytics", "progression", "Level 4"},
        {"appMetrics", "event", "ShowInterstitial"},
        {"gameAnalytics", "design", "Interstitials:True:10"},
        {"gameAnalytics", "design", "Interstitials:True:10"}},
       true},
      {"a crystal pack bought",
       [](StandInGame& g, PurchaseStandIn& store) {
         store.Purchase("emerald_tier2");
         g.game.Frames(1);
       },
       {{"gameAnalytics", "design", "IAPPurchase:1"},
        {"gameAnalytics", "design", "IAPPurchased:emerald_tier2"},
        {"appMetrics", "event", "BuyCrystall"}}},
      {"a crystal video watched",
       [](StandInGame& g, PurchaseStandIn&) {
         g.player().CountEmeraldAds = 5;
         g.player().PressShowAds();
         g.game.Frames(301);
       },
       {{"appMetrics", "event", "PressCrystallShow"}, {"gameAnalytics", "design", "Rewarded:Emerald:Triggered:10"}}},
      {"the first upgrade of the damage",
       [](StandInGame& g, PurchaseStandIn&) {
         g.player().Money = 1e6f;
         g.player().Damage->Upgrade();
       },
       {{"gameAnalytics", "design", "FirstUpgrades:Damage"}, {"gameAnalytics", "design", "FirstUpgrades:Damage:1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string file = dir.File("analytics.jsonl");
    ManualClock clock(Noon());
    MemoryPrefs prefs;
    AnalyticsLog log(file, clock);
    StandInGame g(clock, prefs);
    // Both records feed one file, so the order of calls between the two SDKs is checked as well as
    // the order within each.
    log.Attach(g.engine().gameAnalytics().record, "gameAnalytics");
    log.Attach(g.engine().appMetrics().record, "appMetrics");
    PurchaseStandIn store(g.engine(), "", GameProductCatalogue());
    g.Connect(store);
    g.game.Frames(1);
    if (c.countdownRunOut) g.game.WaitOutInterstitialCountdown();
    // The two levels differ so that the expected names show whose level is reported:
    // "Levels:4:Completed" carries the enemy's, "Interstitials:True:10" and
    // "Rewarded:Emerald:Triggered:10" the player's.
    g.player().Lvl = 10;
    g.game.enemy().Lvl = 4;
    g.game.enemy().Restart(4);
    // Must come before the count below. Setup lines still waiting would otherwise reach the file
    // with the operation's own and be taken for them.
    log.Flush();
    const std::size_t before = Lines(file).size();

    c.operation(g, store);
    log.Flush();
    std::vector<Logged> logged;
    const std::vector<std::string> lines = Lines(file);
    for (std::size_t i = before; i < lines.size(); ++i) {
      const auto value = json::Parse(lines[i]);
      // Stops the test here on a bad line, since the parsed value is dereferenced right after.
      ASSERT_TRUE(value.has_value()) << lines[i];
      logged.push_back(
          {value->Find("sdk")->AsString(), value->Find("kind")->AsString(), value->Find("name")->AsString()});
    }
    // Compares whole lists, so a missing, an extra or a misplaced call each fails the case.
    EXPECT_EQ(logged, c.expected);
  }
}

}  // namespace
