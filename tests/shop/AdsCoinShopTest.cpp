// The perk shop: its catalogue and list order, the loaded counts, the sums of owned perks
// and the short-number texts.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shop/AdsCoinShop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "shop/ShopFixture.h"

namespace {
// One expected perk. The row names the shop's field instead of holding a perk, so the same table
// can check a bare shop as well as the one the fixture has set up.
struct PerkRow {
  // Pointer to a member that is itself a unique_ptr: shop.*field yields the owner, which is
  // dereferenced once more to reach the perk.
  std::unique_ptr<AdsCoinShopPerk> AdsCoinShop::*field;
  // The internal name, which stays the same in every language; stored counts and purchase reports
  // use it as their key.
  const char* name;
  const char* displayName;
  const char* shortText;
  int cost;
  float value;
  // 1 for a perk sold once, -1 for one without a limit.
  int maxCount;
};

// The order of the rows matters: the list test compares row i with Items[i]. A perk added to the
// shop needs its row at the same position.
const PerkRow kCatalogue[] = {
    {&AdsCoinShop::UnlimBoosterMaxTemperature, "Max temperature perk", "Перк максимальной температуры", "+10°C", 50, 10,
     -1},
    {&AdsCoinShop::UnlimBoosterMiniCannonDamage, "Minigun damage perk", "Перк урона мини-пушек", "+1", 50, 1, -1},
    {&AdsCoinShop::UnlimBoosterHeatResistance, "Heat resistance perk", "Перк жаропрочности", "+1%", 50, 1, -1},
    {&AdsCoinShop::SmallCoolerPerk, "Small cooler perk", "Малый перк кулеров", "+0.5°C/сек", 250, 0.5f, 1},
    {&AdsCoinShop::MediumCoolerPerk, "Middle cooler perk", "Средний перк кулеров", "+0.8°C/сек", 500, 0.8f, 1},
    {&AdsCoinShop::BigCoolerPerk, "Big cooler perk", "Большой перк кулеров", "+1.2°C/сек", 1000, 1.2f, 1},
    {&AdsCoinShop::BoosterAdsCoinPerk1, "More AdsCoin per ad 1", "Больше AdsCoin за рекламу I", "+5 AdsCoin", 300, 5,
     1},
    {&AdsCoinShop::BoosterAdsCoinPerk2, "More AdsCoin per ad 2", "Больше AdsCoin за рекламу II", "+5 AdsCoin", 500, 5,
     1},
    {&AdsCoinShop::BoosterAdsCoinPerk3, "More AdsCoin per ad 3", "Больше AdsCoin за рекламу III", "+5 AdsCoin", 700, 5,
     1},
    {&AdsCoinShop::BoosterRewardedMoneyPerk1, "More Coin per ad 1", "Больше денег за рекламу I", "+20%", 100, 20, 1},
    {&AdsCoinShop::BoosterRewardedMoneyPerk2, "More Coin per ad 2", "Больше денег за рекламу II", "+30%", 200, 30, 1},
    {&AdsCoinShop::BoosterRewardedMoneyPerk3, "More Coin per ad 3", "Больше денег за рекламу III", "+50%", 400, 50, 1},
    {&AdsCoinShop::SmallDamagePerk, "Small damage perk", "Малый перк урона", "+3", 100, 3, 1},
    {&AdsCoinShop::MediumDamagePerk, "Middle damage perk", "Средний перк урона", "+10", 300, 10, 1},
    {&AdsCoinShop::BigDamagePerk, "Big damage perk", "Большой перк урона", "+25", 1000, 25, 1},
    {&AdsCoinShop::HandCoolerPerk, "Tap-tap cooler", "Тап-тап кулер", "Ручной кулер: -1°C за тап", 1000, 1, 1},
    {&AdsCoinShop::AdsMiniCannonPerk, "ADS Mini-gun", "Рекламная мини-пушка", "Золотая мини-пушка", 1500, 1, 1},
    {&AdsCoinShop::BoosterPercentEffects, "Trigger effects chances", "Шансы вылета эффектов", "+2%", 1500, 2, 1},
    {&AdsCoinShop::AdsProjectilePerk, "AdsCoin Generator", "Генератор AdsCoin", "0.5% шанс +1 AdsCoin за выстрел", 1500,
     0.5f, 1},
    {&AdsCoinShop::TripleFirePerk, "Multi shot", "Мульти выстрел", "5% шанс пяти выстрелов", 1500, 5, 1},
    {&AdsCoinShop::BoosterRewardEmerald1, "More crystals per ads 1", "Больше кристаллов за рекламу I", "+2", 500, 2, 1},
    {&AdsCoinShop::BoosterRewardEmerald2, "More crystals per ads 2", "Больше кристаллов за рекламу II", "+3", 1000, 3,
     1},
    {&AdsCoinShop::BoosterRewardEmerald3, "More crystals per ads 3", "Больше кристаллов за рекламу III", "+5", 2000, 5,
     1},
};
}  // namespace

