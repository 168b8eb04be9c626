// The inventory: the catalogue it builds, what the shop offers, and the four multipliers.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shop/Inventory.h"

#include <gtest/gtest.h>

#include <tuple>

#include "shop/ShopFixture.h"

// The pill shows the defaults clearly: 100, 25 and 1 here, but 10, no price rise and 3 per
// purchase once Init() has configured it. Prices read before Init() are therefore wrong for the
// shop.
TEST(Inventory, BeforeInitItemsCarryClassDefaultsAndNothingIsOffered) {
  Inventory inv;
  EXPECT_TRUE(inv.Items.empty());
  EXPECT_EQ(inv.FastCold->Cost, 100);
  EXPECT_EQ(inv.FastCold->AddCostFromCount, 25);
  EXPECT_EQ(inv.FastCold->CountFromBuy, 1);
  EXPECT_EQ(inv.BoosterCooler->Cost, 50);
  EXPECT_EQ(inv.BoosterCooler->LastUse, 0.0);
  EXPECT_TRUE(inv.PermanentBoosterMoney->Name.empty());
}

using InventoryTest = ShopFixture;

TEST_F(InventoryTest, ShopOffersTwelveItemsInDisplayOrder) {
  struct Row {
    const IBuyable* item;  // nullptr: a money pack, private to the inventory
    const char* name;
    const char* description;  // nullptr: follows the income estimate
    int cost;
  };
  // The order is what the player sees: money packs, the pill, the permanent boosters, then the
  // timed ones. The table is built inside the test because its rows hold addresses from this
  // fixture's inventory.
  const Row rows[] = {
      {nullptr, "Малый пак монет", nullptr, 25},
      {nullptr, "Средний пак монет", nullptr, 100},
      {nullptr, "Большой пак монет", nullptr, 250},
      {inv().FastCold.get(), "Таблетка быстрого охлаждения", "х3", 10},
      {inv().PermanentBoosterCooler.get(), "Постоянный бустер кулеров", "+20% навсегда", 100},
      {inv().PermanentBoosterMainDamage.get(), "Постоянный бустер урона", "+15% навсегда", 100},
      {inv().PermanentBoosterMiniCannonDamage.get(), "Постоянный бустер мини-пушек", "+15% навсегда", 100},
      {inv().PermanentBoosterMoney.get(), "Постоянный бустер денег", "+25% навсегда", 100},
      {inv().BoosterCooler.get(), "Бустер кулеров", "+40% на 1 час", 50},
      {inv().BoosterMainDamage.get(), "Бустер урона", "+30% на 1 час", 50},
      {inv().BoosterMiniCannonDamage.get(), "Бустер мини-пушек", "+30% на 1 час", 50},
      {inv().BoosterMoney.get(), "Бустер денег", "+50% на 1 час", 50},
  };
  // Fatal, since the loop indexes Items by the table's length.
  ASSERT_EQ(inv().Items.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const IBuyable& item = *inv().Items[i];
    SCOPED_TRACE(rows[i].name);
    if (rows[i].item) {
      EXPECT_EQ(&item, rows[i].item);
    } else {
      // With no field to compare against, a money pack can be identified only by its type; the
      // name and cost below tell the three apart.
      EXPECT_NE(dynamic_cast<const MoneyItem*>(&item), nullptr);
    }
    EXPECT_EQ(item.Name, rows[i].name);
    if (rows[i].description) {
      EXPECT_EQ(item.Description, rows[i].description);
    }
    // Nothing is owned yet, so the permanent boosters show their base price of 100.
    EXPECT_EQ(item.GetCost(), rows[i].cost);
  }
}

TEST_F(InventoryTest, AdsCoinPacksAreNotOffered) {
  // The check goes by type, so it also catches an AdsCoin pack listed under some other name.
  for (const IBuyable* item : inv().Items) EXPECT_EQ(dynamic_cast<const AdsCoinItem*>(item), nullptr) << item->Name;
}

