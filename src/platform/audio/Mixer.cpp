// Mixer: voices with linear resampling and gain ramps (no clicks when a volume jumps or a
// sound is cut), one-shots that overlap up to a bound, loops that restart on Play().
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Scene.h"

void CollectSources(const Scene& scene, const ClipLibrary& clips, std::vector<SourceState>& out,
                    std::vector<std::string>* missing) {
  out.clear();
  for (const AudioSource* s : scene.FindObjectsOfType<AudioSource>()) {
    if (!s->enabled()) continue;
    // The object's id and the source's place among its components: stable, and never
    // reused by a later object.
    std::uint64_t ordinal = 0;
    for (const auto& c : s->gameObject().components()) {
      if (c.get() == s) break;
      if (dynamic_cast<const AudioSource*>(c.get())) ++ordinal;
    }
    SourceState st;
    st.key = (s->gameObject().id() << 4) | (ordinal & 15);
    st.clip = clips.Find(s->clip);
    if (!st.clip && missing && !s->clip.empty()) missing->push_back(s->clip);
    st.volume = s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f);
    st.loop = s->loop;
    st.playing = s->isPlaying();
    st.playCount = s->playCount();
    out.push_back(st);
  }
}

int Mixer::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.active ? 1 : 0;
  return n;
}

bool Mixer::Sounding(std::uint64_t key) const {
  for (const Voice& v : voices_)
    if (v.active && v.key == key && !v.stopping) return true;
  return false;
}

void Mixer::StopVoices(std::uint64_t key, bool loopsOnly) {
  for (Voice& v : voices_)
    if (v.active && v.key == key && (!loopsOnly || v.loop)) {
      v.stopping = true;
      v.target = 0;
    }
}

void Mixer::Start(const SourceState& s) {
  if (!s.clip || s.clip->samples.empty()) return;
  if (s.loop) StopVoices(s.key, false);  // a loop restarts: one voice per source
  // Too many overlapping one-shots of this source: the oldest gives way.
  Voice* oldestOwn = nullptr;
  int own = 0;
  for (Voice& v : voices_)
    if (v.active && v.key == s.key && !v.stopping) {
      ++own;
      if (!oldestOwn || v.started < oldestOwn->started) oldestOwn = &v;
    }
  if (own >= kMaxVoicesPerSource && oldestOwn) {
    oldestOwn->stopping = true;
    oldestOwn->target = 0;
  }
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.active) {
      slot = &v;
      break;
    }
  if (!slot) {
    // All busy: take the oldest sound that is not a loop (music keeps playing).
    for (Voice& v : voices_)
      if (!v.loop && (!slot || v.started < slot->started)) slot = &v;
    if (!slot) return;
  }
  // A fresh sound starts at its level at once: ramping its attack would blunt the shot.
  *slot = {true, s.key, s.clip, 0, s.volume, s.volume, s.loop, false, ++starts_};
}

void Mixer::Update(const std::vector<SourceState>& sources) {
  for (auto& [key, k] : known_) k.seen = false;
  for (const SourceState& s : sources) {
    auto [it, fresh] = known_.try_emplace(s.key);
    Known& k = it->second;
    k.seen = true;
    if (fresh) {
      // A loop already playing when first seen (music started in a start step) is heard;
      // a one-shot's old Play() is not replayed.
      k.playCount = s.playCount;
      if (s.playing && s.loop) Start(s);
    } else if (s.playCount != k.playCount) {
      k.playCount = s.playCount;
      if (s.playing) Start(s);
    } else if (s.playing && s.loop && s.clip && !Sounding(s.key)) {
      // A loop whose clip was not there yet when it began (the music of a page still making
      // its sounds) is heard once the clip is.
      Start(s);
    }
    if (!s.playing) StopVoices(s.key, false);
    for (Voice& v : voices_)
      if (v.active && v.key == s.key && !v.stopping) v.target = s.volume;
  }
  // Sources that are gone: their loops stop, their last one-shots ring out.
  for (auto it = known_.begin(); it != known_.end();) {
    if (!it->second.seen) {
      StopVoices(it->first, true);
      it = known_.erase(it);
    } else {
      ++it;
    }
  }
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
  // Volume changes and stops glide over 20 ms.
  const float ramp = 1.0f / (0.02f * static_cast<float>(rate_));
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const std::vector<float>& s = v.clip->samples;
    const double length = static_cast<double>(s.size());
    const double step = static_cast<double>(v.clip->sampleRate) / rate_;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.loop) {
          v.active = false;
          break;
        }
        v.position -= length;
      }
      const auto at = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(at));
      const float a = s[at];
      const float b = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
      const float sample = a + (b - a) * frac;
      if (v.gain < v.target)
        v.gain = std::min(v.target, v.gain + ramp);
      else if (v.gain > v.target)
        v.gain = std::max(v.target, v.gain - ramp);
      const float x = sample * v.gain * masterVolume;
      out[2 * i] += x;
      out[2 * i + 1] += x;
      v.position += step;
      if (v.stopping && v.gain <= 0) {
        v.active = false;
        break;
      }
    }
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
