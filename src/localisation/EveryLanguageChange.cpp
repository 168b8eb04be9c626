// EveryLanguageChange: one subscription to the translator's language change, dropped with its owner.
#include "localisation/EveryLanguageChange.h"

#include "localisation/Translator.h"

EveryLanguageChange::~EveryLanguageChange() { Stop(); }

void EveryLanguageChange::Stop() {
  // A translator that is gone (or was replaced) has taken its listeners with it.
  if (following_ && Translator::Instance == following_) following_->OnChangeLanguageDelegate.Unsubscribe(subscription_);
  following_ = nullptr;
}

void EveryLanguageChange::Run(std::function<void()> action) {
  Stop();
  Translator* translator = Translator::Instance;
  if (translator == nullptr) return;
  following_ = translator;
  subscription_ = translator->OnChangeLanguageDelegate.Subscribe(std::move(action));
}
