// WindowRun: the desktop window loop with the player's options, and the game's pictures
// and sounds handed to it from here, through the desktop module; the window's clipboard.
#include "app/WindowRun.h"

#include "analytics/AnalyticsSystem.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/desktop/DesktopModule.h"
#include "scene/content/GameArt.h"
#include "scene/content/GameClips.h"

int RunWindow(Engine& engine, const WindowRunOptions& options, std::string* error) {
  const DesktopModule* desktop = LoadDesktopModule(error);
  if (!desktop) return 2;
  WindowLoopOptions loop;
  loop.width = options.width;
  loop.height = options.height;
  loop.safeArea = options.safeArea;
  loop.sound = options.sound;
  // The play time since the last save is counted in before the final one, as a phone's
  // application losing its focus or quitting counts it.
  loop.onFocus = [](bool hasFocus) {
    if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->OnApplicationFocus(hasFocus);
  };
  loop.onClose = [save = options.save] {
    if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->OnApplicationQuit();
    if (save) save();
  };
  loop.keepRunning = options.keepRunning;
  // Until the window reports its real size, the game sees the size asked for.
  const GameScreenFit fit = FitGameScreen(loop.width, loop.height, loop.safeArea, loop.height);
  engine.SetScreen(fit.width, fit.height, fit.safeArea);
  // A silent game spends nothing on synthesis.
  ClipLibrary clips;
  if (options.sound) clips = SynthesizeGameClips();
  return desktop->RunWindowLoop(engine, GameArtRegistry(), clips, loop, error);
}

bool CopyToClipboard(const std::string& text) {
  const DesktopModule* desktop = LoadDesktopModule(nullptr);
  return desktop && desktop->SetClipboardText(text);
}

std::string PasteFromClipboard() {
  const DesktopModule* desktop = LoadDesktopModule(nullptr);
  return desktop ? desktop->ClipboardText() : std::string();
}
