// WebAudioFeed: the scene's sound sources for WebAudio, played from the clip library the
// page's front end hands over. The page has one thread, so there is no device callback:
// each frame the page asks for as many stereo frames as keep its queue of scheduled
// buffers a little ahead of the audio clock, and plays them.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

class Log;
class Scene;

class WebAudioFeed {
 public:
  // Mixes at the page's AudioContext rate. `clips` must outlive the feed.
  WebAudioFeed(int sampleRate, const ClipLibrary& clips, Log& log);

  // What every sound source of the scene wants this frame.
  void Sync(const Scene& scene);
  // `frames` stereo frames (left, right interleaved), valid until the next call.
  const float* Render(int frames);

  int rate() const { return mixer_.rate(); }
  static constexpr int kMaxFramesPerCall = 16384;

 private:
  const ClipLibrary& clips_;
  Log& log_;
  Mixer mixer_;
  std::vector<SourceState> sources_;
  std::vector<std::string> missing_;
  std::set<std::string> reported_;
  std::vector<float> buffer_;
};
