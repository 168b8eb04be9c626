// LocalizedText: sits on a label fixed in the scene and keeps its text in the player's
// language, translating it when it starts and again on every language change.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class Translator;

class LocalizedText : public Behaviour<LocalizedText> {
 public:
  LocalizedText() = default;
  // A clone listens to nobody until it starts.
  LocalizedText(const LocalizedText& other) : Behaviour<LocalizedText>(other) {}

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Translates the label on this object now; without a label there is nothing to do.
  void Refresh();

 private:
  Translator* listeningTo_ = nullptr;
  SubscriptionId subscription_ = 0;
};
