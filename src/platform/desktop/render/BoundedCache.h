// BoundedCache: the renderer's kept rasters of one kind, told apart by a key, within a
// count and a byte budget: when a new one does not fit, the least recently used go first.
// Lookups scan the entries in order: each cache holds tens of them at most.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// `Release` frees a value the cache lets go of (a raster, say); `Key` compares with ==.
template <class Key, class Value, class Release>
class BoundedCache {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  explicit BoundedCache(std::size_t maxEntries, std::size_t maxBytes = kNoLimit, Release release = {})
      : maxEntries_(std::max<std::size_t>(maxEntries, 1)), maxBytes_(maxBytes), release_(release) {}
  ~BoundedCache() { Clear(); }
  BoundedCache(const BoundedCache&) = delete;
  BoundedCache& operator=(const BoundedCache&) = delete;

  // The value kept under `key`, now the most recently used; null when none is.
  Value* Find(const Key& key) {
    for (Entry& e : entries_)
      if (e.key == key) {
        e.lastUse = ++clock_;
        return &e.value;
      }
    return nullptr;
  }

  // Keeps `value`, of `bytes`, under `key` (which Find did not know), letting the least
  // recently used go until it fits; a value larger than the whole budget is kept alone.
  Value& Insert(const Key& key, Value value, std::size_t bytes) {
    while (!entries_.empty() && (entries_.size() >= maxEntries_ || bytes > maxBytes_ - std::min(held_, maxBytes_)))
      DropOldest();
    held_ += bytes;
    entries_.push_back({key, value, bytes, ++clock_});
    return entries_.back().value;
  }

  // A new budget; what no longer fits goes now, the least recently used first.
  void SetMaxBytes(std::size_t maxBytes) {
    maxBytes_ = maxBytes;
    while (!entries_.empty() && held_ > maxBytes_) DropOldest();
  }

  void Clear() {
    for (Entry& e : entries_) release_(e.value);
    entries_.clear();
    held_ = 0;
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return held_; }
  std::size_t maxBytes() const { return maxBytes_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t bytes;
    std::uint64_t lastUse;
  };

  void DropOldest() {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    held_ -= oldest->bytes;
    release_(oldest->value);
    entries_.erase(oldest);
  }

  std::size_t maxEntries_;
  std::size_t maxBytes_;
  Release release_;
  std::vector<Entry> entries_;
  std::size_t held_ = 0;
  std::uint64_t clock_ = 0;
};
