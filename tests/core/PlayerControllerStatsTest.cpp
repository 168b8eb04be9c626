// The controller's table of 28 upgradeable stats, checked by its properties rather than
// copied: each stat's place, first level, cap and price step as the design gives them,
// prices that climb, values that never fall, names and descriptions of their own and
// translated, and the bank capacity that follows MaxBank.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "formulas/Formulas.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/GameFixture.h"

using FormulasSpace::Formulas;

namespace {

// Each test builds its own session over a hand-driven clock and in-memory preferences, so no
// level, money or saved key passes from one test to the next. The stats come into being in the
// session's first frame, so a test plants saved keys before Start and reads stats after it. The
// table holds the expected side and is compared with the live stats both through their fields and
// through the display list. The remaining tests pin what the table can't show: how ties are
// ordered, when an upgrade is refused, and how the bank capacity moves with one stat's level.
struct Game {
  Game() : game(clock, prefs) {}
  void Start() { game.engine().Frame(0); }
  ManualClock clock{DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0})};
  MemoryPrefs prefs;
  // Declared after the clock and the preferences because members are built in declaration order.
  // The session is handed both, so they must exist before it and outlive it.
  GameSession game;
  PlayerController& player() { return game.player(); }
};

// 1.5 × L in single precision, truncated toward zero.
std::int32_t OneAndAHalf(std::int32_t lvl) { return static_cast<std::int32_t>(1.5f * static_cast<float>(lvl)); }

// What the design fixes for each stat, in display order: the player level that opens it,
// and how its price climbs the standard curve StCost: from which rung at level 0, and how
// many rungs each level bought climbs (1.5 rungs: trunc(1.5 × L)). A stat bought once has
// one price instead, and a cap of one level.
struct Stat {
  OneStat* PlayerController::*field;
  int firstLevel;
  int firstRung = 0;
  float rungsPerLevel = 0;  // 0: bought once, at `oncePrice`
  float oncePrice = 0;
};

Stat Ladder(OneStat* PlayerController::*field, int firstLevel, int firstRung, float rungsPerLevel) {
  return {field, firstLevel, firstRung, rungsPerLevel, 0};
}
Stat Once(OneStat* PlayerController::*field, int firstLevel, float price) { return {field, firstLevel, 0, 0, price}; }

using P = PlayerController;
// Compared for equality with the stat's own maximum, so an uncapped stat must hold exactly this
// number and not some other large one.
constexpr int kNoCap = 1000000;

const Stat kStats[] = {
    Ladder(&P::Damage, 1, 0, 1),
    Ladder(&P::CoolerSpeed, 2, 1, 1),
    Ladder(&P::MaxTemperature, 3, 3, 1),
    Ladder(&P::ChanceCold, 4, 5, 1),
    Once(&P::MiniCannon_One, 5, 2800),
    Ladder(&P::StrenghtCold, 6, 8, 1),
    Ladder(&P::AttackMiniCannon, 6, 9, 1),
    Ladder(&P::KoefBlockTemperature, 7, 10, 1),
    Ladder(&P::MultiplierMoney, 8, 11, 1),
    Ladder(&P::MaxBank, 8, 9, 2),
    Ladder(&P::ChanceAced, 9, 14, 1),
    Ladder(&P::AttackSpeedMiniCannon, 10, 15, 1.5f),
    Ladder(&P::ChanceCritical, 11, 18, 1.5f),
    Ladder(&P::Critical, 12, 20, 1.5f),
    Once(&P::MiniCannon_Two, 12, 500000),
    Ladder(&P::ChanceUnGum, 13, 23, 1),
    Ladder(&P::TimeOrbEffects, 14, 26, 1),
    Ladder(&P::ChanceShiner, 15, 32, 1),
    Ladder(&P::MultiplierShrapnel, 15, 29, 1),
    Ladder(&P::StrenghtNitro, 16, 35, 1),
    Once(&P::MiniCannon_Three, 17, 120000000),
    Ladder(&P::SpeedRecoveryNitro, 18, 37, 1),
    Ladder(&P::ChanceUnMiss, 19, 40, 2),
    Ladder(&P::StrenghtAced, 20, 43, 1.5f),
    Ladder(&P::VolumeNitro, 21, 45, 3),
    Ladder(&P::StrenghtShiner, 22, 48, 1.5f),
    Once(&P::MiniCannon_Four, 24, 20000000000.0f),
    Once(&P::CliticalMiniCannon, 25, 60000000000.0f),
};

// The rung of the price curve a ladder stat stands on at `lvl`.
int Rung(const Stat& stat, int lvl) {
  if (stat.rungsPerLevel == 1.5f) return stat.firstRung + OneAndAHalf(lvl);
  return stat.firstRung + static_cast<int>(stat.rungsPerLevel) * lvl;
}

// Whether a text holds a Cyrillic letter, which the text table must then translate.
bool HasCyrillic(const std::string& text) {
  for (unsigned char c : text)
    if (c == 0xD0 || c == 0xD1 || c == 0xD2 || c == 0xD3) return true;
  return false;
}

