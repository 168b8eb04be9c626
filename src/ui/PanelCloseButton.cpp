// The cross's press: the panel's cancel, or the window manager's close.
#include "ui/PanelCloseButton.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/GameUIScript.h"

void PanelCloseButton::Start() {
  if (auto* button = gameObject().GetComponent<Button>()) button->onClick.Subscribe([this] { Close(); });
}

void PanelCloseButton::Close() {
  if (Cancel && !Cancel->IsDestroyed()) {
    Cancel->Click();
    return;
  }
  if (GameUIScript* ui = GameUIScript::Instance) ui->DestroyAllWidgets();
}

void PanelCloseButton::RemapReferences(const CloneMap& map) { Cancel = map.Map(Cancel); }
