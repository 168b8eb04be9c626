// UIRequestSpy: listens to a UI root and keeps what it was asked to do, newest last, so a
// test can see that a component asked for a window, a fly-off text or a tutorial hand.
// Install it where the scene is built, before the first frame; it must go before the root.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ui/GameUIScript.h"

class UIRequestSpy {
 public:
  UIRequestSpy() = default;
  explicit UIRequestSpy(GameUIScript& ui) { ListenTo(ui); }
  ~UIRequestSpy() {
    if (ui_) ui_->OnRequest.Unsubscribe(subscription_);
  }
  UIRequestSpy(const UIRequestSpy&) = delete;
  UIRequestSpy& operator=(const UIRequestSpy&) = delete;

  void ListenTo(GameUIScript& ui) {
    ui_ = &ui;
    subscription_ = ui.OnRequest.Subscribe([this](const UIRequest& r) { requests_.push_back(r); });
  }

  const std::vector<UIRequest>& all() const { return requests_; }
  int Count(const std::string& operation) const {
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [&](const UIRequest& r) { return r.operation == operation; }));
  }
  std::vector<const UIRequest*> Of(const std::string& operation) const {
    std::vector<const UIRequest*> out;
    for (const UIRequest& r : requests_)
      if (r.operation == operation) out.push_back(&r);
    return out;
  }
  void Clear() { requests_.clear(); }

 private:
  GameUIScript* ui_ = nullptr;
  SubscriptionId subscription_ = 0;
  std::vector<UIRequest> requests_;
};
