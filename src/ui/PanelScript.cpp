// The plain panel closes itself.
#include "ui/PanelScript.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

// Subscribes Close to the exit button when one is set, so a click destroys the game object that
// carries this script.
void PanelScript::Start() {
  if (ButtonExit) ButtonExit->onClick.Subscribe([this] { Close(); });
}

void PanelScript::Close() { scene().Destroy(gameObject()); }

void PanelScript::RemapReferences(const CloneMap& map) {
  ButtonExit = map.Map(ButtonExit);
  TextDescription = map.Map(TextDescription);
}
