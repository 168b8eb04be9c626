// CallRecord: what an SDK stand-in was asked to do, kept so tests and QA can read it.
// Bounded: the newest calls are kept, the total is counted, and a long session does not
// grow with every event it sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/sdk/AnalyticsValue.h"

struct SdkCall {
  std::string kind;   // the operation, e.g. "design", "progression", "event", "revenue"
  std::string name;   // event id or name
  bool hasValue = false;
  double value = 0;
  AnalyticsParams params;
};

class CallRecord {
 public:
  explicit CallRecord(std::size_t keep = 256) : keep_(keep) {}

  void Add(SdkCall call) {
    ++total_;
    if (sink) sink(call);
    calls_.push_back(std::move(call));
    while (calls_.size() > keep_) calls_.pop_front();
  }
  const std::deque<SdkCall>& calls() const { return calls_; }
  std::uint64_t total() const { return total_; }
  std::size_t Count(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& c : calls_)
      if (c.name == name) ++n;
    return n;
  }
  void Clear() { calls_.clear(); }

  // Sees every call as it is made (the analytics log file, the console).
  std::function<void(const SdkCall&)> sink;

 private:
  std::size_t keep_;
  std::deque<SdkCall> calls_;
  std::uint64_t total_ = 0;
};
