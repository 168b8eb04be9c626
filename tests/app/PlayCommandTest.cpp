// `overheat play --headless` run as a process with the SDK stand-ins: adverts in the
// summary and in analytics.jsonl, the no-ads owner, the remote configuration and the
// application key from the command line or settings.json, and bad usage exiting 2.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/desktop/SqlitePrefs.h"
#include "support/RunOverheat.h"
#include "support/SmallDisk.h"

namespace {

// Whether the store of `dataDir` holds `key`, read as a tool beside a running game reads it.
bool HasStored(const std::string& dataDir, const std::string& key) {
  std::string message;
  auto store = SqlitePrefs::OpenReadOnly(dataDir + "/prefs.sqlite", &message);
  return store && store->HasKey(key);
}

// Plays headless games, and in two tests windowed ones, as separate processes and checks the
// traces they leave: the summary on stdout, warnings on stderr, analytics.jsonl, overheat.log and
// the stored save. Play starts a run on the fixture's current dataDir; Count reads its summary,
// Analytics and Names read the log, and Stored opens the save again. Runs on the same folder build
// on each other, because the log and the save carry over. Tests that need independent cases point
// dataDir at a fresh folder before each run.
class PlayCommand : public testing::Test {
 protected:
  // The start time is fixed, so times in the logs are predictable and a second run starts at the
  // same instant as the first.
  RunResult Play(std::vector<std::string> args) {
    args.insert(args.begin(), {"play", "--headless", "--data-dir", dataDir, "--now", "2026-12-23T12:00:00"});
    return RunOverheat(scratch, args);
  }
  // The summary's number after "name=".
  static int Count(const RunResult& r, const std::string& name) {
    std::smatch m;
    // The first alternative takes the last field, which ends the line, and the second takes a
    // field followed by a space. In " interstitials=2 rewards=0\n", rewards matches the first and
    // gives 0, interstitials the second and gives 2.
    const std::regex pattern(" " + name + "=([0-9]+)\n?$|" + " " + name + "=([0-9]+) ");
    // A count cannot be negative, so -1 marks a missing field.
    if (!std::regex_search(r.out, m, pattern)) return -1;
    return std::stoi(m[1].matched ? m[1].str() : m[2].str());
  }
  std::vector<json::Value> Analytics() const {
    std::vector<json::Value> out;
    std::istringstream in(ReadBytes(dataDir + "/analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
      auto v = json::Parse(line);
      // A line that is not a JSON object fails the test without stopping it. A half-written line
      // is caught here for every test that reads the log.
      EXPECT_TRUE(v && v->IsObject()) << line;
      if (v) out.push_back(*v);
    }
    return out;
  }
  static std::string Name(const json::Value& v) { return v.Find("name") ? v.Find("name")->AsString() : ""; }
  // Keeps the order of the log and covers all runs made on the folder so far.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const json::Value& v : Analytics()) out.push_back(Name(v));
    return out;
  }
  // Opens the file anew on each call, so it sees what the last process saved. A store that cannot
  // be opened gives the same empty result as a missing key. The returned value keeps its type, so
  // comparing it with an int32 also checks that an integer was stored.
  std::optional<Prefs::Value> Stored(const std::string& key) {
    std::string message;
    auto store = SqlitePrefs::Open(dataDir + "/prefs.sqlite", &message);
    if (!store) return std::nullopt;
    return store->Get(key);
  }

