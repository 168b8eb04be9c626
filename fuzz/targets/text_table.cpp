// Fuzz target: the text table "Tovam_translate" as the game finds it in its assets
// folder: any bytes, any number of "~" columns and lines. The whole scene is built on it
// in English, so every label, shop and dialog translates through it, and a few seconds
// of play follow.
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "localisation/Translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path assets = FuzzScratch() / "assets";
  std::filesystem::create_directories(assets);
  WriteFile(assets / "Tovam_translate.txt", text);
  MemoryPrefs prefs;
  FuzzGame game(prefs, {}, {}, assets.string());
  game.Play(60);
  if (Translator* t = Translator::Instance) {
    t->ChangeLanguage(0);
    t->ChangeLanguage(1);
  }
  // The lookups of any text of the table, in both columns and beyond them.
  const std::string probe = text.substr(0, text.find('~'));
  for (int column : {-2, 0, 1, 2, -1}) (void)Translator::Translate(probe, column);
  game.Play(30);
  return 0;
}
