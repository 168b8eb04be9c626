// DesktopBackends: each call of the interface handed to its backend.
#include "platform/desktop/module/DesktopBackends.h"

#include "platform/desktop/render/CairoChartPictures.h"
#include "platform/desktop/render/DesktopRenderer.h"
#include "platform/desktop/window/Clipboard.h"
#include "platform/desktop/window/WindowLoop.h"

namespace {

// Passes each DesktopModule call on to the window loop, renderer, chart or clipboard code with its
// arguments unchanged. It holds no state, so the one shared const object can serve every caller.
class Backends final : public DesktopModule {
 public:
  int RunWindowLoop(Engine& engine, const ArtRegistry& pictures, const ClipLibrary& clips,
                    const WindowLoopOptions& options, std::string* error) const override {
    // The leading :: picks the free function; without it the name would find this member, which
    // would call itself without end.
    return ::RunWindowLoop(engine, pictures, clips, options, error);
  }
  bool WriteScreenshot(Engine& engine, const ArtRegistry& pictures, const std::string& pngPath, int width,
                       int height, std::string* error) const override {
    return ::WriteScreenshot(engine, pictures, pngPath, width, height, error);
  }
  std::unique_ptr<SceneFrames> CreateSceneFrames(const ArtRegistry& pictures, std::string* error) const override {
    return DesktopRenderer::Create(pictures, error);
  }
  std::unique_ptr<ChartPictures> CreateChartPictures(std::string* error) const override {
    return CairoChartPictures::Create(error);
  }
  bool SetClipboardText(const std::string& text) const override { return Clipboard::SetText(text); }
  std::string ClipboardText() const override { return Clipboard::Text(); }
};

}  // namespace

const DesktopModule& DesktopBackends() {
  // Built on the first call and shared by later ones; callers get a reference to it and must not
  // delete it.
  static const Backends backends;
  return backends;
}