// The Russian column of the shipped text table.
std::set<std::string> TranslatedTexts() {
  std::set<std::string> texts;
  std::ifstream in(OVERHEAT_SOURCE_DIR "/assets/Tovam_translate.txt");
  for (std::string line; std::getline(in, line);) texts.insert(line.substr(0, line.find('~')));
  return texts;
}

}  // namespace

TEST(PlayerControllerStats, NoStatExistsBeforeTheStartStep) {
  Game g;
  EXPECT_TRUE(g.player().AllStats.empty());
  EXPECT_EQ(g.player().Damage, nullptr);
}

// Every stat in its display place, opened at the level the design gives, none capped but
// the ones bought once.
TEST(PlayerControllerStats, EachStatHasItsPlaceFirstLevelAndCap) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  ASSERT_EQ(p.AllStats.size(), std::size(kStats));
  for (std::size_t i = 0; i < std::size(kStats); ++i) {
    const Stat& stat = kStats[i];
    const OneStat* s = p.*stat.field;
    ASSERT_NE(s, nullptr) << "display place " << i + 1;
    SCOPED_TRACE(s->Name);
    EXPECT_EQ(p.AllStats[i], s) << "display place " << i + 1;
    EXPECT_EQ(s->MinimumLvlRequired, stat.firstLevel);
    EXPECT_EQ(s->MaximumLvlUpgrade, stat.rungsPerLevel == 0 ? 1 : kNoCap);
  }
}

// A ladder's price climbs the standard curve from its first rung by its step, so every
// level costs more than the one before; a stat bought once costs the same at any level.
TEST(PlayerControllerStats, PricesClimbTheStandardCurveByEachStatsStep) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  for (const Stat& stat : kStats) {
    const OneStat* s = p.*stat.field;
    ASSERT_NE(s, nullptr);
    SCOPED_TRACE(s->Name);
    for (int lvl = 0; lvl <= 40; ++lvl) {
      if (stat.rungsPerLevel == 0) {
        EXPECT_EQ(s->GetCost(lvl), stat.oncePrice) << "level " << lvl;
        continue;
      }
      EXPECT_EQ(s->GetCost(lvl), Formulas::StCost(Rung(stat, lvl))) << "level " << lvl;
      if (lvl > 0) {
        EXPECT_GT(s->GetCost(lvl), s->GetCost(lvl - 1)) << "level " << lvl;
      }
    }
  }
}

// A fresh install has bought nothing and shows each stat's value at level 0. Buying never
// makes a stat worse, and a stat bought once is worth nothing until it is owned.
TEST(PlayerControllerStats, ValuesStartAtLevelZeroAndNeverFallWithALevel) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  for (const Stat& stat : kStats) {
    const OneStat* s = p.*stat.field;
    ASSERT_NE(s, nullptr);
    SCOPED_TRACE(s->Name);
    EXPECT_EQ(s->Lvl, 0);
    EXPECT_EQ(s->Value, s->GetValue(0));
    if (stat.rungsPerLevel == 0) {
      EXPECT_EQ(s->GetValue(0), 0.0f);
      EXPECT_GT(s->GetValue(1), 0.0f);
      continue;
    }
    for (int lvl = 1; lvl <= 40; ++lvl) EXPECT_GE(s->GetValue(lvl), s->GetValue(lvl - 1)) << "level " << lvl;
    EXPECT_GT(s->GetValue(40), s->GetValue(0)) << "forty levels bought change nothing";
  }
}

// Names are the save's keys and descriptions the stat panel's text: each one of its own,
// and each Russian text with its English row in the text table.
TEST(PlayerControllerStats, NamesAndDescriptionsAreDistinctAndTranslated) {
  Game g;
  g.Start();
  const std::set<std::string> translated = TranslatedTexts();
  ASSERT_FALSE(translated.empty()) << "the text table was not found";
  std::set<std::string> names, descriptions;
  for (const OneStat* s : g.player().AllStats) {
    SCOPED_TRACE(s->Name);
    EXPECT_TRUE(names.insert(s->Name).second) << "two stats share a name";
    EXPECT_TRUE(descriptions.insert(s->Description).second) << "two stats share a description";
    for (const std::string& text : {s->Name, s->Description, s->Postfix})
      if (HasCyrillic(text)) {
        EXPECT_TRUE(translated.count(text)) << "\"" << text << "\" has no English row";
      }
    EXPECT_FALSE(s->Description.empty());
  }
}

