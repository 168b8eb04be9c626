// The controller's table of 28 upgradeable stats: names, postfixes, gates, value and price
// functions, descriptions, the display order, and the bank capacity that follows MaxBank.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "formulas/Formulas.h"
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

// Price of the level reached by adding a fixed offset to the shared price ladder. Shifted(5) at
// level 0 gives StCost(5), which is 250. The offset is captured by value, so the returned function
// stays valid after this call.
std::function<float(int)> Shifted(int shift) {
  return [shift](int l) { return Formulas::StCost(l + shift); };
}
// Moves two ladder places per level, so the price climbs twice as fast. Doubled(9) at levels 0, 1
// and 2 reads StCost of 9, 11 and 13: 1500, 3000 and 6000.
std::function<float(int)> Doubled(int shift) {
  return [shift](int l) { return Formulas::StCost(2 * l + shift); };
}
// Moves one or two ladder places per level in turn, because the scaled level is truncated. With
// shift 15, level 3 reads StCost(4 + 15) and level 4 reads StCost(6 + 15).
std::function<float(int)> OneAndAHalfShifted(int shift) {
  return [shift](int l) { return Formulas::StCost(OneAndAHalf(l) + shift); };
}
// Ignores the level. It serves the rows whose maximum level is 1, where there is a single purchase
// to price.
std::function<float(int)> Fixed(float price) {
  return [price](int) { return price; };
}

struct Row {
  int shown;
  // A pointer to member rather than to a stat: the table is built once, while each test has its
  // own player to apply it to.
  OneStat* PlayerController::*field;
  // The name is also the preference key of the stat's level, as the loading test at the end relies
  // on for the bank stat, so changing that text would cut it off from saved levels.
  const char* name;
  const char* postfix;
  int minLvl;
  int maxLvl;
  float (*value)(std::int32_t);
  // The price needs std::function because the helpers return lambdas that capture a shift or an
  // amount, which a plain function pointer like the one for the value cannot hold.
  std::function<float(int)> price;
  const char* description;
};

using P = PlayerController;
using F = Formulas;
// Compared for equality with the stat's own maximum, so an uncapped stat must hold exactly this
// number and not some other large one.
constexpr int kNoCap = 1000000;

