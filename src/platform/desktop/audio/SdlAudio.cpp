// SdlAudio: a float stereo SDL2 device; the callback renders the mixer under SDL's
// device lock, which Sync also takes while it updates the mixer.
#include "platform/desktop/audio/SdlAudio.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/desktop/QuietStderr.h"
#include "platform/Scene.h"

// Sound runs on two threads that meet in the mixer: Sync collects the scene's sources on the
// caller's side and hands them over under the device lock, and SDL's audio thread calls Callback
// to render them. Open returns an object only when the device is open. SDL opens a device paused,
// so nothing is rendered until the first Sync has filled the mixer and started it.
std::unique_ptr<SdlAudio> SdlAudio::Open(const ClipLibrary& clips, Log& log) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Debug(std::string("Audio: no sound system (") + SDL_GetError() + "), the game runs silent");
    return nullptr;
  }
  // Built only after the subsystem started, so the destructor's quit always pairs with that start,
  // including when the device fails to open below.
  std::unique_ptr<SdlAudio> audio(new SdlAudio(clips, log, kRate));
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // 1024 frames at 44100 Hz is about 23 ms of sound per callback.
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really takes.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    log.Debug(std::string("Audio: no output device (") + SDL_GetError() + "), the game runs silent");
    return nullptr;
  }
  return audio;
}

// `clips` and `log` are kept as references and must outlive this object.
SdlAudio::SdlAudio(const ClipLibrary& clips, Log& log, int rate) : clips_(clips), log_(log), mixer_(rate) {}

SdlAudio::~SdlAudio() {
  // Closing the device first ends the callbacks, which use mixer_; the members are destroyed only
  // after this body.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, unsigned char* stream, int bytes) {
  float* out = reinterpret_cast<float*>(stream);
  // A frame is two floats, 8 bytes: a buffer of 8192 bytes holds 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudio*>(self)->mixer_.Render(out, frames);
}

void SdlAudio::Sync(const Scene& scene) {
  missing_.clear();
  CollectSources(scene, clips_, sources_, &missing_);
  // Each missing name is logged once, and after 64 different names no more are, so a scene cannot
  // flood the log frame after frame.
  for (const std::string& name : missing_)
    if (reported_.size() < 64 && reported_.insert(name).second)
      log_.Debug("Audio: no sound named \"" + name + "\", that source stays silent");
  // Collecting and logging are done before the lock is taken, because the audio callback has to
  // wait while it is held.
  SDL_LockAudioDevice(device_);
  mixer_.Update(sources_);
  SDL_UnlockAudioDevice(device_);
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED) SDL_PauseAudioDevice(device_, 0);
}
