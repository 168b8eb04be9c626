// WebExports: the functions the page calls. The page holds the game as an opaque handle
// from overheat_start and passes it back on every call; strings handed to the page stay
// valid until the next call that returns one.
#include <emscripten.h>

#include <string>

#include "app/Version.h"
#include "app/web/WebGame.h"
#include "localisation/Translator.h"
#include "platform/web/WebConsole.h"

namespace {

struct Handle {
  std::unique_ptr<WebGame> game;
  std::string text;  // the last string handed out
  std::string out, err;
  std::string error;
};

Handle* H(void* handle) { return static_cast<Handle*>(handle); }

// Why the last start gave no handle.
std::string& StartError() {
  static std::string error;
  return error;
}

SafeAreaInsets Insets(float top, float bottom, float left, float right) { return {top, bottom, left, right}; }

}  // namespace

extern "C" {

// Null when the game cannot start; overheat_start_error then tells why.
// `numberLocale` is the browser's language (navigator.language), which the shown numbers'
// decimal separator follows; `language` may have been overridden by the page's address;
// `developer` is the address's ?dev=1; `wishes` the browser's display preferences (1 reduced
// motion, 2 more contrast).
EMSCRIPTEN_KEEPALIVE void* overheat_start(int width, int height, float top, float bottom, float left, float right,
                                          const char* language, const char* numberLocale, double seed, int developer,
                                          int wishes) {
  WebStartOptions options;
  options.developerMode = developer != 0;
  options.prefersReducedMotion = (wishes & 1) != 0;
  options.prefersHighContrast = (wishes & 2) != 0;
  options.numberLocale = numberLocale ? numberLocale : "";
  options.width = width;
  options.height = height;
  options.safeArea = Insets(top, bottom, left, right);
  options.language = language ? language : "en";
  options.seed = seed > 0 ? static_cast<std::uint64_t>(seed) : 1;
  auto handle = std::make_unique<Handle>();
  handle->game = WebGame::Start(options, &handle->error);
  if (!handle->game) {
    StartError() = handle->error;
    WebConsoleWarn("overheat: " + handle->error);
    return nullptr;
  }
  return handle.release();
}

EMSCRIPTEN_KEEPALIVE const char* overheat_start_error() { return StartError().c_str(); }

// The build's version: the page checks it against the one stamped into it.
EMSCRIPTEN_KEEPALIVE const char* overheat_version() { return Version::Full(); }

EMSCRIPTEN_KEEPALIVE void overheat_frame(void* h, double seconds) { H(h)->game->Frame(seconds); }
EMSCRIPTEN_KEEPALIVE void overheat_resize(void* h, int width, int height, float top, float bottom, float left,
                                          float right) {
  H(h)->game->Resize(width, height, Insets(top, bottom, left, right));
}
EMSCRIPTEN_KEEPALIVE void overheat_pointer(void* h, int phase, int id, float x, float y) {
  H(h)->game->Pointer(phase, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void overheat_key(void* h, int key) { H(h)->game->Key(key); }
EMSCRIPTEN_KEEPALIVE double overheat_a11y_version(void* h) { return H(h)->game->AccessibleVersion(); }
EMSCRIPTEN_KEEPALIVE const char* overheat_a11y(void* h) {
  H(h)->text = H(h)->game->AccessibleJson();
  return H(h)->text.c_str();
}
EMSCRIPTEN_KEEPALIVE void overheat_focus(void* h, double id, int ring) { H(h)->game->Focus(id, ring != 0); }
EMSCRIPTEN_KEEPALIVE void overheat_press(void* h, double id) { H(h)->game->Press(id); }
EMSCRIPTEN_KEEPALIVE const char* overheat_status(void* h) {
  H(h)->text = H(h)->game->SpokenStatus();
  return H(h)->text.c_str();
}
EMSCRIPTEN_KEEPALIVE int overheat_back_closes(void* h) { return H(h)->game->BackClosesSomething() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void overheat_save(void* h) { H(h)->game->Save(); }
EMSCRIPTEN_KEEPALIVE int overheat_synthesize(void* h) { return H(h)->game->SynthesizeStep() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int overheat_define_picture(void* h) { return H(h)->game->DefinePictureStep() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void overheat_audio_start(void* h, int sampleRate) { H(h)->game->StartAudio(sampleRate); }
EMSCRIPTEN_KEEPALIVE const float* overheat_audio(void* h, int frames) { return H(h)->game->Audio(frames); }

EMSCRIPTEN_KEEPALIVE const char* overheat_dump(void* h) {
  H(h)->text = H(h)->game->Dump();
  return H(h)->text.c_str();
}
EMSCRIPTEN_KEEPALIVE int overheat_command(void* h, const char* line) {
  return H(h)->game->Command(line ? line : "", H(h)->out, H(h)->err);
}
EMSCRIPTEN_KEEPALIVE const char* overheat_command_out(void* h) { return H(h)->out.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* overheat_command_err(void* h) { return H(h)->err.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* overheat_analytics(void* h) {
  H(h)->text = H(h)->game->AnalyticsText();
  return H(h)->text.c_str();
}
// The page's answer to a request it was handed (PageHost): `text` may be null.
EMSCRIPTEN_KEEPALIVE void overheat_host_reply(void* h, int id, int ok, const char* text) {
  H(h)->game->Reply(id, ok != 0, text ? text : "");
}

// A text of the page's own (outside the canvas) in the player's language, through the
// game's text table.
EMSCRIPTEN_KEEPALIVE const char* overheat_translate(void* h, const char* text) {
  H(h)->text = Translator::Translate(text ? text : "", -2);
  return H(h)->text.c_str();
}
EMSCRIPTEN_KEEPALIVE double overheat_frames(void* h) { return static_cast<double>(H(h)->game->frames()); }

}  // extern "C"
