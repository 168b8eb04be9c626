// Self-translating labels: translated when they start, again on every language change,
// and quiet once destroyed or when there is nothing to work on.
#include "localisation/LocalizedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "localisation/TranslatorFixture.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/TextLabel.h"

namespace {
const std::string kTable = "Russian~English\nУрон~Damage\nСила крита~Crit power\nЖаропрочность~Heat resistance";

class LocalizedTextTest : public TranslatorFixture {
 protected:
  TextLabel& AddLabel(const std::string& text, bool localized = true) {
    GameObject& go = engine->scene().CreateObject("label " + text);
    TextLabel& label = go.AddComponent<TextLabel>();
    label.text = text;
    if (localized) go.AddComponent<LocalizedText>();
    return label;
  }
};

TEST_F(LocalizedTextTest, LabelsFollowEveryLanguageChange) {
  Translator& t = LoadWith(kTable, "en");
  TextLabel& damage = AddLabel("Урон");
  TextLabel& crit = AddLabel("Сила крита");
  TextLabel& untranslated = AddLabel("Не в таблице");
  TextLabel& plain = AddLabel("Жаропрочность", false);
  Frame();
  EXPECT_EQ(damage.text, "Damage");
  EXPECT_EQ(crit.text, "Crit power");

  // Back to Russian from the English now on the labels, then to English again.
  const std::vector<std::pair<int, std::vector<std::string>>> steps = {
      {0, {"Урон", "Сила крита"}}, {1, {"Damage", "Crit power"}}, {0, {"Урон", "Сила крита"}}};
  for (const auto& [language, expected] : steps) {
    SCOPED_TRACE(language);
    t.ChangeLanguage(language);
    EXPECT_EQ(damage.text, expected[0]);
    EXPECT_EQ(crit.text, expected[1]);
    EXPECT_EQ(untranslated.text, "Не в таблице");
    EXPECT_EQ(plain.text, "Жаропрочность");  // no component, no translation
  }
}

TEST_F(LocalizedTextTest, RussianDeviceKeepsTheRussianText) {
  LoadWith(kTable, "ru");
  TextLabel& damage = AddLabel("Урон");
  TextLabel& englishInScene = AddLabel("Damage");
  Frame();
  EXPECT_EQ(damage.text, "Урон");
  EXPECT_EQ(englishInScene.text, "Урон");
}

TEST_F(LocalizedTextTest, ADestroyedLabelStopsListening) {
  Translator& t = LoadWith(kTable, "en");
  TextLabel& damage = AddLabel("Урон");
  Frame();
  ASSERT_EQ(t.OnChangeLanguageDelegate.Count(), 1u);
  engine->scene().Destroy(damage.gameObject());
  Frame();
  EXPECT_EQ(t.OnChangeLanguageDelegate.Count(), 0u);
  t.ChangeLanguage(0);  // would reach a destroyed label if it still listened
}

TEST_F(LocalizedTextTest, WithoutALabelOrATranslatorNothingHappens) {
  WriteTable(kTable);
  engine->scene().Load();
  TextLabel& noTranslator = AddLabel("Урон");
  engine->scene().CreateObject("bare").AddComponent<LocalizedText>();
  Frame();
  EXPECT_EQ(noTranslator.text, "Урон");

  Translator& t = AddTranslator();
  GameObject& bare = engine->scene().CreateObject("bare with translator");
  bare.AddComponent<LocalizedText>();
  Frame();
  t.ChangeLanguage(0);
  EXPECT_EQ(t.OnChangeLanguageDelegate.Count(), 1u);  // only the one that started after the translator
}

TEST_F(LocalizedTextTest, ALabelStartedBeforeLoadingKeepsItsTextUntilTheLanguageChanges) {
  WriteTable(kTable);
  engine->application.systemLanguage = "en";
  Translator& t = AddTranslator();
  t.gameObject().SetActive(false);  // not woken, so nothing loaded yet
  TextLabel& damage = AddLabel("Урон");
  engine->scene().Load();
  Frame();
  EXPECT_EQ(damage.text, "Урон");
  t.gameObject().SetActive(true);
  Frame();
  ASSERT_TRUE(t.bInited);
  EXPECT_EQ(damage.text, "Урон");
  t.ChangeLanguage(1);
  EXPECT_EQ(damage.text, "Damage");
}

// A made text is made again on each change, until other code writes over it; the label
// then translates what it shows, as a label fixed in the scene does.
TEST_F(LocalizedTextTest, AMadeTextIsMadeAgainUntilSomethingElseWritesTheLabel) {
  Translator& t = LoadWith(kTable + "\nУр. {0}~Lvl {0}", "en");
  TextLabel& level = AddLabel("", false);
  TextLabel& shown = AddLabel("", false);
  Frame();
  int made = 0;
  LocalizedText::Show(level, [&made] {
    ++made;
    return FormatText(Translator::Translate("Ур. {0}"), std::vector<std::string>{"2"});
  });
  LocalizedText::Show(shown, "Урон");
  EXPECT_EQ(level.text, "Lvl 2");
  EXPECT_EQ(shown.text, "Damage");

  t.ChangeLanguage(0);  // heard at once, before the labels' start step
  EXPECT_EQ(level.text, "Ур. 2");
  EXPECT_EQ(shown.text, "Урон");
  const int before = made;
  level.text = "Урон";  // another writer: the maker's turn ends
  t.ChangeLanguage(1);
  EXPECT_EQ(made, before);
  EXPECT_EQ(level.text, "Damage");
  EXPECT_EQ(shown.text, "Damage");
  LocalizedText::Show(level, "Сила крита");
  Frame();
  EXPECT_EQ(t.OnChangeLanguageDelegate.Count(), 2u);  // one listener a label, however often shown
}
}  // namespace
