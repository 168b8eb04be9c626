// The save's key table: a save the game has played is one it keeps whole, however extreme
// the save it began from, so a code exported from it is always taken; a save holding what
// the load would change is refused naming the key; a save lacking a key every save
// writes, or holding a key or a text no save holds, is refused.
#include "core/SaveKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveFormat.h"
#include "platform/Clock.h"
#include "platform/SaveCode.h"
#include "support/GameFixture.h"

namespace {

// Checks which saves the key table accepts, using real sessions on in-memory stores. The first
// test takes the table from a fresh game, fills a store from it with extreme values, has the game
// load, play and save that store, and passes the result through SaveCode with ProblemOf as the
// judge. The second starts from a good save, spoils it in one way per case and looks for the
// reason in the message. Each helper builds its own store, clock and session, so no state passes
// between calls except the entry lists.
constexpr double kNoon = 63900000000000.0;  // 2025-12-05 local, a plain weekday
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr float kMost = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The table of a fresh game, for filling every key of it.
std::vector<SaveKey> FreshTable() {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  GameSession g(clock, prefs);
  // A frame of no time runs the start steps, so the table is read from a player that has finished
  // starting.
  g.engine().Frame(0);
  return SaveKeys(g.player(), prefs).All();
}

// The problem a game on `save`'s own cohort finds in it.
std::optional<std::string> ProblemOf(const std::vector<Prefs::Entry>& entries) {
  // The judging session gets a copy of its own, so whatever it stores while starting cannot alter
  // the entries under examination.
  MemoryPrefs save, copy;
  save.ReplaceAll(entries);
  copy.ReplaceAll(entries);
  ManualClock clock(kNoon);
  GameSession judge(clock, copy);
  judge.engine().Frame(0);
  return SaveKeys::Problem(judge.player(), save);
}

// The save as the game leaves it after a few seconds of play from `start`.
std::vector<Prefs::Entry> Played(const std::vector<Prefs::Entry>& start) {
  MemoryPrefs prefs;
  prefs.ReplaceAll(start);
  ManualClock clock(kNoon);
  GameSession g(clock, prefs);
  // Four seconds reaches past the three-second autosave; the explicit GameSave then makes the
  // returned entries reflect the end of play, not the last autosave.
  g.Seconds(4);
  g.player().GameSave();
  return prefs.List();
}

// One starting save: `fill` is called once for each key of the table, then `extra` is applied on
// top, so its entries win over what `fill` wrote. `keptAsItIs` says whether the check must accept
// the save before it is played.
struct Extreme {
  const char* what;
  std::function<void(Prefs&, const SaveKey&)> fill;
  std::vector<Prefs::Entry> extra;  // the A/B cohort, or keys taken away (a NaN marks one)
  bool keptAsItIs = false;          // every value within what the load keeps
};

}  // namespace

