// Event texts and the overheating countdown of the tutorial line.
#include "ui/UITutorialScript.h"

#include <algorithm>
#include <cmath>

#include "combat/CannonScript.h"
#include "core/PlayerController.h"
#include "localisation/LocalizedText.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/Engine.h"
#include "platform/ui/TextLabel.h"

// The handler captures this, so OnDestroy must take it back. With no controller yet, nothing is
// subscribed and subscription_ stays 0.
void UITutorialScript::Awake() {
  if (PlayerController* pc = PlayerController::MyPlayer)
    subscription_ = pc->SubscribeGameEvent([this](TypeEvent e, const std::string& v) { RecieveGameEvent(e, v); });
}

void UITutorialScript::OnDestroy() {
  if (PlayerController* pc = PlayerController::MyPlayer; pc && subscription_) pc->UnsubscribeGameEvent(subscription_);
  subscription_ = 0;
}

// CurEvent changes before the switch, so even an event that returns early ends the countdown or
// tap handling in Update. An event without a case blanks the line: empty text, zero seconds.
void UITutorialScript::RecieveGameEvent(TypeEvent Event, const std::string& ValueEvent) {
  CurEvent = Event;
  std::string text;
  float seconds = 0;
  switch (Event) {
    case TypeEvent::OverHeating:
      text = "Перегрев: ";
      seconds = 6;
      break;
    case TypeEvent::StartGame:
      text = "Нажмите на пушку для выстрела";
      seconds = 3;
      break;
    case TypeEvent::FirstNewLvl:
      // Any other level leaves the current text and its timer running.
      if (ValueEvent != "3") return;
      text = "Теперь у смайликов появилась броня";
      seconds = 3;
      break;
  }
  if (TextTutorial) LocalizedText::Show(*TextTutorial, text);
  RemainingTimeToHide = seconds;
}

void UITutorialScript::Update() {
  if (!TextTutorial) return;
  if (CurEvent == TypeEvent::OverHeating && CannonRef) {
    // The cast drops the fraction: 3.9 seconds left reads 3.
    const int left = static_cast<int>(CannonRef->OverheatingTime);
    // "Перегрев: 3 сек", "Overheated: 3 s": the number and its unit apart, in one pattern.
    TextTutorial->text = FormatText(Translator::Translate("Перегрев: {0} сек"), std::vector<std::string>{std::to_string(left)});
  }
  // The first hint teaches the first tap: it stays, fully shown, until the cannon is
  // tapped, and then fades over a second.
  if (CurEvent == TypeEvent::StartGame && CannonRef && RemainingTimeToHide > 0) {
    // The floor includes this frame's deltaTime because it is subtracted below: at 0.02, 1.02
    // becomes 1.00, still opaque. A tap with 2.4 seconds left cuts them to 1, where the fade
    // begins.
    if (CannonRef->TapsTaken == 0)
      RemainingTimeToHide = std::max(RemainingTimeToHide, 1.0f + engine().time.deltaTime);
    else
      RemainingTimeToHide = std::min(RemainingTimeToHide, 1.0f);
  }
  // The seconds left serve as the opacity: 3 gives 1, 0.4 gives 0.4.
  TextTutorial->color.a = std::clamp(RemainingTimeToHide, 0.0f, 1.0f);
  if (RemainingTimeToHide > 0) {
    RemainingTimeToHide -= engine().time.deltaTime;
    if (RemainingTimeToHide <= 0) ClearText();
  }
}

// CurEvent stays as it was, so after an OverHeating event the countdown in Update overwrites this
// text. A Delay under 1 starts partly faded.
void UITutorialScript::ShowTextWithTimer(const std::string& ShowingText, float Delay) {
  if (TextTutorial) TextTutorial->text = ShowingText;
  RemainingTimeToHide = Delay;
}

void UITutorialScript::ClearText() {
  if (TextTutorial) TextTutorial->text.clear();
  RemainingTimeToHide = 0;
}

void UITutorialScript::RemapReferences(const CloneMap& map) { TextTutorial = map.Map(TextTutorial); }
