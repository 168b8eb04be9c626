// SerializedDictionary: a hash map that a serializer able to write only lists can store.
// The map is the working form; keyData and valueData are its two parallel lists, filled
// before saving and read back into the map after loading. Entries enumerate in the order
// they were added, so the lists (and the stored text) come out the same every time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kit {

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class SerializedDictionary {
 public:
  using Entry = std::pair<TKey, TValue>;

  std::vector<TKey> keyData;
  std::vector<TValue> valueData;

  // ---- The map ----
  TValue& operator[](const TKey& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, TValue{});
    return entries_.back().second;
  }
  void Set(const TKey& key, TValue value) { (*this)[key] = std::move(value); }
  TValue* Find(const TKey& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const TValue* Find(const TKey& key) const { return const_cast<SerializedDictionary*>(this)->Find(key); }
  bool Contains(const TKey& key) const { return index_.count(key) != 0; }
  bool Remove(const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Same entries in the same order.
  bool operator==(const SerializedDictionary& other) const { return entries_ == other.entries_; }

  // ---- The serializer's hooks ----
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const auto& [k, v] : entries_) {
      keyData.push_back(k);
      valueData.push_back(v);
    }
  }

  // Pairs the lists index by index up to the shorter one's end; a key listed twice ends
  // with its later value. Returns false when the lists were of unequal length (their
  // surplus is ignored), so a loader can log it.
  bool OnAfterDeserialize() {
    Clear();
    const std::size_t n = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < n; ++i) (*this)[keyData[i]] = valueData[i];
    return keyData.size() == valueData.size();
  }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<TKey, std::size_t, Hash> index_;
};

}  // namespace kit