// The constructor alone fills in price and value; names, the list and the missing limits come with
// Init. That is why every row expects a MaxCount of 1 here, even those whose maxCount is -1.
TEST(AdsCoinShop, BeforeInitPerksHaveOnlyPriceAndValue) {
  AdsCoinShop shop;
  EXPECT_TRUE(shop.Items.empty());
  for (const PerkRow& row : kCatalogue) {
    const AdsCoinShopPerk& perk = *(shop.*row.field);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(perk.Cost, row.cost);
    EXPECT_EQ(perk.Value, row.value);
    EXPECT_EQ(perk.MaxCount, 1);  // the unlimited ones become unlimited at set-up
    EXPECT_EQ(perk.Count, 0);
    EXPECT_TRUE(perk.Name.empty());
  }
}

using AdsCoinShopTest = ShopFixture;

TEST_F(AdsCoinShopTest, ListsTheTwentyThreePerksInDisplayOrder) {
  // Stops the test on a wrong length, because the loop indexes Items by the table's size and would
  // read past the end of a shorter list.
  ASSERT_EQ(perks().Items.size(), std::size(kCatalogue));
  for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
    const PerkRow& row = kCatalogue[i];
    const AdsCoinShopPerk& perk = *perks().Items[i];
    SCOPED_TRACE(row.name);
    // Items must point at the very objects the fields own, not at copies. Otherwise a purchase
    // made through the list would not show in the sums, which follow the counts set through the
    // fields.
    EXPECT_EQ(&perk, (perks().*row.field).get());
    EXPECT_EQ(perk.Name, row.name);
    EXPECT_EQ(perk.DisplayName, row.displayName);
    EXPECT_EQ(perk.SmallDescription, row.shortText);
    EXPECT_EQ(perk.Cost, row.cost);
    EXPECT_EQ(perk.Value, row.value);
    EXPECT_EQ(perk.MaxCount, row.maxCount);
  }
}

TEST_F(AdsCoinShopTest, OnlyFourPerksHaveADetailedDescription) {
  const std::pair<AdsCoinShopPerk*, const char*> detailed[] = {
      {perks().HandCoolerPerk.get(), "Открыть ручной кулер, который за каждый тап по нему остужает пушку на 1°C"},
      {perks().AdsMiniCannonPerk.get(), "Дополнительная золотая мини-пушка!"},
      {perks().AdsProjectilePerk.get(), "0.5% шанса при выстреле вы получаете +1 AdsCoin"},
      {perks().TripleFirePerk.get(), "5% шанса, что вместо одного выстрела будет сразу пять без дополнительного нагрева!"},
  };
  // Walks the whole list and not just the four, so a text that turns up on any other perk fails
  // too.
  for (const AdsCoinShopPerk* perk : perks().Items) {
    // Stays empty unless the perk is found in the table above.
    const char* expected = "";
    for (const auto& [owner, text] : detailed)
      if (owner == perk) expected = text;
    EXPECT_EQ(perk->DetailedDescription, expected) << perk->Name;
  }
}

