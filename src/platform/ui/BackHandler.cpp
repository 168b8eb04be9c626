// The back key's press on a handler.
#include "platform/ui/BackHandler.h"

#include "platform/ui/Button.h"

void BackHandler::Back() {
  if (button && !button->IsDestroyed()) button->Click();
  onBack.Invoke();
}
