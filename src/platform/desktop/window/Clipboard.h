// Clipboard: the desktop's clipboard through SDL, for a game running in its window (SDL's
// video must be up; without a display's own clipboard SDL keeps one for the process).
#pragma once

#include <string>

namespace Clipboard {

bool SetText(const std::string& text);
// What the clipboard holds as text; empty when it holds none.
std::string Text();

}  // namespace Clipboard
