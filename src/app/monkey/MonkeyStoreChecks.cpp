// MonkeyStoreChecks: the store, read afresh from its file after the game has saved, holds
// what the running game holds, and a restart gives back at least what was saved before it.
#include <map>
#include <sstream>
#include <variant>

#include "app/monkey/MonkeyInvariants.h"
#include "core/PlayerController.h"
#include "platform/desktop/SqlitePrefs.h"
#include "scene/GameScene.h"

namespace {

std::string ValueText(const Prefs::Value& v) {
  std::ostringstream out;
  if (const auto* i = std::get_if<std::int32_t>(&v)) out << *i;
  if (const auto* f = std::get_if<float>(&v)) out << *f;
  if (const auto* s = std::get_if<std::string>(&v)) out << '"' << *s << '"';
  return out.str();
}

double Number(const Prefs::Value& v, bool& numeric) {
  numeric = true;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* f = std::get_if<float>(&v)) return *f;
  numeric = false;
  return 0;
}

}  // namespace

std::string StoreHoldsGame(const MonkeyView& view) {
  PlayerController& pc = *view.parts.controller;
  pc.GameSave();
  std::string message;
  const std::unique_ptr<SqlitePrefs> fresh = SqlitePrefs::OpenReadOnly(view.store.File(), &message);
  if (!fresh) return "the store cannot be read back: " + message;
  std::map<std::string, Prefs::Value> read;
  for (const Prefs::Entry& e : fresh->List()) read[e.key] = e.value;
  for (const Prefs::Entry& e : view.store.List()) {
    const auto it = read.find(e.key);
    if (it == read.end()) {
      if (std::string found = "the store read back lacks \"" + e.key + "\" the game holds"; view.Counts(found)) return found;
    }
    if (!(it->second == e.value))
      if (std::string found = "the store read back holds " + e.key + " = " + ValueText(it->second) + ", the game " + ValueText(e.value); view.Counts(found)) return found;
  }
  // The player's own numbers, as the game holds them now.
  auto expect = [&](const char* key, const Prefs::Value& value) -> std::string {
    const auto it = read.find(key);
    if (it == read.end() || !(it->second == value))
      return std::string("the store read back holds ") + key + " = " +
             (it == read.end() ? std::string("nothing") : ValueText(it->second)) + ", the game " + ValueText(value);
    return "";
  };
  for (const std::string& wrong : {expect("Lvl", pc.Lvl), expect("Money", pc.Money), expect("Emerald", pc.Emerald),
                                   expect("AdsCoin", pc.AdsCoin)})
    if (!wrong.empty()) {
      if (std::string found = wrong; view.Counts(found)) return found;
    }
  if (view.before.restartPending) {
    // Nothing the game had saved before it was closed comes back smaller or not at all.
    for (const Prefs::Entry& e : view.before.savedBeforeRestart) {
      const auto it = read.find(e.key);
      if (it == read.end()) {
        if (std::string found = "after a restart the store lost what was saved: " + e.key + " is gone"; view.Counts(found)) return found;
      }
      // Counts, levels and the money only grow while no time passes; what cools or
      // refills with time (the temperature, the nitro) is no progress.
      const bool progress = std::holds_alternative<std::int32_t>(e.value) || e.key == "Money";
      bool numericBefore = false, numericAfter = false;
      const double before = Number(e.value, numericBefore), after = Number(it->second, numericAfter);
      if (progress && numericBefore && numericAfter && after < before)
        if (std::string found = "after a restart the store lost what was saved: " + e.key + " = " + ValueText(it->second) +
               ", saved before it " + ValueText(e.value); view.Counts(found)) return found;
    }
  }
  return "";
}