TEST_F(AdsCoinShopTest, NoTwoPerksShareAName) {
  for (const AdsCoinShopPerk* a : perks().Items)
    for (const AdsCoinShopPerk* b : perks().Items) {
      // Skips a perk only when compared with itself, by address; two separate perks with the same
      // display name still fail.
      if (a == b) continue;
      EXPECT_NE(a->DisplayName, b->DisplayName) << a->Name << " and " << b->Name;
    }
}

TEST_F(AdsCoinShopTest, ShortTextOfTheCoolerPerksEndsInCyrillicSek) {
  // The bytes spell the Cyrillic letters U+0441, U+0435 and U+043A. The first two look just like
  // Latin c and e on screen, so the escapes show a mix-up that plain text would hide.
  EXPECT_EQ(perks().SmallCoolerPerk->SmallDescription, "+0.5°C/\xD1\x81\xD0\xB5\xD0\xBA");
}

TEST_F(AdsCoinShopTest, SecondInitNeitherDuplicatesNorReloads) {
  perks().BigDamagePerk->Count = 1;  // bought since the load, not saved yet
  // The count of 1 exists only in memory. Loading again would put the stored 0 back and lose the
  // purchase, and listing again would give 46 items.
  perks().Init();
  EXPECT_EQ(perks().Items.size(), 23u);
  EXPECT_EQ(perks().BigDamagePerk->Count, 1);
}

