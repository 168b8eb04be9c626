// AudioClip and ClipLibrary: sounds as mono sample arrays, by the clip names the scene's
// sound sources use. The audio backends play from a library the front end that starts
// them hands over; the game's clips are synthesized on the game side, none read from disk.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct AudioClip {
  int sampleRate = 22050;
  std::vector<float> samples;  // mono, -1..1
  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

class ClipLibrary {
 public:
  void Add(std::string name, AudioClip clip) { clips_[std::move(name)] = std::move(clip); }
  // Another name for a clip already added; the samples are shared, not copied.
  bool AddAlias(std::string alias, std::string_view existing) {
    if (clips_.find(existing) == clips_.end()) return false;
    aliases_[std::move(alias)] = std::string(existing);
    return true;
  }
  // Null for a name nobody synthesized.
  const AudioClip* Find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return &it->second;
    auto alias = aliases_.find(name);
    if (alias == aliases_.end()) return nullptr;
    it = clips_.find(alias->second);
    return it == clips_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return clips_.size(); }
  std::size_t bytes() const {
    std::size_t n = 0;
    for (const auto& [name, clip] : clips_) n += clip.samples.size() * sizeof(float);
    return n;
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& [name, clip] : clips_) f(name, clip);
  }

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::map<std::string, std::string, std::less<>> aliases_;
};
