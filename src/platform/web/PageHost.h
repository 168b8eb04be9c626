// PageHost: what the game asks of the page around it that the browser answers later: the
// clipboard, a file to download or to pick, and starting the page afresh. Each request
// carries an id; the page answers through the module's overheat_host_reply export.
#pragma once

#include <string>

namespace PageHost {

enum class Ask { CopyText = 0, PasteText = 1, SaveFile = 2, OpenFile = 3 };

// `a` and `b`: the text to copy; the file's name and its text; unused otherwise.
void Request(int id, Ask what, const std::string& a, const std::string& b);

// The page stops the game (no frame and no save more) and loads itself again.
void Restart();

}  // namespace PageHost
