/*
 * Loads two fonts, records the scene and UI as a command buffer of floats plus text bytes, and
 * passes both to the page's script as views on module memory. Picture definitions can be sent
 * ahead through the same hand-over, from a buffer of their own.
 */
#include "platform/web/WebRenderer.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>

#include "platform/Engine.h"

// The page's canvas player takes the frame as views on the module's memory; it copies
// nothing it keeps past the call.
EM_JS(void, overheat_present_frame, (const float* words, int wordCount, const char* bytes, int byteCount), {
  if (Module.overheatPresent)
    Module.overheatPresent(HEAPF32.subarray(words >> 2, (words >> 2) + wordCount),
                           HEAPU8.subarray(bytes, bytes + byteCount));
});

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

std::unique_ptr<WebRenderer> WebRenderer::Create(const std::string& regularTtf, const std::string& boldTtf,
                                                 const ArtRegistry& pictures, std::string* error) {
  std::string regular, bold;
  for (auto [path, bytes] : {std::pair{&regularTtf, &regular}, std::pair{&boldTtf, &bold}})
    if (!ReadFile(*path, *bytes)) {
      if (error) *error = "font " + *path + " did not arrive with the page";
      return nullptr;
    }
  // The font bytes are moved into Load, which also receives `error` for its own reason.
  std::unique_ptr<TrueTypeMetrics> fonts = TrueTypeMetrics::Load(std::move(regular), std::move(bold), error);
  if (!fonts) return nullptr;
  return std::make_unique<WebRenderer>(std::move(fonts), pictures);
}

// Members initialise in declaration order: fonts_ must precede the canvas and measurer that refer
// to it, and measurer_ must precede installed_.
WebRenderer::WebRenderer(std::unique_ptr<TrueTypeMetrics> fonts, const ArtRegistry& pictures)
    : fonts_(std::move(fonts)), canvas_(*fonts_, pictures), measurer_(*fonts_), installed_(measurer_) {
  ui_.AttachTo(scene_);
  // The hook captures `this`, so the renderer must stay at one address while scene_ can call it.
  scene_.overWorld = [this](Renderer& r, const Screen&) { ui_.DrawOverWorld(r); };
}

void WebRenderer::Render(Engine& engine) {
  // The UI is built first because scene_.Render draws it through the overWorld hook.
  ui_.Build(engine);
  scene_.Render(engine, engine.screen, canvas_);
  const std::vector<float>& words = canvas_.words();
  const std::string& bytes = canvas_.textBytes();
  overheat_present_frame(words.data(), static_cast<int>(words.size()), bytes.data(), static_cast<int>(bytes.size()));
}

bool WebRenderer::PrewarmNext(int frameHeight) {
  if (!canvas_.UploadNext(frameHeight, definitions_)) return false;
  // Definitions carry no text, so the byte view is empty.
  overheat_present_frame(definitions_.data(), static_cast<int>(definitions_.size()), nullptr, 0);
  return true;
}