  ScratchDir scratch;
  std::string dataDir = scratch.File("data");
};

// A played save with something of every kind: currencies, the no-ads purchase, levels,
// stat levels, shop counts and the instant of the last frame.
void WriteRichSave(const std::string& dataDir) {
  std::string message;
  auto store = SqlitePrefs::Open(dataDir + "/prefs.sqlite", &message);
  ASSERT_TRUE(store) << message;
  store->SetInt("SaveFormat", 2);
  store->SetFloat("Money", 892);
  store->SetFloat("BankMoney", 100);
  store->SetInt("Emerald", 500);
  store->SetInt("AdsCoin", 40);
  store->SetInt("NoAds", 1);
  store->SetInt("Lvl", 30);
  store->SetInt("Inv.FastCold", 7);
  store->SetInt("Урон", 10);
  store->SetInt("Точность", 5);
  store->SetInt("Multi shot", 1);
  store->SetString("LastUpdate", std::to_string(DateTime::ToMillis({2026, 12, 23, 11, 0, 0, 0})));
  ASSERT_TRUE(store->Save());
}

// What a game ended at `dataDir` kept of the rich save: the keys whose value went down
// (progress lost), and whether every key is exactly as it was (the game wrote nothing).
struct Kept {
  std::vector<std::string> lost;
  bool untouched = false;
};
Kept Compare(const std::vector<Prefs::Entry>& before, const std::string& dataDir) {
  Kept kept;
  std::string message;
  auto store = SqlitePrefs::OpenReadOnly(dataDir + "/prefs.sqlite", &message);
  if (!store) {
    kept.lost.push_back("the store: " + message);
    return kept;
  }
  kept.untouched = true;
  for (const Prefs::Entry& e : before) {
    const std::optional<Prefs::Value> now = store->Get(e.key);
    if (!now || *now != e.value) kept.untouched = false;
    auto number = [](const std::optional<Prefs::Value>& v) -> double {
      if (!v) return -1;
      if (const auto* i = std::get_if<std::int32_t>(&*v)) return *i;
      if (const auto* f = std::get_if<float>(&*v)) return *f;
      return std::strtod(std::get<std::string>(*v).c_str(), nullptr);
    };
    if (number(now) < number(e.value)) kept.lost.push_back(e.key);
  }
  return kept;
}

// Compares whole names: "ShowInterstitial" does not count "InterstitialNotReady".
std::size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

TEST_F(PlayCommand, FiveMinutesWithAdvertsShowInterstitialsInTheSummaryAndTheAnalyticsLog) {
  const RunResult r = Play({"--seconds", "300", "--ads", "always"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(IsOneLine(r.out)) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("^level=[0-9]+ enemy=[0-9]+ money=\\S+ income=\\S+ bank=\\S+ "
                                                  "crystals=[0-9]+ adscoin=[0-9]+ temperature=\\S+ "
                                                  "interstitials=[0-9]+ rewards=[0-9]+ blocked=[0-9]+\n$")))
      << r.out;
  const int shown = Count(r, "interstitials");
  EXPECT_GE(shown, 1);
  EXPECT_EQ(Count(r, "rewards"), 0);

  // Every line names the build that made it, as `overheat --version` does.
  const RunResult version = RunOverheat(scratch, {"--version"});
  ASSERT_EQ(version.exitCode, 0) << version.err;
  const std::vector<json::Value> lines = Analytics();
  ASSERT_FALSE(lines.empty());
  for (const json::Value& v : lines) {
    for (const char* field : {"time", "version", "sdk", "kind", "name"}) ASSERT_NE(v.Find(field), nullptr) << field;
    EXPECT_EQ("overheat " + v.Find("version")->AsString() + "\n", version.out);
    EXPECT_TRUE(std::regex_match(v.Find("time")->AsString(), std::regex("2026-12-23T12:0[0-9]:[0-5][0-9]\\.[0-9]{3}")));
    const std::string sdk = v.Find("sdk")->AsString();
    EXPECT_TRUE(sdk == "gameAnalytics" || sdk == "appMetrics" || sdk == "appBackend" || sdk == "socialNetwork" ||
                sdk == "attribution" || sdk == "installAttribution")
        << sdk;
  }
  // Each interstitial: "ShowInterstitial", then the shown and closed design events.
  std::size_t found = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Name(lines[i]) != "ShowInterstitial") continue;
    ++found;
    EXPECT_EQ(lines[i].Find("sdk")->AsString(), "appMetrics");
    std::vector<std::string> after;
    for (std::size_t j = i + 1; j < lines.size() && after.size() < 2; ++j)
      if (Name(lines[j]).rfind("Interstitials:", 0) == 0) after.push_back(Name(lines[j]));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(std::regex_match(after[0], std::regex("Interstitials:True:[0-9]+")));
    EXPECT_EQ(after[1], after[0]);
  }
  EXPECT_EQ(found, static_cast<std::size_t>(shown));
}

