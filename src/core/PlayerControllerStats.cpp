// The controller's stat table: the 28 upgradeable stats with their names, postfixes,
// level gates, value and price functions, display order and descriptions.
#include <algorithm>
#include <cmath>

#include "core/PlayerController.h"
#include "formulas/Formulas.h"

using FormulasSpace::Formulas;

namespace {

// trunc(1.5 × L) in single precision, as the price ladders of a few stats use it.
int OneAndAHalf(int L) { return static_cast<int>(1.5f * static_cast<float>(L)); }

// One row carries what a OneStat is built from, plus the controller field that will point to it.
// `value` turns a level into the stat's figure. `cost` turns its argument into a price, for most
// rows by picking a place on the shared StCost ladder: CoolerSpeed asks for StCost(L + 1), so L =
// 0 gives 20, while MaxTemperature asks for StCost(L + 3) and starts at 100.
struct StatRow {
  // A pointer to member, not an address: the rows name a field of the class, and the loop below
  // applies it to this controller with `this->*row.field`.
  OneStat* PlayerController::*field;
  const char* name;
  const char* postfix;
  int minLevel;
  float (*value)(int);
  OneStat::GetCostDelegate cost;
  int shown;  // display rank: ties of the minimum level keep this order
};

}  // namespace

// Builds the stats from the rows, then sorts the public list. It must run before SetDescription,
// which writes through the pointers set here. A second call destroys the earlier stats and makes
// new ones, so a OneStat pointer kept elsewhere from before that call is no longer valid.
void PlayerController::BuildStatTable() {
  using PC = PlayerController;
  // Rows with OneAndAHalf climb the ladder by one and two places in turn: AttackSpeedMiniCannon
  // reads StCost(16), StCost(18) and StCost(19) for L = 1, 2 and 3, which is 15000, 25000 and
  // 35000. MaxBank is tied to its value function, since FuncMaxBank also reads StCost(2 * L + 9).
  // At L = 3 both use StCost(15) = 12000, and the capacity is 12000 * 16 * 0.1 = 19200. Changing
  // the index in one place alone breaks that ratio.
  const StatRow rows[] = {
      // In the order the stats are created.
      {&PC::Damage, "Урон", "", 1, &Formulas::FuncMyDmg, [](int L) { return Formulas::StCost(L); }, 1},
      {&PC::CoolerSpeed, "Скорость кулеров", "x", 2, &Formulas::FuncCoolerSpeed,
       [](int L) { return Formulas::StCost(L + 1); }, 2},
      {&PC::MaxTemperature, "Макс. температура", "°C", 3, &Formulas::FuncMaxTemp,
       [](int L) { return Formulas::StCost(L + 3); }, 3},
      {&PC::ChanceCold, "Холодные пули", "%", 4, &Formulas::FuncColdPercent,
       [](int L) { return Formulas::StCost(L + 5); }, 4},
      {&PC::StrenghtCold, "Сила холода", "°C", 6, &Formulas::FuncStrenghtCold,
       [](int L) { return Formulas::StCost(L + 8); }, 6},
      {&PC::KoefBlockTemperature, "Жаропрочность", "x", 7, &Formulas::FuncKoefBlockTemp,
       [](int L) { return Formulas::StCost(L + 10); }, 8},
      {&PC::MultiplierMoney, "Множитель денег", "x", 8, &Formulas::FuncMoneyMult,
       [](int L) { return Formulas::StCost(L + 11); }, 9},
      {&PC::MaxBank, "Объем сейфа", "$", 8, &Formulas::FuncMaxBank, [](int L) { return Formulas::StCost(2 * L + 9); },
       10},
      {&PC::ChanceAced, "Ядовитые пули", "%", 9, &Formulas::FuncAcedPercent,
       [](int L) { return Formulas::StCost(L + 14); }, 11},
      {&PC::AttackSpeedMiniCannon, "Скорость минипушек", "/сек", 10, &Formulas::FuncAttackSpeedMiniCannon,
       [](int L) { return Formulas::StCost(OneAndAHalf(L) + 15); }, 12},
      {&PC::ChanceCritical, "Процент крита", "%", 11, &Formulas::FuncShansCrit,
       [](int L) { return Formulas::StCost(OneAndAHalf(L) + 18); }, 13},
      {&PC::Critical, "Сила крита", "x", 12, &Formulas::FuncCrit,
       [](int L) { return Formulas::StCost(OneAndAHalf(L) + 20); }, 14},
      {&PC::ChanceUnGum, "Шипы", "%", 13, &Formulas::FuncUnGumPercent, [](int L) { return Formulas::StCost(L + 23); },
       16},
      {&PC::TimeOrbEffects, "Длительность эффектов", " сек", 14, &Formulas::FuncTimeOrb,
       [](int L) { return Formulas::StCost(L + 26); }, 17},
      {&PC::MultiplierShrapnel, "Дополнительные ядра", "x", 15, &Formulas::FuncShrapnel,
       [](int L) { return Formulas::StCost(L + 29); }, 19},
      {&PC::ChanceShiner, "Снижение брони", "%", 15, &Formulas::FuncShinerPercent,
       [](int L) { return Formulas::StCost(L + 32); }, 18},
      {&PC::StrenghtNitro, "Жидкий азот", "°C/с", 16, &Formulas::FuncStrenghtN2O,
       [](int L) { return Formulas::StCost(L + 35); }, 20},
      {&PC::SpeedRecoveryNitro, "Восстановление азота", " мл/с", 18, &Formulas::FuncRecoverN2O,
       [](int L) { return Formulas::StCost(L + 37); }, 22},
      {&PC::ChanceUnMiss, "Точность", "%", 19, &Formulas::FuncChanceUnMiss,
       [](int L) { return Formulas::StCost(2 * L + 40); }, 23},
      {&PC::StrenghtAced, "Сила яда", "%", 20, &Formulas::FuncStrenghtAced,
       [](int L) { return Formulas::StCost(OneAndAHalf(L) + 43); }, 24},
      {&PC::VolumeNitro, "Запасы азота", " мл", 21, &Formulas::FuncVolumeN2O,
       [](int L) { return Formulas::StCost(3 * L + 45); }, 25},
      {&PC::StrenghtShiner, "Сила синяков", "%", 22, &Formulas::FuncStrenghtShiner,
       [](int L) { return Formulas::StCost(OneAndAHalf(L) + 48); }, 26},
      {&PC::AttackMiniCannon, "Атака минипушек", "", 6, &Formulas::FuncAttackMiniCannon,
       [](int L) { return Formulas::StCost(L + 9); }, 7},
      {&PC::CliticalMiniCannon, "Криты минипушкам", "", 25, &Formulas::FuncCritMiniCannon,
       [](int) { return 60000000000.0f; }, 28},
      {&PC::MiniCannon_One, "Минипушка", "", 5, &Formulas::FuncSimpleObject, [](int) { return 2800.0f; }, 5},
      {&PC::MiniCannon_Two, "Минипушка (+10% к урону)", "", 12, &Formulas::FuncSimpleObject,
       [](int) { return 500000.0f; }, 15},
      {&PC::MiniCannon_Three, "Минипушка (+20% к урону)", "", 17, &Formulas::FuncSimpleObject,
       [](int) { return 120000000.0f; }, 21},
      {&PC::MiniCannon_Four, "Минипушка (+40% к урону)", "", 24, &Formulas::FuncSimpleObject,
       [](int) { return 20000000000.0f; }, 27},
  };

  // The borrowed pointers go first, then their owners, so AllStats does not hold pointers to
  // destroyed stats in between.
  AllStats.clear();
  ownedStats_.clear();
  std::vector<std::pair<int, OneStat*>> ranked;
  for (const StatRow& row : rows) {
    auto stat = std::make_unique<OneStat>(row.name, row.value, row.minLevel, row.postfix);
    stat->GetCost = row.cost;
    // The named field, AllStats and `ranked` all point to this one object. A change made through
    // the field is therefore seen by code that walks the list.
    this->*row.field = stat.get();
    AllStats.push_back(stat.get());
    ranked.emplace_back(row.shown, stat.get());
    // Ownership moves last, because `stat` is null after the move and the lines above still need
    // its address. The stat itself stays where it is on the heap, so the raw pointers hold even
    // when the vector grows.
    ownedStats_.push_back(std::move(stat));
  }
  // These five are bought once. FuncSimpleObject gives 0 at level 0 and 1 from then on,
  // FuncCritMiniCannon 0 and then 15, and their prices ignore the level, so a second level would
  // add nothing. The loop has to follow the one above, which sets the fields.
  for (OneStat* s : {MiniCannon_One, MiniCannon_Two, MiniCannon_Three, MiniCannon_Four, CliticalMiniCannon})
    s->MaximumLvlUpgrade = 1;

  // By minimum level; where levels tie the table's display order decides, which is not
  // always the creation order (the shiner stat is shown before the extra cores).
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    // The level gate outweighs the rank, so changing a row's minLevel moves the stat in the list
    // even if `shown` stays the same.
    if (a.second->MinimumLvlRequired != b.second->MinimumLvlRequired)
      return a.second->MinimumLvlRequired < b.second->MinimumLvlRequired;
    // Every rank from 1 to 28 is used once, so no two stats compare equal and the result is fixed
    // although std::sort is not stable. At level 12, for example, Critical (14) comes before
    // MiniCannon_Two (15). A new row needs a rank of its own.
    return a.first < b.first;
  });
  // Only the list of pointers is replaced by the sorted one; the stats stay with ownedStats_,
  // which keeps the creation order.
  AllStats.clear();
  for (const auto& [rank, stat] : ranked) AllStats.push_back(stat);

  // The callback reads MaxBank->Value when it runs, not a copy taken now. It captures `this`, so
  // the controller must stay at the same address for as long as the stat can call it. A rebuild
  // makes a new MaxBank, which is why the subscription belongs here and not in one-time setup.
  MaxBank->SubscribeUpgrade([this] { BankCapacity = MaxBank->Value; });
}

