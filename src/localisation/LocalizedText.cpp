// LocalizedText: re-translates its label's current text, which works in both directions
// because the table matches a text through either language column.
#include "localisation/LocalizedText.h"

#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/ui/TextLabel.h"

// A panel opened by a press shows in the frame of the press, before its start steps run in
// the next one: its texts are translated as it appears, not a frame late.
void LocalizedText::OnEnable() {
  if (Translator::Instance != nullptr) Refresh();
}

void LocalizedText::Start() {
  // Without a translator there is no table and no language change to follow.
  Translator* translator = Translator::Instance;
  if (translator == nullptr) return;
  if (listeningTo_ == nullptr) {
    listeningTo_ = translator;
    subscription_ = translator->OnChangeLanguageDelegate.Subscribe([this] { Refresh(); });
  }
  Refresh();
}

void LocalizedText::Refresh() {
  if (TextLabel* label = gameObject().GetComponent<TextLabel>()) Translator::TryTranslateText(*label);
}

void LocalizedText::OnDestroy() {
  // A translator that is gone (or was replaced) has taken its listeners with it.
  if (listeningTo_ && Translator::Instance == listeningTo_)
    listeningTo_->OnChangeLanguageDelegate.Unsubscribe(subscription_);
  listeningTo_ = nullptr;
}
