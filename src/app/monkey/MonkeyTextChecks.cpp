// MonkeyTextChecks: the screen speaks the player's language only (AdsCoin, HP, the number
// suffixes and the degree's C are the Latin allowed in Russian), and shows no broken
// number, unfilled pattern, negative balance or empty price. A tier's Roman numeral
// ("Больше денег за рекламу II") is a number in both languages; the developer mode's own
// labels (the last ad callback's name) are for the developer, not the player.
#include <cctype>
#include <set>
#include <string>

#include "app/monkey/MonkeyInvariants.h"
#include "localisation/Translator.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/DisplaySettings.h"

namespace {

bool IsCyrillicLead(unsigned char c) { return c == 0xD0 || c == 0xD1; }

// Latin words a Russian screen may show.
const std::set<std::string>& AllowedLatin() {
  static const std::set<std::string> words = {"AdsCoin", "HP", "K",  "M",  "B",  "T",  "aa", "ab",
                                              "ac",      "ad", "ae", "af", "ag", "x",  "C"};
  return words;
}

// The tiers of a name, "I", "II", "III", as Russian writes them too. An English "I" never
// comes alone: the words around it are caught.
bool IsTierMark(const std::string& word) { return word == "I" || word == "II" || word == "III"; }

bool IsDeveloperOnly(const MonkeyView& view, const GameObject& o) {
  const DisplaySettings* display = view.engine.scene().FindObjectOfType<DisplaySettings>(true);
  if (!display) return false;
  for (const GameObject* own : display->DeveloperOnly)
    if (own && IsWithin(o, *own)) return true;
  return false;
}

std::string Quote(const TextLabel& label, const std::string& text) {
  return "\"" + PathName(label.gameObject()) + "\" (\"" + (text.size() > 60 ? text.substr(0, 57) + "..." : text) + "\")";
}

// Labels that show money the player has, named as the HUD's counters are.
bool IsBalance(const std::string& name) {
  return name == "PlayerMoney" || name == "PlayerEmerald" || name == "PlayerAdsCoin" || name == "TextAdsCoin";
}

}  // namespace

std::string PlayersLanguage(const MonkeyView& view) {
  const Translator* translator = Translator::Instance;
  const bool russian = !translator || translator->langIndex != 1;
  for (const ShownLabel& shown : ShownLabels(view, 0.05f)) {
    const TextLabel& label = *shown.item->label;
    if (IsDeveloperOnly(view, label.gameObject())) continue;
    const std::string& text = label.displayText();
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.find("{0}") != std::string::npos || text.find("{1}") != std::string::npos)
      if (std::string found = "the label " + Quote(label, text) + " shows an unfilled pattern"; view.Counts(found)) return found;
    // Words made of Latin letters, and whether a Cyrillic letter is anywhere.
    bool cyrillic = false;
    for (std::size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (IsCyrillicLead(c)) {
        cyrillic = true;
        i += 2;
        continue;
      }
      if (!std::isalpha(c)) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
      const std::string word = text.substr(i, end - i);
      std::string low;
      for (char w : word) low += static_cast<char>(std::tolower(static_cast<unsigned char>(w)));
      // A word glued to digits or dots is a number or a version ("1.5e3", "0.1.0+2744f29.dirty").
      auto glue = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+'; };
      const bool glued = (i > 0 && glue(text[i - 1])) || (end < text.size() && glue(text[end]));
      if (low == "nan" || low == "inf" || low == "infinity")
        if (std::string found = "the label " + Quote(label, text) + " shows a broken number"; view.Counts(found)) return found;
      if (russian && !glued && !AllowedLatin().count(word) && !IsTierMark(word))
        if (std::string found = "the label " + Quote(label, text) + " shows the Latin word \"" + word + "\" in Russian"; view.Counts(found)) return found;
      i = end;
    }
    if (!russian && cyrillic) {
      if (std::string found = "the label " + Quote(label, text) + " shows Russian in English"; view.Counts(found)) return found;
    }
    if (IsBalance(label.gameObject().name) && !text.empty() && text[0] == '-')
      if (std::string found = "the balance " + Quote(label, text) + " is negative"; view.Counts(found)) return found;
  }
  // A price is shown by its coin and its amount side by side: a coin beside an empty
  // amount leaves the player without the cost.
  for (const UIDrawItem& item : view.items) {
    const GameObject& icon = item.element->gameObject();
    const bool priceIcon = icon.name == "PriceIcon" || icon.name == "CostIcon";
    if (item.kind != UIDrawItem::Kind::Image || !priceIcon || ItemOpacity(item) < 0.05f) continue;
    const Transform* parent = icon.transform().parent();
    if (!parent) continue;
    const GameObject* amount = parent->gameObject().FindDescendant(icon.name == "CostIcon" ? "Cost" : "TextPrice");
    const TextLabel* label = amount ? amount->GetComponent<TextLabel>() : nullptr;
    if (label && label->isActiveAndEnabled() && label->displayText().find_first_not_of(" \n") == std::string::npos)
      if (std::string found = "the price \"" + PathName(*amount) + "\" is empty beside its coin"; view.Counts(found)) return found;
  }
  return "";
}
