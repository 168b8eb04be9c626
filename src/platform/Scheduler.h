// Scheduler: delayed calls, repeating calls and timed sequences in scaled game time.
// Entries cancelled while the scheduler runs are only marked, and swept at the end of its
// run, so any call may cancel or add entries, its own included. It counts the entries of
// each owner, so the thousands of components that go without any cost nothing to cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Sequence.h"

class Component;

class Scheduler {
 public:
  // owner may be null for calls that belong to the scene itself.
  void Invoke(const Component* owner, std::string key, double dueTime, double repeatSeconds,
              std::function<void()> call);
  void Cancel(const Component* owner, const std::string& key);
  void CancelAllCalls(const Component* owner);
  // Calls and sequences both: the owner is going away.
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, const std::string& key) const;

  // The first step runs at once, as a sequence's body runs up to its first wait.
  SequenceId StartSequence(const Component* owner, SequenceStep step, double now, std::int64_t frame);
  void StopSequence(SequenceId id);
  void StopSequences(const Component* owner);

  // Runs every call and sequence step that is due at this time and frame.
  void Run(double now, std::int64_t frame);

  std::size_t PendingCalls() const;
  std::size_t RunningSequences() const;

 private:
  struct Call {
    const Component* owner;
    std::string key;
    double due;
    double repeat;  // < 0: once
    std::shared_ptr<std::function<void()>> call;
    bool cancelled = false;
  };
  struct Running {
    SequenceId id;
    const Component* owner;
    // Shared, not copied: a step may keep its progress in its own captures.
    std::shared_ptr<SequenceStep> step;
    double resumeAt;
    std::int64_t resumeFrame;
    bool stopped = false;
  };
  // Indices stay valid while running: entries are only appended until the sweep.
  void Resume(std::size_t index, double now, std::int64_t frame);
  void Sweep();
  bool Owns(const Component* owner) const;
  void Cancelled(bool& flag);

  std::vector<Call> calls_;
  std::vector<Running> sequences_;
  // Entries in the lists (swept or not) by owner, and how many wait to be swept.
  std::unordered_map<const Component*, std::size_t> owned_;
  std::size_t garbage_ = 0;
  SequenceId lastSequence_ = 0;
  int depth_ = 0;
};