TEST_F(AdsCoinShopTest, SumsOverOwnedPerks) {
  using Field = std::unique_ptr<AdsCoinShopPerk> AdsCoinShop::*;
  // Expected results for one set of owned perks. Four of the sums start from 0, but rewardedMoney
  // is a multiplier that starts from 1 and takes the values as percentages: 20 and 50 give 1 + 70
  // / 100 = 1.7.
  struct Case {
    const char* what;
    // Each perk named here gets a Count of 1; all the others are set to 0.
    std::vector<Field> owned;
    float damage, cooler;
    int adsCoin;
    float rewardedMoney;
    int emerald;
  } cases[] = {
      {"nothing", {}, 0, 0, 0, 1, 0},
      {"all damage perks",
       {&AdsCoinShop::SmallDamagePerk, &AdsCoinShop::MediumDamagePerk, &AdsCoinShop::BigDamagePerk},
       38, 0, 0, 1, 0},
      {"all cooler perks",
       {&AdsCoinShop::SmallCoolerPerk, &AdsCoinShop::MediumCoolerPerk, &AdsCoinShop::BigCoolerPerk},
       0, 2.5f, 0, 1, 0},
      {"all AdsCoin perks",
       {&AdsCoinShop::BoosterAdsCoinPerk1, &AdsCoinShop::BoosterAdsCoinPerk2, &AdsCoinShop::BoosterAdsCoinPerk3},
       0, 0, 15, 1, 0},
      {"first and third rewarded-money perks",
       {&AdsCoinShop::BoosterRewardedMoneyPerk1, &AdsCoinShop::BoosterRewardedMoneyPerk3},
       0, 0, 0, 1.7f, 0},
      {"all rewarded-money perks",
       {&AdsCoinShop::BoosterRewardedMoneyPerk1, &AdsCoinShop::BoosterRewardedMoneyPerk2,
        &AdsCoinShop::BoosterRewardedMoneyPerk3},
       0, 0, 0, 2.0f, 0},
      {"all crystal perks",
       {&AdsCoinShop::BoosterRewardEmerald1, &AdsCoinShop::BoosterRewardEmerald2, &AdsCoinShop::BoosterRewardEmerald3},
       0, 0, 0, 1, 10},
      {"the unlimited and unlock perks count in no sum",
       {&AdsCoinShop::UnlimBoosterMaxTemperature, &AdsCoinShop::UnlimBoosterMiniCannonDamage,
        &AdsCoinShop::HandCoolerPerk, &AdsCoinShop::TripleFirePerk},
       0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one shop, so the counts of the previous case have to be cleared first.
    for (AdsCoinShopPerk* perk : perks().Items) perk->Count = 0;
    for (Field f : c.owned) (perks().*f)->Count = 1;
    // For example, all three damage perks give 3 + 10 + 25 = 38, and the three cooler perks 0.5 +
    // 0.8 + 1.2 = 2.5.
    EXPECT_FLOAT_EQ(perks().GetBoostDamage(), c.damage);
    EXPECT_FLOAT_EQ(perks().GetBoostCooler(), c.cooler);
    EXPECT_EQ(perks().GetBoostAdsCoinForAds(), c.adsCoin);
    EXPECT_FLOAT_EQ(perks().GetBoostRewardedMoneyForAds(), c.rewardedMoney);
    EXPECT_EQ(perks().GetBoostEmeraldForAds(), c.emerald);
  }
}

TEST_F(AdsCoinShopTest, IntegerSumsTruncateFractionalValues) {
  // Values that are not whole numbers do not occur in the catalogue, but a scene may set them.
  perks().BoosterAdsCoinPerk1->Value = 2.6f;
  // Truncating each value first would give 2 + 2 = 4. The 5 expected below shows that the AdsCoin
  // values are added as fractions and cut once at the end.
  perks().BoosterAdsCoinPerk2->Value = 2.6f;
  perks().BoosterAdsCoinPerk1->Count = 1;
  perks().BoosterAdsCoinPerk2->Count = 1;
  EXPECT_EQ(perks().GetBoostAdsCoinForAds(), 5);  // 5.2 truncated
  // The crystal sum works the other way round and cuts each value before adding. The two integer
  // sums must not be merged into one helper without keeping this difference.
  perks().BoosterRewardEmerald1->Value = 1.6f;
  perks().BoosterRewardEmerald2->Value = 1.6f;
  perks().BoosterRewardEmerald1->Count = 1;
  perks().BoosterRewardEmerald2->Count = 1;
  EXPECT_EQ(perks().GetBoostEmeraldForAds(), 2);  // each 1.6 truncated to 1, not 3.2 to 3
}

class AdsCoinShopLoadTest : public ShopFixture {
 protected:
  // The counts have to be stored before the shop is set up, since set-up reads them once. The keys
  // are the perks' internal names.
  void BeforeLoad() override {
    prefs.SetInt("Big damage perk", 1);
    prefs.SetInt("Max temperature perk", 4);
  }
};

TEST_F(AdsCoinShopLoadTest, SetUpEndsByLoadingTheStoredCounts) {
  EXPECT_EQ(perks().BigDamagePerk->Count, 1);
  EXPECT_EQ(perks().UnlimBoosterMaxTemperature->Count, 4);
  // Nothing was stored for this perk, and a missing key loads as 0.
  EXPECT_EQ(perks().SmallDamagePerk->Count, 0);
  // Only the big damage perk counts here; the four temperature perks belong to no damage sum.
  EXPECT_FLOAT_EQ(perks().GetBoostDamage(), 25);
}

TEST(AdsCoinShop, ShortestDecimalIsTheShortestTextThatReadsBack) {
  // The cases also fix the notation. Small fractions such as 0.00001 and whole numbers up to at
  // least 1e14 are written out in full, while 1e20 takes an exponent. 0.3333333 needs all seven
  // digits, as six would read back as a different float.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.5f, "0.5"},         {10, "10"},           {0.8f, "0.8"},       {1.2f, "1.2"},
               {0, "0"},              {0.1f, "0.1"},        {1500, "1500"},      {-2.5f, "-2.5"},
               {0.3333333f, "0.3333333"}, {123456.7f, "123456.7"}, {16777216, "16777216"}, {0.00001f, "0.00001"},
               {1e14f, "100000000000000"}, {1e20f, "1e+20"}};
  for (const auto& c : cases) {
    const std::string text = AdsCoinShop::ShortestDecimal(c.value);
    EXPECT_EQ(text, c.text);
    // Compared exactly and not within a tolerance, because the text must give back the very same
    // float.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
  }
}

class AdsCoinShopTranslatedTest : public TranslatedShopFixture {
 protected:
  void BeforeLoad() override {
    // The override replaces the fixture's own preparation, so that has to be called explicitly
    // before the stored count is added.
    TranslatedShopFixture::BeforeLoad();
    prefs.SetInt("Minigun damage perk", 3);
  }
};

