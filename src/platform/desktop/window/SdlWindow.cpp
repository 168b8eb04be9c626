// SdlWindow: window, renderer and texture set-up, event translation and presenting.
#include "platform/desktop/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "platform/desktop/QuietStderr.h"
#include "platform/input/PointerTranslator.h"

namespace {

// Without a GPU device node every OpenGL is a CPU rasteriser; the window surface then
// shows our frames without loading one.
bool HasGpu() {
#ifdef __linux__
  struct stat st {};
  for (const char* node : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0"})
    if (::stat(node, &st) == 0) return true;
  return false;
#else
  return true;
#endif
}

// Whether the renderer draws through an OpenGL implementation that runs on the CPU.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString || !SDL_GL_GetCurrentContext()) return false;
  const auto* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return std::unique_ptr<SdlWindow>();
  };
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
#ifdef __linux__
  // Without a display server there is nothing to probe (and probing every driver would
  // only load libraries to find that out); a console driver can still be asked for.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(wanted && *wanted) && !(x11 && *x11) && !(wayland && *wayland)) {
    if (error) *error = "no display to open a window on (set DISPLAY, or run under xvfb-run; --headless needs none)";
    return nullptr;
  }
#endif
  // Touch screens give finger events only; SDL must not also make mouse presses of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display to open a window on");
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->quitVideo_ = true;
  // SDL falls back to drawing nowhere when it finds no display; a player would see no
  // window at all, so that counts as no display unless it was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(wanted && *wanted)) {
    if (error) *error = "no display to open a window on (set DISPLAY, or run under xvfb-run; --headless needs none)";
    return nullptr;
  }

  int width = settings.width, height = settings.height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // A phone-shaped window taller than the desktop keeps its shape at a size that fits.
    const double k = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
    width = std::max(64, static_cast<int>(std::floor(width * k)));
    height = std::max(64, static_cast<int>(std::floor(height * k)));
  }
  auto create = [&] {
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w->window_) SDL_SetWindowMinimumSize(w->window_, 64, 64);
    return w->window_ != nullptr;
  };
  if (!create()) return fail("cannot open the window");
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (HasGpu()) w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
  if (w->renderer_ && RasterisesInSoftware(w->renderer_)) {
    // Our frames are drawn on the CPU already; a GL that rasterises on the CPU too (no
    // GPU driver, as under Xvfb) adds some 90 MB of JIT compiler to copy them. The plain
    // window surface does the same job, paced by the loop's timer instead of vsync.
    SDL_DestroyRenderer(w->renderer_);
    w->renderer_ = nullptr;
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!create()) return fail("cannot open the window");
  }
  if (!w->renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->renderer_) return fail("cannot draw into the window");
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return w;
}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (quitVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
  return 0;
}

bool SdlWindow::PollEvents(PointerTranslator& pointers) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  DrawableSize(dw, dh);
  pointers.SetScale(ww > 0 ? static_cast<float>(dw) / ww : 1.0f, wh > 0 ? static_cast<float>(dh) / wh : 1.0f);
  pointers.SetDrawableSize(dw, dh);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers.ReleaseAll();
        if (onFocus && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
          onFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointers.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x),
                             static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointers.MouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERDOWN:
        pointers.FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERMOTION:
        pointers.FingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        pointers.FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_KEYDOWN:
        if (!onKey) break;
        if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          onKey(Key::Back);
        else if (e.key.keysym.sym == SDLK_TAB)  // held, it walks on as a browser's does
          onKey((e.key.keysym.mod & KMOD_SHIFT) ? Key::Previous : Key::Next);
        else if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                                       e.key.keysym.sym == SDLK_SPACE))
          onKey(Key::Activate);
        break;
      default:
        break;
    }
  }
  if (!open) pointers.ReleaseAll();
  return open;
}

void SdlWindow::Present(const std::uint8_t* pixels, int stride, int width, int height, int left) {
  if (!texture_ || width != textureWidth_ || height != textureHeight_) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Cairo's ARGB32 is premultiplied 32-bit ARGB in native order: SDL's ARGB8888. Every
    // frame is opaque, so the texture needs no blending.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width;
    textureHeight_ = height;
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, stride);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int dw = 0, dh = 0;
  DrawableSize(dw, dh);
  const float k = height > 0 && dh > 0 ? static_cast<float>(dh) / static_cast<float>(height) : 1.0f;
  const SDL_Rect to{left, 0, static_cast<int>(static_cast<float>(width) * k + 0.5f), dh > 0 ? dh : height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}