TEST_F(InventoryTest, FastColdDescriptionIsWrittenWithCyrillicKha) {
  // "х" is U+0445, two bytes in UTF-8; a Latin x would be one. Untranslated (no table
  // here) it stays as written; the English shop shows the table's Latin x.
  EXPECT_EQ(inv().FastCold->Description, "\xD1\x85" "3");
}

TEST_F(InventoryTest, SecondInitDoesNotListItemsTwice) {
  // The fixture's inventory has been built already, so this call must leave the list alone; a
  // second pass would make it 24.
  inv().Init();
  EXPECT_EQ(inv().Items.size(), 12u);
}

TEST_F(InventoryTest, MultipliersMultiplyTimedPermanentAndQuestFactors) {
  struct Case {
    const char* what;
    int permanentCooler, permanentMain, permanentMini, permanentMoney;
    bool timedCooler, timedMain, timedMini, timedMoney;
    int adsQuestLevel;
    // Permanent units add up within their factor, and the factors then multiply: two coolers at
    // 20% give 1.4, times the timed 1.4 makes 1.96. Compounding each unit would give 1.44 * 1.4 =
    // 2.016 instead.
    float cooler, main, mini, money;
  } cases[] = {
      {"nothing owned", 0, 0, 0, 0, false, false, false, false, 0, 1, 1, 1, 1},
      {"two permanent coolers and the timed one", 2, 0, 0, 0, true, false, false, false, 0, 1.96f, 1, 1, 1},
      {"five ads quests", 0, 0, 0, 0, false, false, false, false, 5, 1, 1.15f, 1.15f, 1},
      {"every timed booster", 0, 0, 0, 0, true, true, true, true, 0, 1.4f, 1.3f, 1.3f, 1.5f},
      {"one of each permanent", 1, 1, 1, 1, false, false, false, false, 0, 1.2f, 1.15f, 1.15f, 1.25f},
      {"all three damage factors", 0, 2, 0, 0, false, true, false, false, 5, 1, 1.9435f, 1.15f, 1},
      {"money timed and three permanent", 0, 0, 0, 3, false, false, false, true, 0, 1, 1, 1, 2.625f},
  };
  // Every count, time and level is set again for each case, because they all share one inventory
  // and one player.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inv().PermanentBoosterCooler->Count = c.permanentCooler;
    inv().PermanentBoosterMainDamage->Count = c.permanentMain;
    inv().PermanentBoosterMiniCannonDamage->Count = c.permanentMini;
    inv().PermanentBoosterMoney->Count = c.permanentMoney;
    // Two hours ago is long expired; half an hour ago is still running.
    inv().BoosterCooler->LastUse = Noon() - (c.timedCooler ? 1800000 : 7200000);
    // LastUse is written directly instead of calling Activate(), which would always start the hour
    // at the current time.
    inv().BoosterMainDamage->LastUse = Noon() - (c.timedMain ? 1800000 : 7200000);
    inv().BoosterMiniCannonDamage->LastUse = Noon() - (c.timedMini ? 1800000 : 7200000);
    inv().BoosterMoney->LastUse = Noon() - (c.timedMoney ? 1800000 : 7200000);
    // The quest level feeds both damage multipliers but neither cooling nor money. At level 5 its
    // factor is 1.15, so main damage with two permanent units and the timed booster is 1.3 * 1.3 *
    // 1.15 = 1.9435.
    player.AdsQuestLevel = c.adsQuestLevel;
    EXPECT_FLOAT_EQ(inv().GetCoolerMultiplier(), c.cooler);
    EXPECT_FLOAT_EQ(inv().GetMainDamageMultiplier(), c.main);
    EXPECT_FLOAT_EQ(inv().GetMiniCannonDamageMultiplier(), c.mini);
    EXPECT_FLOAT_EQ(inv().GetMoneyMultiplier(), c.money);
  }
}

