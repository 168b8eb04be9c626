// Clipboard: SDL's clipboard calls, with SDL's own buffer freed.
#include "platform/desktop/window/Clipboard.h"

#include <SDL.h>

namespace Clipboard {

bool SetText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string Text() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace Clipboard
