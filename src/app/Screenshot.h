// Screenshot: the game's current frame as a PNG file, drawn without any display (for
// `overheat play --headless --screenshot FILE.png`).
#pragma once

#include <string>

class Engine;

// Draws the engine's scene as it stands, world and UI, at `width` by `height` pixels and
// writes it to `pngPath`. When the engine's screen has another size it is resized first,
// so the UI lays itself out for the picture; run the frames at that size beforehand to
// have the world laid out for it too. False, with the reason in `error`, when the fonts
// are missing or the file cannot be written.
bool RenderScreenshot(Engine& engine, const std::string& pngPath, int width, int height, std::string* error);