// Each line writes through a stat pointer without a null check, so BuildStatTable has to come
// first. After a rebuild the stats are new objects and this must run again to give them their
// texts.
void PlayerController::SetDescription() {
  Damage->Description =
      "Урон показывает сколько единиц здоровья будет потрачено у противника за один обычный выстрел. Чем выше "
      "урон, тем быстрее нагревается пушка";
  CoolerSpeed->Description = "Вентилятор будет крутиться сильнее и быстрее остужать пушку";
  MaxTemperature->Description = "Температура перегрева пушки";
  ChanceCold->Description = "Охлаждают пушку, инода вылетают вместе с основной пулей, не наносят урон";
  StrenghtCold->Description = "Увеличивается сила охлаждения ледяных пуль";
  MiniCannon_One->Description = "Минипушка - это маленькая пушка, которая будет вам помогать всегда и везде";
  AttackMiniCannon->Description = "Увеличивается урон, наносимый каждой минипушкой";
  KoefBlockTemperature->Description = "Чем выше жаропрочность, тем медленнее нагревается пушка при выстрелах";
  MultiplierMoney->Description =
      "Коэффециент увеличивающий прибыль в фиксированное число раз за каждого поверженого противника";
  MaxBank->Description =
      "Объем сейфа показывает максимальное кол-во денег, которое может быть накоплено за счет зарплаты";
  ChanceAced->Description =
      "Ядовитые пули отравляют на время противника и его восстановление здоровья становится медленнее";
  AttackSpeedMiniCannon->Description = "Увеличивается скорость выстрелов каждой минипушки";
  ChanceCritical->Description = "Частота вылета больших пуль";
  // The bonus is plain text here and again in the stat's name in the table above, so a change to
  // it has to be made in both. The same goes for the third and fourth cannon.
  MiniCannon_Two->Description = "Еще одна минипушка в вашем арсенале, имеющая +10% к базовому урону минипушек";
  Critical->Description = "Увеличивает силу больших пуль";
  ChanceUnGum->Description =
      "Шипы на время протыкают резиновую оболочку противника и он становится более уязвим для атак";
  TimeOrbEffects->Description = "Увеличивается длительность всех особых эффектов, таких как яд, шипы";
  // The 60% is written out by hand and matches Formulas::FuncShrapnelKoef, which returns 0.6; a
  // change there does not reach this text.
  MultiplierShrapnel->Description =
      "Дополнительные ядра вылетают вместе с основным выстрелом, каждое дополнительное ядро меньше по размеру и "
      "наносит 60% от основного урона. На дополнительные ядра не распространяется действие особых эффектов";
  ChanceShiner->Description = "Эти сиреневые пули ставят синяк на некоторое время и снижают броню";
  StrenghtNitro->Description =
      "У вас появляется возможность охлаждать пушку жидким азотом, чем выше этот параметр, тем быстрее происходит "
      "охлаждение";
  MiniCannon_Three->Description = "Еще одна минипушка в вашем арсенале, имеющая +20% к базовому урону минипушек";
  SpeedRecoveryNitro->Description = "Жидкий азот начинается накапливаться быстрее";
  ChanceUnMiss->Description = "Уменьшается действие магнитного локатора противника и пушка стреляет точнее";
  StrenghtAced->Description =
      "Сила яда снижает регенерацию противника на указанное число в процентах во время действия яда";
  VolumeNitro->Description = "Увеличивается максимальный запас жидкого азота";
  // The percentage the text refers to is the stat's own value: FuncStrenghtShiner gives 25 at
  // level 0 and 100 - 1050 / 15 = 30 at level 1, then climbs toward 100 ever more slowly.
  StrenghtShiner->Description = "Снижает броню противника на указанное число в процентах на время действия синяка";
  MiniCannon_Four->Description = "Еще одна минипушка, имеющая +40% к базовому урону минипушек";
  CliticalMiniCannon->Description =
      "Все минипушки получают 25% шанса нанести критический удар по противнику, сила критического удара "
      "определяется силой критического урона основной пушки";
}
