// Translator: the two-language text table ("Tovam_translate") and the static lookup
// every display passes its Russian texts through. One translator lives in the scene;
// the table and the chosen language are shared by the whole program.
#pragma once

#include <cstddef>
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

  // Column of the current language: -1 until the first lookup after loading, 0 Russian, 1 English.
  static int langIndex;
  static Translator* Instance;
  // One row per data line in file order; absent until a translator has loaded the table.
  // Read-only once loaded: the lookup index is built from it.
  static std::optional<std::vector<Row>> Dict;

  ChangeLanguageDelegate OnChangeLanguageDelegate;
  InitDelegate OnInitEvent;
  // True from the moment this translator starts loading.
  bool bInited = false;

  // -2 is the current language; 0, 1 (or a further column) that column. A text the table
  // does not hold, or a row without the column, comes back unchanged.
  static std::string Translate(const std::string& text_, int langIdx = -2);
  static void TryTranslateText(TextLabel& label);

  // Only the two columns the game ships with can be chosen; anything else is logged and ignored.
  void ChangeLanguage(int newLangIdx);

  // Column for a device language code: Russian ("ru", "ru-RU", "ru_RU") 0, anything else 1.
  static int LanguageIndexFor(const std::string& systemLanguage);

  // Every static back to its value at program start.
  static void ResetForTests();

  void Awake() override;
  void Update() override;

 private:
  void LoadTable();
  static const Row* FindRow(const std::string& text);
  static void RebuildIndex();

  // The first row holding a text in column 0 or 1. Rows go in in file order and the first
  // entry for a text stays, so this is the row a scan in file order would stop at.
  struct Index {
    std::unordered_map<std::string, std::size_t> firstRow;
    std::size_t rows = 0;
    bool built = false;
  };
  static Index index_;
  // The device language seen when the table was loaded, for lookups once the translator is gone.
  static std::string loadedSystemLanguage_;
};
