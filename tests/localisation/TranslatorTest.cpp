// The translator: loading the table, choosing the language, and a lookup that must give
// the row a scan in file order would give, whatever the table holds.
#include "localisation/Translator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "localisation/TranslatorFixture.h"
#include "platform/Scene.h"
#include "platform/ui/TextLabel.h"

namespace {
// One header line and one row, with '~' between the columns: 0 is Russian, 1 is English. There is
// no newline at the end, because the table keeps an empty line as a row.
const std::string kDamageTable = "Russian~English\nУрон~Damage";

using TranslatorTest = TranslatorFixture;

TEST_F(TranslatorTest, DeviceLanguageChoosesTheColumnAtTheFirstLookup) {
  struct Case {
    const char* device;
    int column;
    const char* shows;
  };
  const Case cases[] = {
      {"en", 1, "Damage"}, {"uk", 1, "Damage"}, {"be", 1, "Damage"},  {"de", 1, "Damage"},
      {"", 1, "Damage"},   {"ru", 0, "Урон"},   {"ru-RU", 0, "Урон"}, {"ru_RU", 0, "Урон"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // A translator chooses its language once, so each device code needs a new engine and a new
    // translator.
    Restart();
    Translator& t = LoadWith(kDamageTable, c.device);
    EXPECT_EQ(t.langIndex, -1);  // loading alone chooses nothing
    // Leaving out the column asks for the current language, and this first such lookup is what
    // makes the choice; langIndex stays -1 until then.
    EXPECT_EQ(Translator::Translate("Урон"), c.shows);
    EXPECT_EQ(t.langIndex, c.column);
  }
}

TEST_F(TranslatorTest, ExplicitColumnsIgnoreTheDeviceLanguage) {
  // A text finds its row from either column, so one that is already in the wanted language comes
  // back unchanged.
  for (const char* device : {"en", "ru"}) {
    SCOPED_TRACE(device);
    Restart();
    LoadWith(kDamageTable, device);
    EXPECT_EQ(Translator::Translate("Урон", 1), "Damage");
    EXPECT_EQ(Translator::Translate("Damage", 0), "Урон");
    EXPECT_EQ(Translator::Translate("Damage", 1), "Damage");
    EXPECT_EQ(Translator::Translate("Урон", 0), "Урон");
  }
}

TEST_F(TranslatorTest, LanguageIsChosenOnceAndNotAgainWhenTheDeviceChanges) {
  Translator& t = LoadWith(kDamageTable, "en");
  EXPECT_EQ(Translator::Translate("Урон"), "Damage");
  // The device language is read at the first lookup only; langIndex keeps the 1 chosen above.
  engine->application.systemLanguage = "ru";
  EXPECT_EQ(Translator::Translate("Урон"), "Damage");
  EXPECT_EQ(t.langIndex, 1);
}

TEST_F(TranslatorTest, LookupBeforeLoadingReturnsTheTextAndChoosesNoLanguage) {
  WriteTable(kDamageTable);
  // No translator exists at this point, and the static call must still answer with the text
  // itself.
  EXPECT_EQ(Translator::Translate("Урон"), "Урон");
  Translator& t = AddTranslator();  // created, but the scene has not woken it
  EXPECT_FALSE(t.bInited);
  // An absent Dict means not loaded yet. A missing file gives a Dict that is present but empty, so
  // the two states can be told apart.
  EXPECT_FALSE(t.Dict.has_value());
  EXPECT_EQ(Translator::Translate("Урон", 1), "Урон");
  EXPECT_EQ(t.langIndex, -1);
}

TEST_F(TranslatorTest, TheFirstMatchingRowInFileOrderWins) {
  // "Shield" is column 1 of row 0 and column 0 of row 1; "Купол" column 0 of row 2 and
  // column 1 of row 3; "Урон" leads two rows.
  LoadWith("Russian~English\nЩит~Shield\nShield~Броня\nКупол~Dome\nКрыша~Купол\nУрон~Damage\nУрон~Harm", "en");
  struct Case {
    const char* text;
    int column;
    const char* expected;
  };
  const Case cases[] = {
      {"Shield", 0, "Щит"}, {"Shield", 1, "Shield"}, {"Купол", 1, "Dome"},
      {"Купол", 0, "Купол"}, {"Урон", 1, "Damage"},  {"Harm", 0, "Урон"},
      {"Броня", 0, "Shield"}, {"Крыша", -2, "Купол"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " column " + std::to_string(c.column));
    EXPECT_EQ(Translator::Translate(c.text, c.column), c.expected);
  }
}

TEST_F(TranslatorTest, MatchingIsExactAndCaseSensitive) {
  LoadWith(kDamageTable, "en");
  // The empty text is a miss like the others here, because no cell of this table is empty; a whole
  // line of the file is no key either.
  for (const char* text : {"урон", "Урон ", " Урон", "damage", "DAMAGE", "Урон~Damage", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Translator::Translate(text, 0), text);
    EXPECT_EQ(Translator::Translate(text, 1), text);
  }
}

TEST_F(TranslatorTest, LoadingLogsTheLineCountAndEachHeaderColumnAndKeepsEveryOtherLine) {
  const Translator& t = LoadWith("Russian~English~Notes\nУрон~Damage\n\nа~~б\nОдин", "en");
  EXPECT_EQ(engine->log.CountDebug("Lines = 5"), 1u);
  for (const char* column : {"Russian", "English", "Notes"}) EXPECT_EQ(engine->log.CountDebug(column), 1u) << column;
  ASSERT_TRUE(t.Dict.has_value());
  // The header counts among the five lines but is no row. The empty line stays as a row with one
  // empty cell, and "а~~б" keeps its empty middle cell, so later columns do not shift.
  const std::vector<Translator::Row> expected = {{"Урон", "Damage"}, {""}, {"а", "", "б"}, {"Один"}};
  EXPECT_EQ(*t.Dict, expected);
}

TEST_F(TranslatorTest, LoadsOnceAndRunsTheLoadedListenersOnce) {
  WriteTable(kDamageTable);
  Translator& t = AddTranslator();
  int loaded = 0;
  bool tableReadyInListener = false;
  // Subscribed before the scene loads, because the event runs during loading. The lookup inside
  // the listener shows that the table is already usable when the event is raised.
  t.OnInitEvent.Subscribe([&] {
    ++loaded;
    tableReadyInListener = t.Dict.has_value() && Translator::Translate("Урон", 1) == "Damage";
  });
  engine->scene().Load();
  EXPECT_TRUE(t.bInited);
  // Later frames must neither read the table again nor repeat the event.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(tableReadyInListener);
  EXPECT_EQ(engine->log.CountDebug("Lines = "), 1u);
}

TEST_F(TranslatorTest, AFrameLoadsATranslatorThatHasNotLoadedYet) {
  WriteTable(kDamageTable);
  Translator& t = AddTranslator();
  // Update is a second way into loading, used while bInited is still false.
  t.Update();  // as the engine would if its creation step had not loaded
  EXPECT_TRUE(t.bInited);
  EXPECT_EQ(Translator::Translate("Урон", 1), "Damage");
}

TEST_F(TranslatorTest, MissingTableGivesAnEmptyTableALogLineAndStillRunsTheLoadedListeners) {
  // No table is written, so the resources folder lacks the file. Loading still completes, and
  // listeners that wait for it are not left hanging.
  Translator& t = AddTranslator();
  int loaded = 0;
  t.OnInitEvent.Subscribe([&] { ++loaded; });
  engine->scene().Load();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(t.bInited);
  ASSERT_TRUE(t.Dict.has_value());
  EXPECT_TRUE(t.Dict->empty());
  EXPECT_TRUE(engine->log.ContainsDebug("Tovam_translate"));
  EXPECT_EQ(Translator::Translate("Урон"), "Урон");
}

TEST_F(TranslatorTest, CarriageReturnLineEndsStayOnTheLastColumn) {
  // Lines are split at '\n' alone, so the '\r' becomes part of the last cell, both in what a
  // lookup returns and in what it matches. The shipped table is tested to hold none.
  LoadWith("Russian~English\r\nУрон~Damage\r\nЩит~Shield", "en");
  EXPECT_EQ(engine->log.CountDebug("English\r"), 1u);
  EXPECT_EQ(Translator::Translate("Урон", 1), "Damage\r");
  EXPECT_EQ(Translator::Translate("Damage", 0), "Damage");  // the bare text no longer matches
  EXPECT_EQ(Translator::Translate("Damage\r", 0), "Урон");
  EXPECT_EQ(Translator::Translate("Shield", 0), "Щит");     // the last line has no line end
}

TEST_F(TranslatorTest, ARowWithoutTheRequestedColumnGivesTheTextBack) {
  // Rows here have one, one and three cells. Only the first two cells are searched, so "Deux"
  // finds nothing, although column 2 can be asked for and "Два" gives "Deux". Of the negative
  // columns tried, -2 means the current language, while -1 and -7 name no column.
  LoadWith("Russian~English\nОдин\n\nДва~Two~Deux", "en");
  struct Case {
    const char* text;
    int column;
    const char* expected;
  };
  const Case cases[] = {
      {"Один", 1, "Один"}, {"Один", -2, "Один"}, {"Один", 0, "Один"}, {"", 1, ""},
      {"Два", 2, "Deux"},  {"Deux", 1, "Deux"},  {"Два", 3, "Два"},   {"Два", -1, "Два"},
      {"Two", -7, "Two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " column " + std::to_string(c.column));
    EXPECT_EQ(Translator::Translate(c.text, c.column), c.expected);
  }
}

TEST_F(TranslatorTest, ChangeLanguageSwitchesTheColumnAndTellsTheListeners) {
  Translator& t = LoadWith(kDamageTable, "en");
  int told = 0;
  t.OnChangeLanguageDelegate.Subscribe([&] { ++told; });
  // No lookup has run yet, so this call sets the language itself, and the device's "en" has no say
  // in the next lookup.
  t.ChangeLanguage(0);
  EXPECT_EQ(t.langIndex, 0);
  EXPECT_EQ(Translator::Translate("Damage"), "Урон");
  t.ChangeLanguage(1);
  EXPECT_EQ(Translator::Translate("Урон"), "Damage");
  EXPECT_EQ(told, 2);
}

TEST_F(TranslatorTest, ChangeLanguageRefusesAColumnThatIsNoLanguage) {
  // The third column exists in the table and is still refused: the limit is the two languages, not
  // the width of the header.
  Translator& t = LoadWith("Russian~English~Notes\nУрон~Damage~note", "en");
  // This lookup settles langIndex at 1, so the loop can show that each refused call leaves it
  // there.
  EXPECT_EQ(Translator::Translate("Урон"), "Damage");
  int told = 0;
  t.OnChangeLanguageDelegate.Subscribe([&] { ++told; });
  for (int bad : {-2, -1, 2, 7}) {
    SCOPED_TRACE(bad);
    // Cleared each time, so the line found below belongs to this call and not to an earlier one.
    engine->log.Clear();
    t.ChangeLanguage(bad);
    EXPECT_EQ(t.langIndex, 1);
    EXPECT_TRUE(engine->log.ContainsDebug("ChangeLanguage"));
  }
  EXPECT_EQ(told, 0);
  EXPECT_EQ(Translator::Translate("Урон"), "Damage");
}

TEST_F(TranslatorTest, TheFirstTranslatorIsTheInstanceUntilItIsDestroyed) {
  WriteTable(kDamageTable);
  Translator& first = AddTranslator("first");
  Translator& second = AddTranslator("second");
  // The instance is set when the component is added, before anything is loaded.
  EXPECT_EQ(Translator::Instance, &first);
  engine->scene().Load();
  // A later translator that goes must not clear the instance, which belongs to the first. Each
  // Destroy is followed by a frame before the check.
  engine->scene().Destroy(second.gameObject());
  Frame();
  EXPECT_EQ(Translator::Instance, &first);
  engine->scene().Destroy(first.gameObject());
  Frame();
  EXPECT_EQ(Translator::Instance, nullptr);
}

// The table and the language belong to the translator of the run: once it is gone texts
// show as written, and the next run loads and chooses afresh.
TEST_F(TranslatorTest, TheTableAndTheLanguageGoWithTheTranslator) {
  Translator& t = LoadWith(kDamageTable, "en");
  EXPECT_EQ(Translator::Translate("Урон"), "Damage");
  engine->scene().Destroy(t.gameObject());
  Frame();
  ASSERT_EQ(Translator::Instance, nullptr);
  EXPECT_EQ(Translator::Translate("Урон"), "Урон");

  // The new engine shares the folder and the store with the old one, so anything left of the old
  // table would have to come from static state.
  Restart();
  WriteTable("Russian~English\nЩит~Shield");
  Translator& next = AddTranslator();
  EXPECT_EQ(Translator::Translate("Щит"), "Щит") << "not loaded yet";
  // Set after the lookup above: had that one already chosen a language, the new device code would
  // come too late and langIndex would not be 0.
  engine->application.systemLanguage = "ru";
  engine->scene().Load();
  EXPECT_EQ(Translator::Translate("Shield"), "Щит");
  EXPECT_EQ(Translator::Translate("Урон", 1), "Урон") << "the old table is gone";
  EXPECT_EQ(next.langIndex, 0);
}

TEST_F(TranslatorTest, TryTranslateTextRewritesTheLabelInTheCurrentLanguage) {
  LoadWith("Russian~English\nУрон~Damage\nЩит~Shield", "en");
  TextLabel& label = engine->scene().CreateObject("label").AddComponent<TextLabel>();
  // The label's own text is the key. A text already in the current language and a text without a
  // row both stay as they are.
  for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
           {"Урон", "Damage"}, {"Shield", "Shield"}, {"Не в таблице", "Не в таблице"}}) {
    label.text = before;
    Translator::TryTranslateText(label);
    EXPECT_EQ(label.text, after);
  }
}

// The index must answer exactly as the plain scan in file order over both columns.
std::string ScanLookup(const std::vector<Translator::Row>& rows, const std::string& text, int column) {
  for (const Translator::Row& row : rows) {
    // The sizes are checked first because a row may have a single cell.
    const bool matches = (!row.empty() && row[0] == text) || (row.size() > 1 && row[1] == text);
    if (!matches) continue;
    // The first matching row settles the answer even when it lacks the column; the scan does not
    // go on to a later row that has it.
    if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return text;
    return row[static_cast<std::size_t>(column)];
  }
  return text;
}

TEST_F(TranslatorTest, IndexedLookupAgreesWithAScanInFileOrder) {
  // So few words in up to eight rows make repeats, empty cells and words found in both columns
  // common, which is where an index could differ from a scan.
  const std::vector<std::string> words = {"", "А", "Б", "В", "a", "b", "c"};
  std::mt19937 rng(20260314);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  std::uniform_int_distribution<int> rowCount(0, 8), columnCount(1, 3);
  for (int table = 0; table < 150; ++table) {
    std::string file = "Russian~English";
    const int rows = rowCount(rng);
    for (int r = 0; r < rows; ++r) {
      file += "\n";
      const int columns = columnCount(rng);
      // The separator goes before every cell but the first. A row with one empty word becomes an
      // empty line, and no rows at all leaves just the header.
      for (int c = 0; c < columns; ++c) file += (c ? "~" : "") + words[pick(rng)];
    }
    SCOPED_TRACE(file);
    Restart();
    const Translator& t = LoadWith(file, "en");
    ASSERT_TRUE(t.Dict.has_value());
    // The scan runs over the rows as loaded, not as generated, so this test compares the lookup
    // alone and not the parsing.
    const std::vector<Translator::Row> dict = *t.Dict;
    // Column -2 is left out because Translate takes it as the current language, which ScanLookup
    // knows nothing of.
    for (const std::string& w : words)
      for (int column : {-1, 0, 1, 2, 3}) ASSERT_EQ(Translator::Translate(w, column), ScanLookup(dict, w, column)) << w << " " << column;
  }
}

TEST(TranslatorLanguage, RussianCodesGiveColumnZeroAndEverythingElseColumnOne) {
  // Russian is "ru" in either case, alone or followed by '-' or '_'. Longer words such as "rus" do
  // not count, nor does a Russian region behind another language, as in "en-RU".
  const std::pair<const char*, int> cases[] = {{"ru", 0}, {"ru-RU", 0}, {"ru_RU", 0}, {"RU", 0},    {"ru_RU.UTF-8", 0},
                                               {"en", 1}, {"uk", 1},    {"be", 1},    {"rus", 1},  {"r", 1},
                                               {"", 1},   {"en-RU", 1}, {"kk_RU", 1}, {"Russian", 1}};
  for (const auto& [code, column] : cases) EXPECT_EQ(Translator::LanguageIndexFor(code), column) << code;
}
}  // namespace
