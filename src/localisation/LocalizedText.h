// LocalizedText: keeps a label in the player's language. A label fixed in the scene is
// translated when it starts and again on every language change; a text the game makes
// from translations (a pattern with a number, a name from a catalogue) is made again.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

class TextLabel;
class Translator;

class LocalizedText : public Behaviour<LocalizedText> {
 public:
  using TextMaker = std::function<std::string()>;

  LocalizedText() = default;
  // A clone listens to nobody until it starts, and keeps its text without the maker,
  // whose captures belong to the original.
  LocalizedText(const LocalizedText& other) : Behaviour<LocalizedText>(other) {}

  // Shows make() on the label and makes it again on every language change, for as long
  // as the label still shows what it made: a text written over it by other code ends the
  // maker's turn, and the label falls back to translating what it shows.
  static void Show(TextLabel& label, TextMaker make);
  // Shows the text's translation (a text of either language) and keeps it translated.
  static void Show(TextLabel& label, const std::string& text);
  // Leaves the label's text as it is now and translates it on each language change.
  static void Keep(TextLabel& label);

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Makes or translates the label on this object now; without a label there is nothing to do.
  void Refresh();

 private:
  static LocalizedText& On(TextLabel& label);
  void Listen();

  // A label fixed in the scene translates as it starts and shows; a text the game put on
  // it is current already and changes only with the language.
  bool fixedInScene_ = true;
  Translator* listeningTo_ = nullptr;
  SubscriptionId subscription_ = 0;
  TextMaker make_;
  std::string made_;  // what make_ last put on the label
};
