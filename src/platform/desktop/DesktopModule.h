// DesktopModule: what the desktop draws, shows and plays (the window with its sound, the
// screenshot, frames drawn offscreen, charts, the clipboard) behind one small interface.
// The binary's commands that draw nothing start without the window, font and sound
// libraries: those live in a module of their own (liboverheat-desktop.so, with SDL2,
// Cairo and FreeType), opened the first time one of these is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/desktop/window/WindowLoop.h"

class ArtRegistry;
class ClipLibrary;
class Engine;
struct Chart;

// The engine's scene drawn offscreen, one frame at a time, as premultiplied ARGB pixels.
class SceneFrames {
 public:
  virtual ~SceneFrames() = default;
  // One frame of the scene as it stands, world then UI, at the engine's screen size.
  virtual void Render(Engine& engine) = 0;
  virtual const std::uint8_t* pixels() const = 0;
  virtual int stride() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

// Charts as pictures: a PNG file or SVG text, laid out with the same fonts, so the two
// show the same chart.
class ChartPictures {
 public:
  virtual ~ChartPictures() = default;
  // One <svg> element; `idPrefix` keeps its ids apart from other pictures on the same page.
  virtual std::string Svg(const Chart& chart, int width, int height, const std::string& idPrefix = "c") const = 0;
  // A PNG or an SVG file, by the name's ending (.png or .svg, any case); false with the reason.
  virtual bool WriteFile(const Chart& chart, int width, int height, const std::string& path,
                         std::string* error) const = 0;

  // Whether a file name ends in .png or .svg, any case.
  static bool IsPictureName(const std::string& path);
  static bool IsPngName(const std::string& path);
};

class DesktopModule {
 public:
  // The scene in a window until it is closed (see RunWindowLoop): 0 once closed, 2 with
  // the reason when there is no display or no font.
  virtual int RunWindowLoop(Engine& engine, const ArtRegistry& pictures, const ClipLibrary& clips,
                            const WindowLoopOptions& options, std::string* error) const = 0;
  // The scene as it stands into a PNG file (see WriteScreenshot); false with the reason.
  virtual bool WriteScreenshot(Engine& engine, const ArtRegistry& pictures, const std::string& pngPath, int width,
                               int height, std::string* error) const = 0;
  // Null, with the reason (a missing font names its Debian package), when it cannot start.
  // `pictures` must outlive the frames.
  virtual std::unique_ptr<SceneFrames> CreateSceneFrames(const ArtRegistry& pictures, std::string* error) const = 0;
  virtual std::unique_ptr<ChartPictures> CreateChartPictures(std::string* error) const = 0;
  // The clipboard of a game in its window (SDL's video must be up).
  virtual bool SetClipboardText(const std::string& text) const = 0;
  virtual std::string ClipboardText() const = 0;

  // Told apart from a module of another build of the interface, which is not used.
  static constexpr int kInterface = 1;

 protected:
  ~DesktopModule() = default;
};

// The desktop's drawing, opened on first use. Null, with one line saying which file was
// looked for and why it cannot be used, when it cannot be opened. The binary opens the
// module from beside itself or from its installed place; tests and benchmarks link the
// same code in and are handed it directly (two definitions, one per kind of program).
const DesktopModule* LoadDesktopModule(std::string* error);
