// WindowRun: option checks in front of the desktop window loop, which gets the game's
// pictures and sounds from here.
#include "app/WindowRun.h"

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/desktop/window/WindowLoop.h"
#include "platform/input/ScreenOptions.h"
#include "scene/content/GameArt.h"
#include "scene/content/GameClips.h"

int RunWindow(Engine& engine, const WindowRunOptions& options, std::string* error) {
  WindowLoopOptions loop;
  if (!options.size.empty() && !ParseScreenSize(options.size, loop.width, loop.height, error)) return 2;
  if (!options.safeArea.empty() && !ParseSafeArea(options.safeArea, loop.safeArea, error)) return 2;
  loop.sound = options.sound;
  loop.onClose = options.save;
  // Until the window reports its real size, the game sees the size asked for.
  engine.screen.Resize(loop.width, loop.height);
  engine.screen.safeArea = SafeAreaFor(loop.width, loop.height, loop.safeArea, loop.height);
  // A silent game spends nothing on synthesis.
  ClipLibrary clips;
  if (options.sound) clips = SynthesizeGameClips();
  return RunWindowLoop(engine, GameArtRegistry(), clips, loop, error);
}
