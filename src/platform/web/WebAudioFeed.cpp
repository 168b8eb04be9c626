/*
 * Sync gathers the scene's sources into the mixer, and Render then pulls interleaved samples from
 * it into a reused buffer.
 */
#include "platform/web/WebAudioFeed.h"

#include <algorithm>

#include "platform/Log.h"

WebAudioFeed::WebAudioFeed(int sampleRate, const ClipLibrary& clips, Log& log)
    : clips_(clips), log_(log), mixer_(sampleRate) {}

void WebAudioFeed::Sync(const Scene& scene) {
  missing_.clear();
  CollectSources(scene, clips_, sources_, &missing_);
  for (const std::string& name : missing_)
    if (reported_.size() < 64 && reported_.insert(name).second)
      log_.Debug("Audio: no sound named \"" + name + "\", that source stays silent");
  mixer_.Update(sources_);
}

const float* WebAudioFeed::Render(int frames) {
  // A request for 20000 frames yields 16384, and a negative one yields none, so the caller must
  // apply the same limit.
  frames = std::clamp(frames, 0, kMaxFramesPerCall);
  buffer_.resize(static_cast<std::size_t>(frames) * 2);
  if (frames > 0) mixer_.Render(buffer_.data(), frames);
  return buffer_.data();
}