TEST(SaveKeys, ASavePlayedFromAnyExtremeSaveIsTakenWholeAndTheExtremeItselfIsNot) {
  const std::vector<SaveKey> table = FreshTable();
  // Guards against a nearly empty table, with which the loops below would fill little and pass
  // without testing much.
  ASSERT_GT(table.size(), 60u);
  // Builds a `fill` that writes one value per kind. The inner lambda captures by copy because it
  // outlives this call; `instant` stays valid since the callers pass string literals.
  const auto each = [](std::int32_t i, float f, const char* instant) {
    return [=](Prefs& p, const SaveKey& k) {
      if (k.kind == SaveKey::Kind::Int)
        p.SetInt(k.key, i);
      else if (k.kind == SaveKey::Kind::Float)
        p.SetFloat(k.key, f);
      else
        p.SetString(k.key, instant);
    };
  };
  const std::vector<Prefs::Entry> cohort2 = {{"isTestInitialized", 1}, {"ABTest_TMoneyScale_CurrentCohort", 2}};
  const std::vector<Prefs::Entry> cohort1 = {{"isTestInitialized", 1}, {"ABTest_TMoneyScale_CurrentCohort", 1}};
  const Extreme extremes[] = {
      {"the largest of every type", each(kIntMax, kInf, "1e308"), {}, false},
      {"the smallest of every type", each(kIntMin, -kInf, "-1e308"), {}, false},
      {"no numbers", each(-1, std::nanf(""), "nan"), {}, false},
      {"the largest in cohort 2", each(kIntMax, kMost, "1e300"), cohort2, false},
      {"the largest in cohort 1", each(kIntMax, kInf, "1e300"), cohort1, false},
      {"wrong types",
       [](Prefs& p, const SaveKey& k) {
         if (k.kind == SaveKey::Kind::Int)
           p.SetString(k.key, "seven");
         else if (k.kind == SaveKey::Kind::Float)
           p.SetInt(k.key, 3);
         else
           p.SetFloat(k.key, 5);
       },
       {},
       false},
      {"one past each end",
       [](Prefs& p, const SaveKey& k) {
         // With hi at 100 this stores 101. When hi is already the largest int, adding 1 would
         // overflow, so the low end is passed with -1 instead. A float key whose range reaches
         // below 0 gets -274, as -1 could still lie inside that range.
         if (k.kind == SaveKey::Kind::Int)
           p.SetInt(k.key, k.hi < kIntMax ? static_cast<std::int32_t>(k.hi) + 1 : -1);
         else if (k.kind == SaveKey::Kind::Float)
           p.SetFloat(k.key, k.lo < 0 ? -274.0f : -1.0f);
         else
           p.SetString(k.key, "-1");
       },
       {},
       false},
      {"what a player can hardly reach but may",
       [](Prefs& p, const SaveKey& k) {
         // Stores the upper limit itself, which the check must accept. The instant equals kNoon,
         // the time on the judging clock, so it does not lie in the future.
         if (k.kind == SaveKey::Kind::Int)
           p.SetInt(k.key, static_cast<std::int32_t>(k.hi));
         else if (k.kind == SaveKey::Kind::Float)
           p.SetFloat(k.key, static_cast<float>(k.hi));
         else
           p.SetString(k.key, "63900000000000");
       },
       {},
       true},
      {"a hot cannon, a large purse and odd flags",
       [](Prefs& p, const SaveKey& k) {
         // The named keys must be tested before the kinds, or they would get the plain zeros meant
         // for the rest. 3e38 is large but still finite in a float.
         if (k.key == "CurrentTemperature")
           p.SetFloat(k.key, 70);
         else if (k.key == "Money")
           p.SetFloat(k.key, 3e38f);
         else if (k.key == "bShowTutorialUpgrade")
           p.SetInt(k.key, -1);
         else if (k.key == "bSoundOn")
           p.SetInt(k.key, 5);
         else if (k.kind == SaveKey::Kind::Int)
           p.SetInt(k.key, 0);
         else if (k.kind == SaveKey::Kind::Float)
           p.SetFloat(k.key, 0);
         else
           p.SetString(k.key, "0");
       },
       {},
       false},
      {"a save from before the format was stored",
       each(kIntMax, kInf, "1e308"),
       {{SaveFormat::Key, std::nanf("")}},
       false},
  };
  int played = 0;
  for (const Extreme& x : extremes) {
    SCOPED_TRACE(x.what);
    MemoryPrefs start;
    for (const SaveKey& k : table) x.fill(start, k);
    start.SetInt(SaveFormat::Key, SaveFormat::Current);  // a newer save is refused as such, elsewhere
    // Runs after the fill and the stamp, so a NaN mark on the format key removes the stamp just
    // written. Only integers and NaN marks have an effect here.
    for (const Prefs::Entry& e : x.extra) {
      if (const auto* f = std::get_if<float>(&e.value); f && std::isnan(*f))
        start.DeleteKey(e.key);
      else if (const auto* i = std::get_if<std::int32_t>(&e.value))
        start.SetInt(e.key, *i);
    }
    // Judged before play, to show that the extreme values really are refused and that the later
    // acceptance is due to the game's own load and save.
    const std::optional<std::string> before = ProblemOf(start.List());
    if (x.keptAsItIs)
      EXPECT_FALSE(before) << *before;
    else
      EXPECT_TRUE(before && before->find("key \"") != std::string::npos) << before.value_or("taken");

    const std::vector<Prefs::Entry> after = Played(start.List());
    std::string problem;
    // Decode is handed the same judge that examined the starting save, so the two verdicts can be
    // compared directly.
    const auto decoded = SaveCode::Decode(SaveCode::Encode({after, "test", ""}), &problem, nullptr, &ProblemOf);
    EXPECT_TRUE(decoded) << problem;
    if (decoded) ++played;
  }
  EXPECT_EQ(played, static_cast<int>(std::size(extremes)));
}

// Each refusal names what is wrong, so support can tell a player which value it was.
TEST(SaveKeys, ARefusedSaveNamesTheKeyAndWhy) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  std::vector<Prefs::Entry> whole;
  {
    GameSession g(clock, prefs);
    g.Seconds(1);
    g.player().GameSave();
    whole = prefs.List();
  }
  // The unspoiled save must be accepted first; otherwise a refusal below might not come from the
  // change made by the case.
  ASSERT_FALSE(ProblemOf(whole));
  // `said` needs to be only a part of the message. The key with a NUL is built with an explicit
  // length of 5, since a plain literal would end at "Lvl".
  const struct {
    const char* what;
    std::function<void(MemoryPrefs&)> change;
    const char* said;
  } cases[] = {
      {"money alone",
       [](MemoryPrefs& p) {
         p.ReplaceAll({{"Money", 5.0f}});
       },
       "is missing, which every save holds"},
      {"a level of two billion", [](MemoryPrefs& p) { p.SetInt("Lvl", kIntMax); },
       "key \"Lvl\" holds 2147483647, which play cannot reach; read as 17"},
      {"a stat past its last price", [](MemoryPrefs& p) { p.SetInt("Урон", kIntMax); },
       "key \"Урон\" holds 2147483647, which play cannot reach"},
      {"a key every save writes taken away", [](MemoryPrefs& p) { p.DeleteKey("Inv.FastCold"); },
       "key \"Inv.FastCold\" is missing"},
      {"a key of a kilobyte", [](MemoryPrefs& p) { p.SetInt(std::string(1024, 'k'), 1); },
       "a key of 1024 bytes is no key of the game"},
      {"a NUL in a key", [](MemoryPrefs& p) { p.SetInt(std::string("Lvl\0x", 5), 1); }, "holds a NUL"},
      {"a text of 100 KiB", [](MemoryPrefs& p) { p.SetString("Notes", std::string(100 * 1024, 'a')); },
       "key \"Notes\" holds a text of 102400 bytes"},
      {"thousands of keys",
       [](MemoryPrefs& p) {
         // Adds 5000 distinct keys, Level1000Started to Level5999Started, each holding a harmless
         // 1, so that their number is what gets refused.
         for (int i = 0; i < 5000; ++i) p.SetInt("Level" + std::to_string(1000 + i) + "Started", 1);
       },
       "keys, more than any save holds"},
      {"another part's negative count", [](MemoryPrefs& p) { p.SetInt("Level3Started", -1); },
       "key \"Level3Started\" holds -1, below 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefs changed;
    // Every case starts again from the whole save, so changes do not pile up.
    changed.ReplaceAll(whole);
    c.change(changed);
    const std::optional<std::string> problem = ProblemOf(changed.List());
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.said), std::string::npos) << *problem;
  }
}
