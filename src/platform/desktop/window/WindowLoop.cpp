// WindowLoop: the desktop frame loop.
#include "platform/desktop/window/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/desktop/audio/SdlAudio.h"
#include "platform/desktop/render/DesktopRenderer.h"
#include "platform/desktop/window/SdlWindow.h"
#include "platform/input/PointerTranslator.h"

// Builds the renderer and then the window, giving up with 2 if either is missing, and loops until
// a close request, `keepRunning` or a limit ends it. Input handlers only queue into the engine, so
// events polled at the top of a pass are waiting when that pass runs its frame. `fit` is shared
// state: each pass recomputes it, and both the pointer handler and the final `Present` use its
// column offset.
int RunWindowLoop(Engine& engine, const ArtRegistry& pictures, const ClipLibrary& clips,
                  const WindowLoopOptions& options, std::string* error) {
  std::unique_ptr<DesktopRenderer> renderer = DesktopRenderer::Create(pictures, error);
  if (!renderer) return 2;
  WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  ws.title = options.title;
  ws.vsync = options.vsync;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(ws, error);
  if (!window) return 2;

  std::unique_ptr<SdlAudio> audio;
  if (options.sound) audio = SdlAudio::Open(clips, engine.log);

  {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    renderer->canvas().Prewarm(h);
  }

  // Pointers arrive in the window's pixels; the game's screen starts at the column's edge.
  GameScreenFit fit;
  // Captures `fit` by reference, so events are shifted by the column of the previous pass, the one
  // on screen when the player touched it.
  PointerTranslator pointers([&engine, &fit](PointerEvent e) {
    e.x -= static_cast<float>(fit.columnX);
    engine.QueuePointer(e);
  });
  window->onKey = [&engine](Key key) { engine.QueueKey(key); };
  window->onFocus = options.onFocus;
  if (options.safeArea.any()) {
    // What a notch or a system bar would hide stays visible, but shaded.
    renderer->overlay = [](Renderer& r, const Screen& s) {
      const Color shade{0, 0, 0, 0.55f};
      const Rect& a = s.safeArea;
      const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
      // The side bands span only the safe area's height; overlapping the top and bottom ones would
      // darken the corners twice.
      r.FillRect({0, 0, w, a.y}, shade);
      r.FillRect({0, a.y + a.height, w, h - a.y - a.height}, shade);
      r.FillRect({0, a.y, a.x, a.height}, shade);
      r.FillRect({a.x + a.width, a.y, w - a.x - a.width, a.height}, shade);
    };
  }

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  long long frames = 0;
  while (window->PollEvents(pointers)) {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    // At least 1 x 1, so a window reporting no size cannot pass zero on.
    fit = FitGameScreen(std::max(w, 1), std::max(h, 1), options.safeArea, options.height);
    engine.SetScreen(fit.width, fit.height, fit.safeArea);

    const Uint64 now = SDL_GetPerformanceCounter();
    engine.Frame(static_cast<float>(static_cast<double>(now - last) / frequency));
    last = now;
    if (audio) audio->Sync(engine.scene());
    renderer->Render(engine);
    const CairoRenderer& canvas = renderer->canvas();
    window->Present(canvas.pixels(), canvas.stride(), canvas.width(), canvas.height(), fit.columnX);
    ++frames;

    // Without vsync (or on a display faster than the game wants) the game's own frame
    // rate sets the pace; a frame that ran late is not made up for.
    const int target = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 60;
    const int refresh = window->refreshRate();
    if (!window->vsync() || refresh <= 0 || refresh > target + 2) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
      // At a target of 60 with 10 ms spent, about 6.67 ms remain and the cast delays 6; a late
      // frame gives a negative rest and no delay.
      const double rest = 1.0 / target - spent;
      if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
    if (options.keepRunning && !options.keepRunning()) break;
    // Limits are tested after the frame, so even `maxFrames` of 1 shows one.
    if (options.maxFrames > 0 && frames >= options.maxFrames) break;
    if (options.maxSeconds > 0 &&
        static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= options.maxSeconds)
      break;
  }
  pointers.ReleaseAll();
  if (options.onClose) options.onClose();
  return 0;
}
