// Modal window answers: the callback before the removal, and one answer per window even
// if both buttons are pressed in the same frame.
#include "ui/UIModalWindowScript.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

UIModalWindowScript::UIModalWindowScript() : OnAnswerYes([] {}), OnAnswerNo([] {}) {}

UIModalWindowScript::UIModalWindowScript(const UIModalWindowScript& other)
    : Behaviour<UIModalWindowScript>(other),
      BtnYes(other.BtnYes),
      BtnNo(other.BtnNo),
      MainWindow(other.MainWindow),
      MessageText(other.MessageText),
      TextTitle(other.TextTitle),
      OnAnswerYes([] {}),
      OnAnswerNo([] {}) {}

void UIModalWindowScript::Start() {
  if (BtnYes) BtnYes->onClick.Subscribe([this] { PressYes(); });
  if (BtnNo) BtnNo->onClick.Subscribe([this] { PressNo(); });
}

void UIModalWindowScript::Answer(const AnswerDelegate& answer) {
  // The window is gone from the player's view once answered; a second press that was
  // already queued must not run another callback.
  if (answered_) return;
  answered_ = true;
  AnswerDelegate call = answer;  // the callback may replace our fields
  if (call) call();
  scene().Destroy(MainWindow ? *MainWindow : gameObject());
}

void UIModalWindowScript::PressYes() { Answer(OnAnswerYes); }
void UIModalWindowScript::PressNo() { Answer(OnAnswerNo); }

void UIModalWindowScript::RemapReferences(const CloneMap& map) {
  BtnYes = map.Map(BtnYes);
  BtnNo = map.Map(BtnNo);
  MainWindow = map.Map(MainWindow);
  MessageText = map.Map(MessageText);
  TextTitle = map.Map(TextTitle);
}
