// Translator: the two-language text table ("Tovam_translate") and the static lookup
// every display passes its Russian texts through. One translator lives in the scene; the
// lookup reads the table and the chosen language of that one, the Instance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

class TextLabel;

class Translator : public Behaviour<Translator> {
 public:
  using Row = std::vector<std::string>;
  using ChangeLanguageDelegate = Event<>;
  using InitDelegate = Event<>;

  Translator();
  Translator(const Translator& other);
  ~Translator() override;

  static Translator* Instance;

  // Column of the current language: -1 until the first lookup after loading, 0 Russian, 1 English.
  int langIndex = -1;
  // One row per data line in file order; absent until this translator has loaded the table.
  // Read-only once loaded: the lookup index is built from it.
  std::optional<std::vector<Row>> Dict;

  ChangeLanguageDelegate OnChangeLanguageDelegate;
  InitDelegate OnInitEvent;
  // True from the moment this translator starts loading.
  bool bInited = false;

  // -2 is the current language; 0, 1 (or a further column) that column. A text the table
  // does not hold, or a row without the column, comes back unchanged; so does every text
  // while no Instance has loaded its table.
  static std::string Translate(const std::string& text_, int langIdx = -2);
  static void TryTranslateText(TextLabel& label);

  // Only the two columns the game ships with can be chosen; anything else is logged and ignored.
  void ChangeLanguage(int newLangIdx);

  // Column for a device language code: Russian ("ru", "ru-RU", "ru_RU") 0, anything else 1.
  static int LanguageIndexFor(const std::string& systemLanguage);

  // What every translation depends on: the translator that answers, its table and its
  // language. Equal keys give equal translations, so a label may keep its text.
  struct TextsKey {
    const Translator* instance = nullptr;
    std::uint64_t loads = 0;
    std::size_t rows = 0;
    int language = -1;
    bool operator==(const TextsKey&) const = default;
  };
  static TextsKey CurrentTextsKey();

  void Awake() override;
  void Update() override;

 private:
  void LoadTable();
  std::string Lookup(const std::string& text_, int langIdx);
  const Row* FindRow(const std::string& text);
  void RebuildIndex();

  // The first row holding a text in column 0 or 1. Rows go in in file order and the first
  // entry for a text stays, so this is the row a scan in file order would stop at.
  struct Index {
    std::unordered_map<std::string, std::size_t> firstRow;
    std::size_t rows = 0;
    bool built = false;
  };
  Index index_;
  std::uint64_t loads_ = 0;  // tables loaded, so a reload shows as another key
};
