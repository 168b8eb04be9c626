// SdlWindow: the desktop's resizable window. It shows finished frames (premultiplied
// ARGB pixels, as Cairo draws them) through an SDL2 streaming texture with vsync, and
// turns SDL's mouse, touch and window events into pointer events and a close request.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Input.h"

class PointerTranslator;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

struct WindowSettings {
  int width = 720;
  int height = 1280;
  std::string title = "Overheat";
  bool vsync = true;
};

class SdlWindow {
 public:
  // Null, with the reason, when there is no display (or SDL cannot open a window). A
  // window larger than the display is shrunk to fit, keeping its shape.
  static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles every pending event; false once the player has asked to close the window.
  bool PollEvents(PointerTranslator& pointers);
  // Escape and a device's back key, as PollEvents reads them.
  std::function<void(Key)> onKey;
  // The window gained (true) or lost (false) the keyboard focus, as PollEvents reads it.
  std::function<void(bool)> onFocus;
  // The size frames must have, in pixels (more than the window's size on dense screens).
  void DrawableSize(int& width, int& height) const;
  // Shows one frame with its left edge `left` drawable pixels in, black beside it; a frame
  // whose height is not the drawable's is scaled to it, keeping its shape.
  void Present(const std::uint8_t* pixels, int stride, int width, int height, int left = 0);

  bool vsync() const { return vsync_; }
  // The display's refresh rate, or 0 when SDL does not know it.
  int refreshRate() const;

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  bool vsync_ = false;
  bool quitVideo_ = false;
};
