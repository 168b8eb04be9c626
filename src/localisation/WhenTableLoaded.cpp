#include "localisation/WhenTableLoaded.h"

#include "localisation/Translator.h"

WhenTableLoaded::~WhenTableLoaded() {
  // A translator that is gone (or was replaced) has taken its listeners with it.
  if (waitingOn_ && Translator::Instance == waitingOn_) waitingOn_->OnInitEvent.Unsubscribe(subscription_);
}

void WhenTableLoaded::Run(std::function<void()> action) {
  Translator* translator = Translator::Instance;
  if (translator == nullptr || translator->bInited) {
    action();
    return;
  }
  if (waitingOn_) return;
  waitingOn_ = translator;
  subscription_ = translator->OnInitEvent.Subscribe([this, action = std::move(action)] {
    waitingOn_->OnInitEvent.Unsubscribe(subscription_);
    waitingOn_ = nullptr;
    action();
  });
}
