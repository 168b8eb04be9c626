// The change list a save hands to storage: one change per key in the order the keys were
// first written, the last value winning, over many saves that reuse the same keys (the
// list keeps its room between saves, so a stale entry must never leak into the next one).
#include "platform/Prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// What each Flush was given, as "key=value" lines ("key deleted" for a removal).
class RecordingPrefs final : public Prefs {
 public:
  std::vector<std::vector<std::string>> flushes;
  bool failNext = false;

 protected:
  bool Flush(bool clearAll, const std::vector<Change>& changes) override {
    if (failNext) {
      failNext = false;
      return false;
    }
    std::vector<std::string> lines;
    if (clearAll) lines.push_back("(clear all)");
    for (const Change& c : changes) {
      if (!c.value) {
        lines.push_back(c.key + " deleted");
        continue;
      }
      std::string text;
      if (const auto* i = std::get_if<std::int32_t>(&*c.value)) text = "int " + std::to_string(*i);
      if (const auto* f = std::get_if<float>(&*c.value)) text = "float " + std::to_string(*f);
      if (const auto* s = std::get_if<std::string>(&*c.value)) text = "text " + *s;
      lines.push_back(c.key + "=" + text);
    }
    flushes.push_back(lines);
    return true;
  }
};

using Lines = std::vector<std::string>;

TEST(PrefsSave, EachSaveHandsOverOnlyItsOwnChangesInFirstWrittenOrder) {
  RecordingPrefs p;
  const std::string longKey = "Минипушка (+40% к урону)";  // longer than a short string's own room
  p.SetInt("Lvl", 1);
  p.SetString(longKey, "a text longer than sixteen bytes");
  p.SetInt("Lvl", 2);  // last wins, in its first place
  p.SetFloat("Money", 1.5f);
  ASSERT_TRUE(p.Save());
  // The same keys in another order, one of them deleted, one changing its type.
  p.SetFloat("Money", 2.5f);
  p.DeleteKey(longKey);
  p.SetString("Lvl", "three");
  ASSERT_TRUE(p.Save());
  // Fewer keys than before: the spare changes of the last save must not come along.
  p.SetInt("Other", 7);
  ASSERT_TRUE(p.Save());
  EXPECT_TRUE(p.Save());  // nothing pending: no flush at all

  ASSERT_EQ(p.flushes.size(), 3u);
  EXPECT_EQ(p.flushes[0], (Lines{"Lvl=int 2", longKey + "=text a text longer than sixteen bytes", "Money=float 1.500000"}));
  EXPECT_EQ(p.flushes[1], (Lines{"Money=float 2.500000", longKey + " deleted", "Lvl=text three"}));
  EXPECT_EQ(p.flushes[2], (Lines{"Other=int 7"}));
  EXPECT_EQ(p.GetString("Lvl"), "three");
  EXPECT_FALSE(p.HasKey(longKey));
  EXPECT_EQ(p.GetFloat("Money"), 2.5f);
}

TEST(PrefsSave, AFailedSaveKeepsItsChangesForTheNextAndAClearStartsAfresh) {
  RecordingPrefs p;
  for (int round = 0; round < 3; ++round) {  // rounds that reuse the kept room
    p.SetInt("A", round);
    p.SetString("B", "text " + std::to_string(round) + " of the round, long enough");
    ASSERT_TRUE(p.Save());
  }
  p.SetInt("A", 10);
  p.failNext = true;
  EXPECT_FALSE(p.Save());
  p.SetInt("C", 11);
  p.SetInt("A", 12);
  ASSERT_TRUE(p.Save());
  p.SetInt("A", 13);
  p.DeleteAll();
  p.SetInt("D", 14);
  ASSERT_TRUE(p.Save());

  ASSERT_EQ(p.flushes.size(), 5u);
  EXPECT_EQ(p.flushes[2], (Lines{"A=int 2", "B=text text 2 of the round, long enough"}));
  EXPECT_EQ(p.flushes[3], (Lines{"A=int 12", "C=int 11"}));
  EXPECT_EQ(p.flushes[4], (Lines{"(clear all)", "D=int 14"}));
  EXPECT_FALSE(p.HasKey("A"));
  EXPECT_EQ(p.GetInt("D"), 14);
}

}  // namespace
