// LocalizedText: re-translates its label's current text, which works in both directions
// because the table matches a text through either language column; a made text is made
// again instead, since no table row holds a pattern once its number is in.
#include "localisation/LocalizedText.h"

#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/ui/TextLabel.h"

LocalizedText& LocalizedText::On(TextLabel& label) {
  GameObject& object = label.gameObject();
  LocalizedText* follower = object.GetComponent<LocalizedText>();
  if (follower == nullptr) follower = &object.AddComponent<LocalizedText>();
  follower->fixedInScene_ = false;
  // A label shown before its start step still hears the next language change.
  follower->Listen();
  return *follower;
}

void LocalizedText::Show(TextLabel& label, TextMaker make) {
  LocalizedText& follower = On(label);
  follower.made_ = make ? make() : std::string();
  follower.make_ = std::move(make);
  label.text = follower.made_;
}

void LocalizedText::Show(TextLabel& label, const std::string& text) {
  Keep(label);
  label.text = Translator::Translate(text);
}

void LocalizedText::Keep(TextLabel& label) {
  const std::string shown = label.text;  // a new follower translates as it is enabled
  LocalizedText& follower = On(label);
  follower.make_ = nullptr;
  follower.made_.clear();
  label.text = shown;
}

// A panel opened by a press shows in the frame of the press, before its start steps run in
// the next one: its texts are translated as it appears, not a frame late.
void LocalizedText::OnEnable() {
  if (fixedInScene_ && Translator::Instance != nullptr) Refresh();
}

void LocalizedText::Start() {
  Listen();
  // Without a translator there is no table and no language change to follow.
  if (fixedInScene_ && Translator::Instance != nullptr) Refresh();
}

void LocalizedText::Listen() {
  Translator* translator = Translator::Instance;
  if (translator == nullptr || listeningTo_ != nullptr) return;
  listeningTo_ = translator;
  subscription_ = translator->OnChangeLanguageDelegate.Subscribe([this] { Refresh(); });
}

void LocalizedText::Refresh() {
  TextLabel* label = gameObject().GetComponent<TextLabel>();
  if (label == nullptr) return;
  if (make_) {
    if (label->text == made_) {
      made_ = make_();
      label->text = made_;
      return;
    }
    make_ = nullptr;
    made_.clear();
  }
  Translator::TryTranslateText(*label);
}

void LocalizedText::OnDestroy() {
  // A translator that is gone (or was replaced) has taken its listeners with it.
  if (listeningTo_ && Translator::Instance == listeningTo_)
    listeningTo_->OnChangeLanguageDelegate.Unsubscribe(subscription_);
  listeningTo_ = nullptr;
}