// Waking before the table would leave Russian names; waiting for a table that had already
// loaded would leave the shop empty and the counts unloaded.
TEST_P(AdsCoinShopTranslatedTest, TranslatesDisplayTextsOnlyAndLoadsCountsAfterwards) {
  // An empty list would mean that the shop never set itself up, and the checks below would then
  // say little.
  ASSERT_EQ(perks().Items.size(), 23u);
  const AdsCoinShopPerk& minigun = *perks().UnlimBoosterMiniCannonDamage;
  EXPECT_EQ(minigun.DisplayName, "Minigun damage");
  // Name is the key for stored counts. If it were translated, the count of 3 stored under the
  // English name would not be found in another language.
  EXPECT_EQ(minigun.Name, "Minigun damage perk");
  EXPECT_EQ(minigun.Count, 3);
  EXPECT_EQ(perks().HandCoolerPerk->DetailedDescription, "Unlocks a hand cooler");
  EXPECT_EQ(perks().UnlimBoosterMaxTemperature->SmallDescription, "+10°C");  // short texts are never translated
  EXPECT_EQ(perks().SmallDamagePerk->DisplayName, "Малый перк урона");       // not in the table
}

// The perk shop's labels and questions read these texts: a change of language names the
// perks again, and their counts stay.
TEST_P(AdsCoinShopTranslatedTest, NamesThePerksAgainOnEveryLanguageChange) {
  // The reference is taken before the language changes and read after them, so renaming must alter
  // the existing perks in place. Replacing the objects would leave it dangling.
  const AdsCoinShopPerk& minigun = *perks().UnlimBoosterMiniCannonDamage;
  // Index 0 is Russian and 1 is English. Going to Russian first and then back shows that the
  // original texts are not lost once a translation has overwritten them.
  for (const auto& [language, name, detailed] :
       {std::tuple{0, "Перк урона мини-пушек", "Открыть ручной кулер, который за каждый тап по нему остужает пушку на 1°C"},
        std::tuple{1, "Minigun damage", "Unlocks a hand cooler"}}) {
    translator->ChangeLanguage(language);
    EXPECT_EQ(minigun.DisplayName, name);
    EXPECT_EQ(perks().HandCoolerPerk->DetailedDescription, detailed);
  }
  // The language is English at this point, but a text without a translation keeps its Russian
  // wording.
  EXPECT_EQ(perks().BoosterAdsCoinPerk2->DisplayName, "Больше AdsCoin за рекламу II");
  EXPECT_EQ(minigun.Count, 3);
  EXPECT_EQ(perks().Items.size(), 23u);
}

// Runs each test twice, once for each order in which the translator and the shop can wake.
INSTANTIATE_TEST_SUITE_P(TranslatorWakesFirst, AdsCoinShopTranslatedTest, ::testing::Bool());

using AdsCoinShopInitTest = ShopFixture;

TEST_F(AdsCoinShopInitTest, WaitsForTheTableAndForgetsTheWaitWhenDestroyed) {
  // A template is never woken: its translator stays unloaded.
  GameObject& holder = engine.scene().CreateTemplate("Translator");
  holder.AddComponent<Translator>();
  // The translator is already reachable through Instance although its table has not loaded. This
  // is the state in which Init has to wait instead of building the list.
  ASSERT_EQ(Translator::Instance, holder.GetComponent<Translator>());
  {
    // The inner block ends the shop's life while the translator lives on, so the last check sees
    // what the destructor leaves behind.
    AdsCoinShop waiting;
    waiting.Init();
    EXPECT_TRUE(waiting.Items.empty());
    // Exactly one listener: the shop has subscribed and will build its list when the table
    // arrives.
    EXPECT_EQ(Translator::Instance->OnInitEvent.Count(), 1u);
  }
  // A listener left behind would be called on a destroyed shop as soon as the table loaded.
  EXPECT_EQ(Translator::Instance->OnInitEvent.Count(), 0u);
}
