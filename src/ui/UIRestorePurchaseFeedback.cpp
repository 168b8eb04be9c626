// The restore button's delayed feedback window.
#include "ui/UIRestorePurchaseFeedback.h"

#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/GameUIScript.h"

void UIRestorePurchaseFeedback::Start() {
  // Every press schedules its own window: two quick presses give two windows.
  if (auto* button = gameObject().GetComponent<Button>())
    button->onClick.Subscribe([this] { Invoke("ShowFeedback", 2.0f, [this] { ShowFeedback(); }); });
}

void UIRestorePurchaseFeedback::ShowFeedback() {
  if (GameUIScript::Instance) GameUIScript::Instance->CreateModalWindowOneButton(Translator::Translate("Покупки восстановлены"), nullptr, {"Покупки", "", ""});
}