TEST_F(InventoryTest, TimedFactorLapsesWhenTheHourEnds) {
  inv().BoosterCooler->Activate();
  inv().PermanentBoosterCooler->Count = 2;
  clock.AdvanceMillis(3600000);
  // During the hour the result would be 1.4 * 1.4 = 1.96. At exactly 3600000 ms the timed factor
  // drops to 1 and only the two permanent units remain, 1 + 2 * 0.2 = 1.4.
  EXPECT_FLOAT_EQ(inv().GetCoolerMultiplier(), 1.4f);
}

using InventoryTranslatedTest = TranslatedShopFixture;

// Waking before the table would leave Russian names; waiting for a table that had already
// loaded would leave the shop empty.
TEST_P(InventoryTranslatedTest, BuildsTheCatalogueInTheCurrentLanguage) {
  // Fatal: an empty list would mean that the inventory is still waiting for the table.
  ASSERT_EQ(inv().Items.size(), 12u);
  EXPECT_EQ(inv().FastCold->Name, "Fast cooling pill");
  EXPECT_EQ(inv().BoosterMainDamage->Name, "Damage booster");
  // A text without a translation is shown as written, so a gap in the table gives a Russian name
  // and not an empty one.
  EXPECT_EQ(inv().BoosterMoney->Name, "Бустер денег");  // not in the table
  EXPECT_EQ(inv().BoosterMainDamage->Description, "+30% for 1 hour");
}

// The shop's labels and the booster overview read these names: a change of language
// names the catalogue again, back and forth.
TEST_P(InventoryTranslatedTest, NamesTheCatalogueAgainOnEveryLanguageChange) {
  for (const auto& [language, name, description] :
       {std::tuple{0, "Бустер урона", "+30% на 1 час"}, std::tuple{1, "Damage booster", "+30% for 1 hour"}}) {
    translator->ChangeLanguage(language);
    EXPECT_EQ(inv().BoosterMainDamage->Name, name);
    EXPECT_EQ(inv().BoosterMainDamage->Description, description);
  }
  EXPECT_EQ(inv().Items.size(), 12u);
}

// Runs both waking orders. In one the inventory finds the table loaded and builds at once; in the
// other it has to wait for the event.
INSTANTIATE_TEST_SUITE_P(TranslatorWakesFirst, InventoryTranslatedTest, ::testing::Bool());

using InventoryInitTest = ShopFixture;

TEST_F(InventoryInitTest, BuildsAtOnceWhenTheTableHasLoaded) {
  // The scene is loaded already, so the translator wakes, and loads, as it is added.
  Translator& translator = engine.scene().CreateObject("Translator").AddComponent<Translator>();
  // The precondition for the immediate path: with a table not yet loaded, Init() would wait and
  // the list below would be empty.
  ASSERT_TRUE(translator.bInited);
  // A new inventory is needed because the fixture's own was built during loading, before this
  // translator existed.
  Inventory late;
  late.Init();
  EXPECT_EQ(late.Items.size(), 12u);
}

TEST_F(InventoryInitTest, WaitsForTheTableAndForgetsTheWaitWhenDestroyed) {
  // A template is never woken: its translator stays unloaded.
  GameObject& holder = engine.scene().CreateTemplate("Translator");
  holder.AddComponent<Translator>();
  // Init() looks the translator up through Instance, so this must already point to the unwoken one
  // for the waiting path to be taken.
  ASSERT_EQ(Translator::Instance, holder.GetComponent<Translator>());
  {
    // The scope destroys the inventory before the translator, which leaves the event free to be
    // examined afterwards.
    Inventory waiting;
    waiting.Init();
    EXPECT_TRUE(waiting.Items.empty());
    // One handler is registered and nothing is built: the items are listed only once the table
    // arrives.
    EXPECT_EQ(Translator::Instance->OnInitEvent.Count(), 1u);
  }
  // Destruction has to take the handler back, or the event would call into freed memory when the
  // table finally loads.
  EXPECT_EQ(Translator::Instance->OnInitEvent.Count(), 0u);
}
