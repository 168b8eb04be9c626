// SdlAudio: the desktop's sound output. It opens the default SDL2 audio device and feeds
// it from a Mixer; each frame, Sync hands the mixer what the scene's sources want. With
// no device the game runs silent after one log line.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

class Log;
class Scene;

class SdlAudio {
 public:
  // Null (and one line in the log) when there is no audio device to open.
  static std::unique_ptr<SdlAudio> Open(const ClipLibrary& clips, Log& log);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Once a frame, on the main thread.
  void Sync(const Scene& scene);
  int outputRate() const { return mixer_.rate(); }

 private:
  static constexpr int kRate = 44100;
  SdlAudio(const ClipLibrary& clips, Log& log, int rate);
  static void Callback(void* self, unsigned char* stream, int bytes);

  const ClipLibrary& clips_;
  Log& log_;
  unsigned device_ = 0;
  Mixer mixer_;
  std::vector<SourceState> sources_;
  std::vector<std::string> missing_;
  std::set<std::string> reported_;  // clip names already logged as missing
};
