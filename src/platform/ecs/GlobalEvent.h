// Global events: engine assets that scenes and systems share by reference. Publishing
// a value tells the listeners at once and keeps the value until the frame is over, so a
// system running later in the frame sees everything published in it, newest first.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Event.h"

namespace ecs {

class Assets;

// What every global event and variable shares: a name that identifies it in stored
// texts, the frame's published values and a display text of the last one.
class GlobalAsset {
 public:
  explicit GlobalAsset(std::string name) : name_(std::move(name)) {}
  virtual ~GlobalAsset() = default;
  GlobalAsset(const GlobalAsset&) = delete;
  GlobalAsset& operator=(const GlobalAsset&) = delete;

  const std::string& name() const { return name_; }
  // The registry that owns it, for resolving other assets named in its texts.
  Assets* assets() const { return assets_; }

  virtual bool IsPublished() const = 0;
  // The display text of the most recently published value; empty before the first.
  virtual std::string LastToString() const = 0;
  // The frame is over: forget its values.
  virtual void NextFrame() = 0;

 private:
  friend class Assets;
  std::string name_;
  Assets* assets_ = nullptr;
};

// Each value in a box of its own: a vector of bare flags would hand out no references.
template <class T>
struct Published {
  T value;
};

// This frame's values, newest first (the order a stack gives them back in) or oldest first.
template <class T, bool NewestFirst>
class FrameValues {
  using List = std::vector<Published<T>>;
  using Base = std::conditional_t<NewestFirst, typename List::const_reverse_iterator, typename List::const_iterator>;

 public:
  class iterator {
   public:
    explicit iterator(Base at) : at_(at) {}
    const T& operator*() const { return at_->value; }
    const T* operator->() const { return &at_->value; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    Base at_;
  };

  explicit FrameValues(const List& values) : values_(&values) {}
  iterator begin() const {
    if constexpr (NewestFirst) return iterator(values_->rbegin());
    else return iterator(values_->begin());
  }
  iterator end() const {
    if constexpr (NewestFirst) return iterator(values_->rend());
    else return iterator(values_->end());
  }
  std::size_t size() const { return values_->size(); }
  bool empty() const { return values_->empty(); }

 private:
  const List* values_;
};

template <class T>
class GlobalEvent : public GlobalAsset {
 public:
  using Listener = std::function<void(const T&)>;
  using GlobalAsset::GlobalAsset;

  void Publish(T value) {
    if (listeners_.Empty()) {
      published_.push_back({std::move(value)});
      return;
    }
    // A listener may publish again, which may move the stored values.
    T copy = value;
    published_.push_back({std::move(value)});
    listeners_.Invoke(copy);
  }

  bool IsPublished() const override { return !published_.empty(); }
  // Valid until the next Publish.
  FrameValues<T, true> BatchedChanges() const { return FrameValues<T, true>(published_); }
  // The same values oldest first.
  FrameValues<T, false> PublishedThisFrame() const { return FrameValues<T, false>(published_); }

  SubscriptionId Subscribe(Listener listener) { return listeners_.Subscribe(std::move(listener)); }
  bool Unsubscribe(SubscriptionId id) { return listeners_.Unsubscribe(id); }

  // The most recently published value, in this frame or an earlier one.
  const T* Last() const {
    if (!published_.empty()) return &published_.back().value;
    return last_ ? &*last_ : nullptr;
  }
  std::string LastToString() const override {
    const T* last = Last();
    return last ? ValueToString(*last) : std::string();
  }

  void NextFrame() override {
    if (published_.empty()) return;
    last_ = std::move(published_.back().value);
    published_.clear();  // keeps its capacity: a steady stream allocates nothing per frame
  }

  virtual std::string ValueToString(const T& value) const = 0;

 private:
  std::vector<Published<T>> published_;
  std::optional<T> last_;
  Event<const T&> listeners_;
};

}  // namespace ecs
