// UIModalWindowScript: a question window with a yes button and, on the two-button kind,
// a no button. Each answer runs its callback first and then removes the window.
#pragma once

#include "platform/Component.h"
#include "ui/GameUIScript.h"

class Button;
class GameObject;
class TextLabel;

class UIModalWindowScript : public Behaviour<UIModalWindowScript> {
 public:
  UIModalWindowScript();
  // A clone answers nothing until the root gives it its callbacks.
  UIModalWindowScript(const UIModalWindowScript& other);

  Button* BtnYes = nullptr;
  Button* BtnNo = nullptr;  // absent on the one-button window
  GameObject* MainWindow = nullptr;
  TextLabel* MessageText = nullptr;
  TextLabel* TextTitle = nullptr;  // the window's title, set by the UI root
  AnswerDelegate OnAnswerYes;
  AnswerDelegate OnAnswerNo;

  void Start() override;
  void PressYes();
  void PressNo();
  bool answered() const { return answered_; }

  void RemapReferences(const CloneMap& map) override;

 private:
  void Answer(const AnswerDelegate& answer);
  bool answered_ = false;
};