// trunc(1.5 × L): 1.5 → 1, 4.5 → 4, 7.5 → 7, the halves always rounding down.
TEST(PlayerControllerStats, OneAndAHalfPricesTruncateTheScaledLevel) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  struct Stat {
    OneStat* stat;
    int shift;
  };
  // These are the five stats whose rows use the one-and-a-half scaling, with the same shifts.
  const Stat stats[] = {{p.AttackSpeedMiniCannon, 15}, {p.ChanceCritical, 18}, {p.Critical, 20},
                        {p.StrenghtAced, 43}, {p.StrenghtShiner, 48}};
  struct Step {
    int lvl;
    int scaled;
  };
  // The scaled levels are written out by hand, so the check does not depend on the helper that
  // fills the table. Level 11 gives 16.5 and therefore 16.
  const Step steps[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {11, 16}};
  for (const Stat& s : stats)
    for (const Step& step : steps)
      EXPECT_EQ(s.stat->GetCost(step.lvl), Formulas::StCost(step.scaled + s.shift))
          << s.stat->Name << " at level " << step.lvl;
  EXPECT_EQ(p.AttackSpeedMiniCannon->GetCost(3), Formulas::StCost(19));
  // Going from level 3 to 4 skips StCost(20): the price goes from 35000 straight to 70000.
  EXPECT_EQ(p.AttackSpeedMiniCannon->GetCost(4), Formulas::StCost(21));
}

TEST(PlayerControllerStats, StatsSharingAMinimumLevelKeepTheirDisplayOrder) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  // Returns the zero-based place, or -1 for a stat that is not in the list.
  const auto place = [&](const OneStat* s) {
    for (std::size_t i = 0; i < p.AllStats.size(); ++i)
      if (p.AllStats[i] == s) return static_cast<int>(i);
    return -1;
  };
  // Both stats of a pair have the same minimum level (6, 8, 12 and 15), so ordering by that level
  // alone would not decide which comes first.
  const std::pair<const OneStat*, const OneStat*> pairs[] = {{p.StrenghtCold, p.AttackMiniCannon},
                                                             {p.MultiplierMoney, p.MaxBank},
                                                             {p.Critical, p.MiniCannon_Two},
                                                             {p.ChanceShiner, p.MultiplierShrapnel}};
  for (const auto& [first, second] : pairs) {
    EXPECT_EQ(place(first) + 1, place(second)) << first->Name << " then " << second->Name;
  }
  // Neighbours may be equal because of those shared levels, but the list must never step back to a
  // lower one.
  for (std::size_t i = 1; i < p.AllStats.size(); ++i)
    EXPECT_LE(p.AllStats[i - 1]->MinimumLvlRequired, p.AllStats[i]->MinimumLvlRequired);
}

TEST(PlayerControllerStats, NothingCanBeUpgradedAtPlayerLevelZero) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  // The lowest minimum level in the table is 1, so level 0 is below every gate.
  p.Lvl = 0;
  // Far above the dearest price, so a refusal can only come from the player's level.
  p.Money = 1e30f;
  for (const OneStat* s : p.AllStats) EXPECT_FALSE(s->IsCanUpgrade()) << s->Name;
  p.Lvl = 1;
  EXPECT_TRUE(p.Damage->IsCanUpgrade());
}

TEST(PlayerControllerStats, OwnedMiniCannonCannotBeUpgradedWhateverTheMoney) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  // Above the highest gate among these stats, 25, so neither level nor money stands in the way.
  p.Lvl = 30;
  p.Money = 1e30f;
  for (OneStat* s : {p.MiniCannon_One, p.MiniCannon_Two, p.MiniCannon_Three, p.MiniCannon_Four,
                     p.CliticalMiniCannon}) {
    SCOPED_TRACE(s->Name);
    // Checked before the level is set: it shows that the refusal afterwards comes from reaching
    // the maximum level and from nothing else.
    EXPECT_TRUE(s->IsCanUpgrade());
    s->SetLvl(1);
    EXPECT_FALSE(s->IsCanUpgrade());
  }
}

TEST(PlayerControllerStats, BankCapacityFollowsTheMaxBankLevel) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  EXPECT_EQ(p.BankCapacity, Formulas::FuncMaxBank(0));

  // Setting the level directly is enough to move the capacity, here from 900 to 19200; no purchase
  // is involved.
  p.MaxBank->SetLvl(3);
  EXPECT_EQ(p.BankCapacity, Formulas::FuncMaxBank(3));

  p.Lvl = 8;
  // Exactly the price, StCost(2 * 3 + 9) = 12000, with the player at the stat's minimum level of
  // 8. Both conditions are met at their limit, and the upgrade must still go through.
  p.Money = p.MaxBank->GetCost(3);
  p.MaxBank->Upgrade();
  EXPECT_EQ(p.BankCapacity, Formulas::FuncMaxBank(4));

  // No other stat touches the capacity.
  for (OneStat* s : p.AllStats)
    if (s != p.MaxBank) s->SetLvl(6);
  EXPECT_EQ(p.BankCapacity, Formulas::FuncMaxBank(4));
}

TEST(PlayerControllerStats, LoadedMaxBankLevelSetsTheCapacityWithoutAPurchase) {
  Game g;
  // Stored before Start because the levels are read during the start step; the key is the stat's
  // name.
  g.prefs.SetInt("Объем сейфа", 3);
  g.prefs.SetFloat("Money", 5);
  g.Start();
  EXPECT_EQ(g.player().MaxBank->Lvl, 3);
  EXPECT_EQ(g.player().BankCapacity, Formulas::FuncMaxBank(3));
  // Buying three levels would have cost 1500 + 3000 + 6000, so the untouched 5 shows that loading
  // charges nothing.
  EXPECT_EQ(g.player().Money, 5);
}