// A stat added to the controller needs a row here, or the size comparison fails. Its place comes
// from the first number and not from the position of the row, so inserting a stat in the middle
// means renumbering those after it.
const Row kRows[] = {
    {1, &P::Damage, "Урон", "", 1, kNoCap, F::FuncMyDmg, Shifted(0),
     "Урон показывает сколько единиц здоровья будет потрачено у противника за один обычный выстрел. Чем выше урон, "
     "тем быстрее нагревается пушка"},
    {2, &P::CoolerSpeed, "Скорость кулеров", "x", 2, kNoCap, F::FuncCoolerSpeed, Shifted(1),
     "Вентилятор будет крутиться сильнее и быстрее остужать пушку"},
    {3, &P::MaxTemperature, "Макс. температура", "°C", 3, kNoCap, F::FuncMaxTemp, Shifted(3),
     "Температура перегрева пушки"},
    {4, &P::ChanceCold, "Холодные пули", "%", 4, kNoCap, F::FuncColdPercent, Shifted(5),
     "Охлаждают пушку, инода вылетают вместе с основной пулей, не наносят урон"},
    {5, &P::MiniCannon_One, "Минипушка", "", 5, 1, F::FuncSimpleObject, Fixed(2800),
     "Минипушка - это маленькая пушка, которая будет вам помогать всегда и везде"},
    {6, &P::StrenghtCold, "Сила холода", "°C", 6, kNoCap, F::FuncStrenghtCold, Shifted(8),
     "Увеличивается сила охлаждения ледяных пуль"},
    {7, &P::AttackMiniCannon, "Атака минипушек", "", 6, kNoCap, F::FuncAttackMiniCannon, Shifted(9),
     "Увеличивается урон, наносимый каждой минипушкой"},
    {8, &P::KoefBlockTemperature, "Жаропрочность", "x", 7, kNoCap, F::FuncKoefBlockTemp, Shifted(10),
     "Чем выше жаропрочность, тем медленнее нагревается пушка при выстрелах"},
    {9, &P::MultiplierMoney, "Множитель денег", "x", 8, kNoCap, F::FuncMoneyMult, Shifted(11),
     "Коэффециент увеличивающий прибыль в фиксированное число раз за каждого поверженого противника"},
    {10, &P::MaxBank, "Объем сейфа", "$", 8, kNoCap, F::FuncMaxBank, Doubled(9),
     "Объем сейфа показывает максимальное кол-во денег, которое может быть накоплено за счет зарплаты"},
    {11, &P::ChanceAced, "Ядовитые пули", "%", 9, kNoCap, F::FuncAcedPercent, Shifted(14),
     "Ядовитые пули отравляют на время противника и его восстановление здоровья становится медленнее"},
    {12, &P::AttackSpeedMiniCannon, "Скорость минипушек", "/сек", 10, kNoCap, F::FuncAttackSpeedMiniCannon,
     OneAndAHalfShifted(15), "Увеличивается скорость выстрелов каждой минипушки"},
    {13, &P::ChanceCritical, "Процент крита", "%", 11, kNoCap, F::FuncShansCrit, OneAndAHalfShifted(18),
     "Частота вылета больших пуль"},
    {14, &P::Critical, "Сила крита", "x", 12, kNoCap, F::FuncCrit, OneAndAHalfShifted(20),
     "Увеличивает силу больших пуль"},
    {15, &P::MiniCannon_Two, "Минипушка (+10% к урону)", "", 12, 1, F::FuncSimpleObject, Fixed(500000),
     "Еще одна минипушка в вашем арсенале, имеющая +10% к базовому урону минипушек"},
    {16, &P::ChanceUnGum, "Шипы", "%", 13, kNoCap, F::FuncUnGumPercent, Shifted(23),
     "Шипы на время протыкают резиновую оболочку противника и он становится более уязвим для атак"},
    {17, &P::TimeOrbEffects, "Длительность эффектов", " сек", 14, kNoCap, F::FuncTimeOrb, Shifted(26),
     "Увеличивается длительность всех особых эффектов, таких как яд, шипы"},
    {18, &P::ChanceShiner, "Снижение брони", "%", 15, kNoCap, F::FuncShinerPercent, Shifted(32),
     "Эти сиреневые пули ставят синяк на некоторое время и снижают броню"},
    {19, &P::MultiplierShrapnel, "Дополнительные ядра", "x", 15, kNoCap, F::FuncShrapnel, Shifted(29),
     "Дополнительные ядра вылетают вместе с основным выстрелом, каждое дополнительное ядро меньше по размеру и "
     "наносит 60% от основного урона. На дополнительные ядра не распространяется действие особых эффектов"},
    {20, &P::StrenghtNitro, "Жидкий азот", "°C/с", 16, kNoCap, F::FuncStrenghtN2O, Shifted(35),
     "У вас появляется возможность охлаждать пушку жидким азотом, чем выше этот параметр, тем быстрее происходит "
     "охлаждение"},
    {21, &P::MiniCannon_Three, "Минипушка (+20% к урону)", "", 17, 1, F::FuncSimpleObject, Fixed(120000000),
     "Еще одна минипушка в вашем арсенале, имеющая +20% к базовому урону минипушек"},
    {22, &P::SpeedRecoveryNitro, "Восстановление азота", " мл/с", 18, kNoCap, F::FuncRecoverN2O, Shifted(37),
     "Жидкий азот начинается накапливаться быстрее"},
    {23, &P::ChanceUnMiss, "Точность", "%", 19, kNoCap, F::FuncChanceUnMiss, Doubled(40),
     "Уменьшается действие магнитного локатора противника и пушка стреляет точнее"},
    {24, &P::StrenghtAced, "Сила яда", "%", 20, kNoCap, F::FuncStrenghtAced, OneAndAHalfShifted(43),
     "Сила яда снижает регенерацию противника на указанное число в процентах во время действия яда"},
    {25, &P::VolumeNitro, "Запасы азота", " мл", 21, kNoCap, F::FuncVolumeN2O,
     [](int l) { return Formulas::StCost(3 * l + 45); }, "Увеличивается максимальный запас жидкого азота"},
    {26, &P::StrenghtShiner, "Сила синяков", "%", 22, kNoCap, F::FuncStrenghtShiner, OneAndAHalfShifted(48),
     "Снижает броню противника на указанное число в процентах на время действия синяка"},
    {27, &P::MiniCannon_Four, "Минипушка (+40% к урону)", "", 24, 1, F::FuncSimpleObject, Fixed(20000000000.0f),
     "Еще одна минипушка, имеющая +40% к базовому урону минипушек"},
    {28, &P::CliticalMiniCannon, "Криты минипушкам", "", 25, 1, F::FuncCritMiniCannon, Fixed(60000000000.0f),
     "Все минипушки получают 25% шанса нанести критический удар по противнику, сила критического удара определяется "
     "силой критического урона основной пушки"},
};

}  // namespace

TEST(PlayerControllerStats, NoStatExistsBeforeTheStartStep) {
  Game g;
  EXPECT_TRUE(g.player().AllStats.empty());
  EXPECT_EQ(g.player().Damage, nullptr);
}

TEST(PlayerControllerStats, EveryRowHasItsNamePostfixGatesFunctionsDescriptionAndPlace) {
  Game g;
  g.Start();
  PlayerController& p = g.player();
  // Fatal on purpose: the loop indexes AllStats by the row's place, and a shorter list would be
  // read out of bounds.
  ASSERT_EQ(p.AllStats.size(), std::size(kRows));
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const OneStat* s = p.*row.field;
    ASSERT_NE(s, nullptr);
    // Compares pointers, so the list must hold the very object the field points to; an equal copy
    // would not do. Places count from 1, hence the subtraction.
    EXPECT_EQ(p.AllStats[row.shown - 1], s) << "display place " << row.shown;
    EXPECT_EQ(s->Name, row.name);
    EXPECT_EQ(s->Postfix, row.postfix);
    EXPECT_EQ(s->MinimumLvlRequired, row.minLvl);
    EXPECT_EQ(s->MaximumLvlUpgrade, row.maxLvl);
    EXPECT_EQ(s->Description, row.description);
    // A fresh install: nothing bought, the value cached at level 0.
    EXPECT_EQ(s->Lvl, 0);
    EXPECT_EQ(s->Value, row.value(0));
    // Level 37 goes past the last tabulated price, level 22, for every ladder-priced stat, so the
    // growth beyond the table is checked too. The levels also exceed the maximum of the one-off
    // stats: asking for a value or price does not apply the cap.
    for (int lvl : {0, 1, 2, 3, 4, 5, 9, 10, 11, 37}) {
      EXPECT_EQ(s->GetValue(lvl), row.value(lvl)) << "value at level " << lvl;
      EXPECT_EQ(s->GetCost(lvl), row.price(lvl)) << "price at level " << lvl;
    }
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
