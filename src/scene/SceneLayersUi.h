// SceneLayersUi: the scene's three UI layers ("CanvasBackground" behind the world,
// "CanvasMain" for the HUD, "CanvasFront" for the panels), the two backgrounds, the music
// tapes, and the main panel: the free screen area that fires and that the back key closes
// an open panel through. Sets the layers on the SceneUi and the UI root.
#pragma once

struct SceneUi;
struct UiBuilder;

// The layers first: everything else of the UI is built on them.
void BuildSceneLayers(UiBuilder& b, SceneUi& ui);
