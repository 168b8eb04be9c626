// Event: a multicast callback list. Subscribers are called in subscription order; a
// subscriber may subscribe or unsubscribe anyone, itself included, while the list runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Names one subscription, so it can be removed later: a std::function cannot be compared.
using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Subscriptions belong to one live object; a cloned object starts with none.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  SubscriptionId Subscribe(Handler handler) {
    const SubscriptionId id = ++lastId_;
    entries_.push_back({id, handler ? std::make_shared<Handler>(std::move(handler)) : nullptr});
    return id;
  }

  // Returns whether the subscription was there.
  bool Unsubscribe(SubscriptionId id) {
    for (auto& e : entries_) {
      if (e.id == id && e.handler) {
        e.handler = nullptr;  // compacted once no invocation is running
        ++removed_;
        Compact();
        return true;
      }
    }
    return false;
  }

  void Clear() {
    for (auto& e : entries_) e.handler = nullptr;
    removed_ = entries_.size();
    Compact();
  }

  // Subscribers added while the list runs are not called in that same run.
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].handler) {
        // The entry may be cleared by the call itself; sharing it keeps the function alive
        // through the call without copying it (and what it holds) on every invocation.
        const std::shared_ptr<Handler> running = entries_[i].handler;
        (*running)(args...);
      }
    }
    --depth_;
    Compact();
  }

  std::size_t Count() const { return entries_.size() - removed_; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    SubscriptionId id;
    std::shared_ptr<Handler> handler;
  };

  void Compact() {
    if (depth_ > 0 || removed_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    removed_ = 0;
  }

  std::vector<Entry> entries_;
  SubscriptionId lastId_ = 0;
  std::size_t removed_ = 0;
  int depth_ = 0;
};