TEST_F(PlayCommand, AdvertsThatNeverFillShowNoneAndAreReportedNotReady) {
  const RunResult r = Play({"--seconds", "200", "--ads", "never"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Count(r, "interstitials"), 0);
  const std::vector<std::string> names = Names();
  // The attempts have to be in the log; a game that never tried to show an advert would also
  // report zero interstitials.
  EXPECT_GE(CountOf(names, "InterstitialNotReady"), 1u);
  EXPECT_EQ(CountOf(names, "ShowInterstitial"), 0u);
}

TEST_F(PlayCommand, ANoAdsOwnerIsRestoredOnceSeesNoInterstitialsAndKeepsItAcrossRuns) {
  const RunResult r = Play({"--seconds", "200", "--no-ads-owned"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Count(r, "interstitials"), 0);
  // Ownership lives in this file as well as in the save, which is what the second run relies on.
  EXPECT_EQ(ReadBytes(dataDir + "/purchases.json"), "{\"owned\":[\"noads\"]}\n");
  EXPECT_EQ(Stored("NoAds"), Prefs::Value(std::int32_t{1}));
  EXPECT_EQ(Stored("IAPCounter"), Prefs::Value(std::int32_t{1}));
  EXPECT_EQ(CountOf(Names(), "IAPPurchased:noads"), 1u);

  // No `--no-ads-owned` this time, so the ownership has to come from what the first run left in
  // the folder.
  const RunResult again = Play({"--seconds", "10"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // The log holds both runs, so a count still at 1 means that the second run added no purchase.
  EXPECT_EQ(CountOf(Names(), "IAPPurchased:noads"), 1u) << "restored, not bought again";
  EXPECT_EQ(Stored("IAPCounter"), Prefs::Value(std::int32_t{1}));
}

TEST_F(PlayCommand, APlayerWhoTakesCrystalVideosIsPaidForEach) {
  for (const bool noAds : {false, true}) {
    SCOPED_TRACE(noAds ? "no-ads owner" : "videos");
    // Each pass needs its own save, as the first one uses up the videos set below.
    ScratchDir fresh;
    dataDir = fresh.File("data");
    std::filesystem::create_directories(dataDir);
    {
      // The inner block closes the store before the game process opens the same file.
      std::string message;
      auto store = SqlitePrefs::Open(dataDir + "/prefs.sqlite", &message);
      ASSERT_TRUE(store) << message;
      // Three videos are on offer: the run must bring three rewards and leave the counter at 0.
      store->SetInt("CountEmeraldAds", 3);
      ASSERT_TRUE(store->Save());
    }
    std::vector<std::string> args = {"--seconds", "60", "--watch-rewarded"};
    if (noAds) args.push_back("--no-ads-owned");
    const RunResult r = Play(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r, "rewards"), 3);
    // A lower bound: three rewards of ten crystals reach 30.
    EXPECT_GE(Count(r, "crystals"), 30);
    EXPECT_EQ(Stored("CountEmeraldAds"), Prefs::Value(std::int32_t{0}));
    // The owner of no-ads gets the reward without a video, which is logged under a different name.
    EXPECT_EQ(CountOf(Names(), noAds ? "PressCrystallFreeShow" : "PressCrystallShow"), 3u);
  }
}

TEST_F(PlayCommand, CohortsAreDrawnFromTheRemoteConfigurationOncePerInstall) {
  const std::string config = scratch.File("remote.json");
  // TMoneyScale is a bare number where the others are strings; both forms have to be accepted, or
  // the count below would be 3 instead of 4.
  WriteBytes(config, R"({"TInter": "1", "TRewardCD": "1", "TMoneyScale": 1, "TAdCoinShow": "1"})");
  const RunResult r = Play({"--seconds", "5", "--remote-config", config});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(CountOf(Names(), "ABTestInitialization"), 4u);
  EXPECT_EQ(Stored("isTestInitialized"), Prefs::Value(std::int32_t{1}));
  // Kept for comparison after the second run, as the draw itself may come out either way.
  const auto cohort = Stored("ABTest_TMoneyScale_CurrentCohort");
  ASSERT_TRUE(cohort.has_value());

  // remote-config.json in the data folder is read when no file is named.
  WriteBytes(dataDir + "/remote-config.json", R"({"TMoneyScale": "0"})");
  const RunResult again = Play({"--seconds", "5"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // The total over both runs is still the 4 of the first, although the second one found a
  // configuration too.
  EXPECT_EQ(CountOf(Names(), "ABTestInitialization"), 4u) << "never drawn again";
  EXPECT_EQ(Stored("ABTest_TMoneyScale_CurrentCohort"), cohort);
}

TEST_F(PlayCommand, AMalformedRemoteConfigurationIsReportedAndDrawsNothing) {
  std::filesystem::create_directories(dataDir);
  // The text breaks off after a comma, so it is not valid JSON, although its first pair looks
  // usable.
  WriteBytes(dataDir + "/remote-config.json", "{\"TInter\": \"1\",");
  const RunResult r = Play({"--seconds", "5"});
  // A bad configuration costs the cohorts, not the game.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("remote-config.json is not a remote configuration"), std::string::npos) << r.err;
  EXPECT_TRUE(IsOneLine(r.err)) << r.err;
  EXPECT_EQ(CountOf(Names(), "ABTestInitialization"), 0u);
  EXPECT_FALSE(Stored("isTestInitialized").has_value()) << "the install waits for a good configuration";
}

TEST_F(PlayCommand, AMalformedApplicationKeyIsRefusedAndAdvertsStayUnavailable) {
  // A key must be 8 lowercase hexadecimal characters: "7E1FA02C" has the length but also capitals,
  // and "12345" is too short. The third case has a bad key in the file and a good one on the
  // command line, and passes because the file's key is not used.
  const struct {
    const char* what;
    const char* settings;  // settings.json, or null
    std::vector<std::string> args;
    bool refused;
  } cases[] = {
      {"on the command line", nullptr, {"--ad-app-key", "7E1FA02C"}, true},
      {"in settings.json", R"({"adAppKey": "12345"})", {}, true},
      {"the command line wins over settings.json", R"({"adAppKey": "12345"})", {"--ad-app-key", "0123abcd"}, false},
      {"a good key in settings.json", R"({"adAppKey": "0123abcd"})", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir fresh;
    dataDir = fresh.File("data");
    std::filesystem::create_directories(dataDir);
    if (c.settings) WriteBytes(dataDir + "/settings.json", c.settings);
    // 200 seconds are long enough for an interstitial to fall due, so zero in the refused cases
    // comes from the key.
    std::vector<std::string> args = {"--seconds", "200"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = Play(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (c.refused) {
      EXPECT_TRUE(IsOneLine(r.err)) << r.err;
      EXPECT_NE(r.err.find("refused the application key"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("8 lowercase hexadecimal characters; adverts stay unavailable"), std::string::npos);
      EXPECT_EQ(Count(r, "interstitials"), 0);
    } else {
      EXPECT_EQ(r.err, "");
      // With a good key adverts appear without any `--ads` option, which is the counterpart that
      // gives the zero above its meaning.
      EXPECT_GE(Count(r, "interstitials"), 1);
    }
  }
}

TEST_F(PlayCommand, BadOptionsAndUnreadableNamedFilesExitTwoWithOneLine) {
  std::filesystem::create_directories(scratch.File("folder"));
  // Files named on the command line are held to a stricter rule than those found in the data
  // folder: if one cannot be read, the run is refused. /dev/zero would deliver bytes without end,
  // so it has to be turned away by its kind before it is read.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--ads", "sometimes"}, "--ads \"sometimes\" is not a setting"},
      {{"--ads", "fill=1.5"}, "--ads fill must be a number from 0 to 1"},
      {{"--ads", "fill=0.5,rate=2"}, "unknown setting \"rate\""},
      {{"--remote-config", "no-such-file.json"}, "cannot read the remote configuration"},
      {{"--remote-config-delay", "-1"}, "--remote-config-delay must be from 0 to 3600 seconds"},
      {{"--remote-config", scratch.File("folder")}, "folder: it is a folder"},
      {{"--remote-config", "/dev/zero"}, "/dev/zero: it is not a regular file"},
      {{"--script", scratch.File("folder")}, "cannot read the script"},
      {{"--script", "/dev/zero"}, "/dev/zero: it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = {"--seconds", "1"};
    // Added after the defaults from Play, so each case differs from a valid run by its own options
    // alone.
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = Play(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A file the game reads in its data folder that is a folder, a device, a pipe or far too
// large: one line naming it and what is wrong, the default, and the game plays on.
TEST_F(PlayCommand, DataFilesThatCannotBeReadAreReportedAndTheGamePlaysOn) {
  const struct {
    const char* file;
    const char* kind;  // "folder", "zero" (a link to /dev/zero), "pipe", "large"
    const char* says;
  } cases[] = {
      {"remote-config.json", "folder", "remote-config.json: it is a folder; the game runs without remote values"},
      {"settings.json", "folder", "settings.json: it is a folder; its settings are ignored"},
      {"purchases.json", "folder", "purchases.json: it is a folder; nothing is owned"},
      {"settings.json", "zero", "settings.json: it is not a regular file"},
      {"remote-config.json", "pipe", "remote-config.json: it is not a regular file"},
      {"purchases.json", "large", "purchases.json: it is larger than 1024 KiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kind);
    ScratchDir fresh;
    dataDir = fresh.File("data");
    std::filesystem::create_directories(dataDir);
    const std::string path = dataDir + "/" + c.file;
    if (std::string(c.kind) == "folder") std::filesystem::create_directory(path);
    if (std::string(c.kind) == "zero") std::filesystem::create_symlink("/dev/zero", path);
    if (std::string(c.kind) == "pipe") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (std::string(c.kind) == "large") WriteBytes(path, std::string(2u << 20, ' '));
    const RunResult r = Play({"--seconds", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("level="), std::string::npos) << "the summary";
  }
}

TEST_F(PlayCommand, AMissingTextTableIsToldOnceToAPlayerWhoAskedForEnglish) {
  // The folder is named but not created, so the table cannot be found there.
  const std::vector<std::string> env = {"OVERHEAT_ASSETS=" + scratch.File("no-assets")};
  // Calls RunOverheat directly because Play has no way to pass environment variables.
  const auto play = [&](const char* lang) {
    return RunOverheat(scratch, {"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--lang", lang}, env);
  };
  const RunResult english = play("en");
  EXPECT_EQ(english.exitCode, 0) << english.err;
  EXPECT_TRUE(IsOneLine(english.err)) << english.err;
  EXPECT_NE(english.err.find("the text table Tovam_translate is not in " + scratch.File("no-assets") +
                             " (OVERHEAT_ASSETS); every text shows in Russian"),
            std::string::npos)
      << english.err;
  EXPECT_EQ(play("ru").err, "") << "Russian is what the texts are written in";
}

// A save with every value at an extreme plays on, and nothing it shows or stores is NaN,
// infinite or negative: each key of a played save set to the lowest or the highest of
// its type (strings, the instants, to +-1e308), a few through `prefs set` as support
// would, then a headless run.
TEST_F(PlayCommand, ASaveWithEveryValueAtAnExtremePlaysWithFiniteCurrencies) {
  ASSERT_EQ(Play({"--seconds", "5"}).exitCode, 0);
  for (const bool highest : {false, true}) {
    SCOPED_TRACE(highest ? "highest" : "lowest");
    {
      std::string message;
      auto store = SqlitePrefs::Open(dataDir + "/prefs.sqlite", &message);
      ASSERT_TRUE(store) << message;
      for (const Prefs::Entry& e : store->List()) {
        if (e.key.starts_with("Kit.")) continue;  // the kit's own timer texts
        // The save's format: a newer one is refused untouched rather than played.
        if (e.key == "SaveFormat") continue;
        if (e.type() == Prefs::Type::Int) store->SetInt(e.key, highest ? INT32_MAX : INT32_MIN);
        if (e.type() == Prefs::Type::Float)
          store->SetFloat(e.key, highest ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max());
        if (e.type() == Prefs::Type::String) store->SetString(e.key, highest ? "1e308" : "-1e308");
      }
      ASSERT_TRUE(store->Save());
    }
    for (const std::vector<std::string>& set :
         {std::vector<std::string>{"Income", highest ? "-1e30" : "-inf", "--float"},
          {"Money", highest ? "3.40282347e38" : "-nan", "--float"}, {"Lvl", highest ? "2147483647" : "-2147483648", "--int"}}) {
      std::vector<std::string> args = {"prefs", "--data-dir", dataDir, "set"};
      args.insert(args.end(), set.begin(), set.end());
      ASSERT_EQ(RunOverheat(scratch, args).exitCode, 0);
    }
    const RunResult r = Play({"--seconds", "20"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"money", "income", "bank", "crystals", "adscoin", "temperature"}) {
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.out, m, std::regex(std::string(" ") + name + "=([^ \n]+)"))) << r.out;
      const std::string value = m[1];
      EXPECT_EQ(value.find_first_of("naif"), std::string::npos) << name << "=" << value;  // nan, inf
      if (std::string(name) != "temperature") {
        EXPECT_NE(value[0], '-') << name << "=" << value;
      }
    }
    for (const char* key : {"Money", "BankMoney", "Income"}) {
      const auto stored = Stored(key);
      ASSERT_TRUE(stored && std::holds_alternative<float>(*stored)) << key;
      EXPECT_TRUE(std::isfinite(std::get<float>(*stored)) && std::get<float>(*stored) >= 0) << key;
    }
  }
}

// A headless game on a small disk that fills up while it plays: it plays on, and says it
// could not be saved instead of printing numbers the store does not hold; the store keeps
// its last save whole and the analytics log only whole lines.
TEST_F(PlayCommand, ADiskThatFillsUpMidGameExitsThreeAndLeavesTheLastSaveWhole) {
  // Declared before any run, because the data folder has to lie on this disk for the game to meet
  // its limit.
  SmallDisk disk(scratch, 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (" << disk.why() << ")";
  dataDir = disk.File("data");
  // Runs while there is still room, which gives the store a complete save to fall back on.
  const RunResult first = Play({"--seconds", "30"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  disk.Fill(48 * 1024);
  const RunResult full = Play({"--seconds", "300"});
  // 3 is the code for a game that ran but could not be saved, apart from the 2 of bad usage.
  EXPECT_EQ(full.exitCode, 3) << full.out << full.err;
  // The line has to begin with this text; a summary here would show progress that is lost.
  EXPECT_EQ(full.out.rfind("not saved: ", 0), 0u) << full.out;
  EXPECT_EQ(full.out.find("level="), std::string::npos) << full.out;
  EXPECT_NE(full.err.find("the game could not be saved (database or disk is full)"), std::string::npos) << full.err;

  // Room is made before the store is opened again, since SQLite may need to write in order to
  // recover from an interrupted save.
  disk.Unfill();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
  ASSERT_TRUE(Stored("Lvl"));
  // Analytics fails on a line cut short by the full disk, so reading the log is already most of
  // this check.
  for (const json::Value& line : Analytics()) EXPECT_TRUE(line.Find("name") || line.Find("sdk"));
  // The save must also be good enough to play on from, not just intact as a database.
  const RunResult after = Play({"--seconds", "1"});
  EXPECT_EQ(after.exitCode, 0) << after.err;
}

// A disk already full when the game starts: the save is read and played as it stands,
// stderr says once why it cannot be written (never that it cannot be read), the run says
// it was not saved and exits 3, and with room again the next run saves as usual.
TEST_F(PlayCommand, ADiskFullAtStartPlaysTheSaveAndExitsThreeSayingItWasNotSaved) {
  SmallDisk disk(scratch, 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (" << disk.why() << ")";
  dataDir = disk.File("data");
  WriteRichSave(dataDir);
  disk.Fill();
  const RunResult full = Play({"--seconds", "10"});
  EXPECT_EQ(full.exitCode, 3) << full.out << full.err;
  EXPECT_EQ(full.out, "not saved: database or disk is full\n");
  EXPECT_EQ(full.err.find("cannot read"), std::string::npos) << full.err;
  EXPECT_NE(full.err.find("prefs.sqlite cannot be written: database or disk is full; the game plays on"),
            std::string::npos)
      << full.err;
  disk.Unfill();
  const RunResult after = Play({"--seconds", "1"});
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_NE(after.out.find("level=30 "), std::string::npos) << after.out;
}

// The desktop game in its window (SDL's offscreen driver, the real clock) killed with
// SIGKILL: what it loses is the play since its last autosave, at most one interval.
TEST_F(PlayCommand, AWindowGameKilledWithSigkillLosesAtMostOneAutosaveInterval) {
  OverheatProcess game = StartOverheat(
      scratch, {"play", "--data-dir", dataDir, "--size", "200x356"},
      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"}, "window");
  auto lastUpdate = [&]() -> double {
    std::string message;
    auto store = SqlitePrefs::OpenReadOnly(dataDir + "/prefs.sqlite", &message);
    return store ? std::strtod(store->GetString("LastUpdate").c_str(), nullptr) : 0;
  };
  ASSERT_TRUE(WaitFor([&] { return lastUpdate() > 0; })) << ReadBytes(game.errFile);
  // Somewhere between two autosaves, whichever the scheduler makes it.
  std::this_thread::sleep_for(std::chrono::milliseconds(4200));
  const double killedAt = SystemClock().NowMillis();
  kill(game.pid, SIGKILL);
  EXPECT_EQ(FinishOverheat(game).exitCode, -1);
  const double lost = killedAt - lastUpdate();
  std::printf("progress lost to SIGKILL: %.0f ms of play\n", lost);
  RecordProperty("lost_ms", static_cast<int>(lost));
  EXPECT_GE(lost, 0);
  EXPECT_LE(lost, 3000 + 400) << "one autosave interval and a frame";
}

// A game ended at any moment of its start, on every desktop front end, keeps the whole
// save: before it has read the save it writes nothing at all, after that it writes the
// save it read. Headless runs end after 0, 1, 2, 6 and 200 frames (the first autosave);
// the window is closed by the terminate signal at moments through its first second and a
// half, before SDL is up (the signal kills it), during the start and after the first frames.
TEST_F(PlayCommand, AGameEndedAtAnyMomentOfItsStartLosesNoProgress) {
  const std::string master = scratch.File("master");
  WriteRichSave(master);
  std::vector<Prefs::Entry> before;
  {
    std::string message;
    auto store = SqlitePrefs::OpenReadOnly(master + "/prefs.sqlite", &message);
    ASSERT_TRUE(store) << message;
    before = store->List();
  }
  auto fresh = [&](const std::string& name) {
    const std::string dir = scratch.File(name);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(master + "/prefs.sqlite", dir + "/prefs.sqlite");
    return dir;
  };

  int lostTotal = 0;
  for (const char* seconds : {"0", "0.001", "0.017", "0.034", "0.1", "3.5"}) {
    SCOPED_TRACE(std::string("headless --seconds ") + seconds);
    dataDir = fresh(std::string("headless-") + seconds);
    const RunResult r = Play({"--seconds", seconds});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("level=30 "), std::string::npos) << "the summary is the save's: " << r.out;
    const Kept kept = Compare(before, dataDir);
    EXPECT_TRUE(kept.lost.empty()) << testing::PrintToString(kept.lost);
    lostTotal += static_cast<int>(kept.lost.size());
  }

  int killed = 0, untouched = 0, saved = 0;
  int closes = 0;
  // Whether the signal reached a running window (SDL turns it into a close) or killed it.
  auto closeAt = [&](int ms) {
    SCOPED_TRACE("window closed after " + std::to_string(ms) + " ms");
    dataDir = fresh("window-" + std::to_string(++closes));
    OverheatProcess game = StartOverheat(
        scratch, {"play", "--data-dir", dataDir, "--size", "200x356", "--now", "2026-12-23T12:00:00"},
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"}, "window");
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(game.pid, SIGTERM);
    const RunResult r = FinishOverheat(game);
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == -1) << r.exitCode << r.err;
    const Kept kept = Compare(before, dataDir);
    EXPECT_TRUE(kept.lost.empty()) << testing::PrintToString(kept.lost);
    lostTotal += static_cast<int>(kept.lost.size());
    (r.exitCode == -1 ? killed : kept.untouched ? untouched : saved) += 1;
    return r.exitCode != -1;
  };
  // Where the window comes up depends on the machine: found coarsely, then closed every
  // 10 ms from just before it to well into the first frames.
  int up = -1;
  for (int ms = 0; ms <= 4000 && up < 0; ms += 100)
    if (closeAt(ms)) up = ms;
  ASSERT_GE(up, 0) << "the window never came up";
  for (int ms = std::max(0, up - 100); ms <= up + 100; ms += 10) closeAt(ms);
  std::printf("keys lost: %d; window: %d killed before SDL was up, %d closed before reading the save, %d after\n",
              lostTotal, killed, untouched, saved);
}

}  // namespace

// The game's log reaches overheat.log in the data folder, at the device's time: what
// support reads always, the trace lines (levels, panels, the text table's size) only with
// --verbose, which writes everything to stderr too; without it stderr stays quiet.
TEST_F(PlayCommand, TheGamesLogGoesToOverheatLogAndWithVerboseToStderr) {
  RunResult r = Play({"--seconds", "30"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string log = ReadBytes(dataDir + "/overheat.log");
  EXPECT_NE(log.find("2026-12-23T12:00:00 AdMediation: "), std::string::npos) << log.substr(0, 300);
  EXPECT_EQ(log.find("Lines = "), std::string::npos) << log.substr(0, 300);
  EXPECT_EQ(log.find(" InLvl"), std::string::npos) << "30 s of play reach level 2, a trace line";
  EXPECT_EQ(r.err.find("InLvl"), std::string::npos);

  std::filesystem::remove(dataDir + "/overheat.log");
  r = Play({"--seconds", "30", "--verbose"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find(" Lines = "), std::string::npos) << r.err.substr(0, 300);
  log = ReadBytes(dataDir + "/overheat.log");
  EXPECT_NE(log.find(" Lines = "), std::string::npos) << log.substr(0, 300);
}

// The window plays on the real clock, from the time --now names: the save it leaves when
// it is closed (SDL turns the terminate signal into a close) carries that time.
TEST_F(PlayCommand, TheWindowStartsItsClockAtNow) {
  OverheatProcess game =
      StartOverheat(scratch, {"play", "--data-dir", dataDir, "--now", "2031-05-05T10:00:00", "--size", "360x640"},
                    {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"}, "window");
  // Playing in its window once the first autosave is in the store: the signal then closes it.
  ASSERT_TRUE(WaitFor([&] { return HasStored(dataDir, "LastUpdate"); })) << ReadBytes(game.errFile);
  kill(game.pid, SIGTERM);
  const RunResult closed = FinishOverheat(game);
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  const RunResult saved = RunOverheat(scratch, {"prefs", "--data-dir", dataDir, "get", "LastUpdate"});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  const double start = DateTime::ToMillis({2031, 5, 5, 10, 0, 0, 0});
  const double last = std::stod(saved.out);
  EXPECT_GE(last, start);
  EXPECT_LT(last, start + 60000) << "a minute at most after the time asked for";
}

namespace {

float StoredPlayTime(const std::string& dataDir) {
  std::string message;
  auto store = SqlitePrefs::OpenReadOnly(dataDir + "/prefs.sqlite", &message);
  return store ? store->GetFloat("GameplayTime") : -1;
}

// The end of a run is the application quitting: the analytics facade counts the time
// played since its last save into the final one, so runs add up as on a phone.
TEST_F(PlayCommand, PlayTimeOfHeadlessRunsAddsUpInTheSave) {
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(Play({"--seconds", "30"}).exitCode, 0);
    EXPECT_NEAR(StoredPlayTime(dataDir), 30.0f * static_cast<float>(run), 0.1f);
  }
}

// A window closed by the player (SDL turns the terminate signal into a close) stores the
// time it was played, not only what an autosave happened to hold.
TEST_F(PlayCommand, AClosedWindowStoresItsPlayTime) {
  OverheatProcess game = StartOverheat(
      scratch, {"play", "--data-dir", dataDir, "--size", "200x356"},
      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"}, "window");
  // An autosave: three seconds played.
  ASSERT_TRUE(WaitFor([&] { return HasStored(dataDir, "LastUpdate"); })) << ReadBytes(game.errFile);
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  kill(game.pid, SIGTERM);
  ASSERT_EQ(FinishOverheat(game).exitCode, 0);
  EXPECT_GE(StoredPlayTime(dataDir), 4.5f);
}

}  // namespace

namespace {

// Back after two hours with an income: the "while you were away" window covers the cannon
// until its button is pressed. The run presses it, as a player would, and every tap after
// reaches the cannon: the bank is emptied into the money and the cannon warms up.
TEST_F(PlayCommand, AHeadlessRunCollectsTheAbsenceBeforeTappingAndCountsBlockedTaps) {
  ASSERT_EQ(Play({"--seconds", "10"}).exitCode, 0);
  for (const auto& [key, value] : {std::pair<const char*, const char*>{"Income", "10"}, {"Объем сейфа", "5"}}) {
    const RunResult set =
        RunOverheat(scratch, {"prefs", "--data-dir", dataDir, "set", key, value, std::string(key) == "Income" ? "--float" : "--int"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  const RunResult r = RunOverheat(
      scratch, {"play", "--headless", "--data-dir", dataDir, "--now", "2026-12-23T14:00:00", "--seconds", "60"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Count(r, "blocked"), 0) << r.out;
  const float money = std::get<float>(Stored("Money").value());
  const float bank = std::get<float>(Stored("BankMoney").value());
  EXPECT_GT(money, 10000) << "the bank's two hours were collected";
  EXPECT_LT(bank, 1000) << "and only the last minute's income is in it";
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(" temperature=(\\S+) "))) << r.out;
  EXPECT_GT(std::stof(m[1].str()), 30) << "the taps fired: " << r.out;
}

}  // namespace
