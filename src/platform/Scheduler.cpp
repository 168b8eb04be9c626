/*
 * Keeps delayed calls and running sequences in two lists and runs those that are due each time Run
 * is called, calls first and sequences after. Cancelling marks an entry and counts it as garbage;
 * Sweep erases marked entries, but only while depth_ is zero, so indices hold while callbacks add
 * or cancel entries. owned_ counts the listed entries of each owner, marked ones included, which
 * lets the cancel methods return early for an owner that has none.
 */
#include "platform/Scheduler.h"

#include <algorithm>

bool Scheduler::Owns(const Component* owner) const { return owned_.find(owner) != owned_.end(); }

// The early return keeps an entry cancelled twice from being counted twice in garbage_.
void Scheduler::Cancelled(bool& flag) {
  if (flag) return;
  flag = true;
  ++garbage_;
}

void Scheduler::Invoke(const Component* owner, std::string key, double dueTime, double repeatSeconds,
                       std::function<void()> call) {
  calls_.push_back({owner, std::move(key), dueTime, repeatSeconds,
                    std::make_shared<std::function<void()>>(std::move(call))});
  ++owned_[owner];
}

void Scheduler::Cancel(const Component* owner, const std::string& key) {
  if (!Owns(owner)) return;
  for (auto& c : calls_)
    if (c.owner == owner && c.key == key) Cancelled(c.cancelled);
  Sweep();
}

void Scheduler::CancelAllCalls(const Component* owner) {
  if (!Owns(owner)) return;
  for (auto& c : calls_)
    if (c.owner == owner) Cancelled(c.cancelled);
  Sweep();
}

void Scheduler::CancelAll(const Component* owner) {
  if (!Owns(owner)) return;
  for (auto& c : calls_)
    if (c.owner == owner) Cancelled(c.cancelled);
  for (auto& s : sequences_)
    if (s.owner == owner) Cancelled(s.stopped);
  Sweep();
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& key) const {
  if (!Owns(owner)) return false;
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.key == key; });
}

SequenceId Scheduler::StartSequence(const Component* owner, SequenceStep step, double now, std::int64_t frame) {
  const SequenceId id = ++lastSequence_;
  sequences_.push_back({id, owner, std::make_shared<SequenceStep>(std::move(step)), now, frame});
  ++owned_[owner];
  // Raising depth_ holds off the sweep, so the index given to Resume stays right even if the first
  // step stops sequences.
  ++depth_;
  Resume(sequences_.size() - 1, now, frame);
  --depth_;
  Sweep();
  return id;
}

void Scheduler::StopSequence(SequenceId id) {
  for (auto& s : sequences_)
    if (s.id == id) Cancelled(s.stopped);
  Sweep();
}

void Scheduler::StopSequences(const Component* owner) {
  if (!Owns(owner)) return;
  for (auto& s : sequences_)
    if (s.owner == owner) Cancelled(s.stopped);
  Sweep();
}

void Scheduler::Resume(std::size_t index, double now, std::int64_t frame) {
  // This copy of the pointer keeps the step alive and in place if sequences_ reallocates while it
  // runs.
  const std::shared_ptr<SequenceStep> step = sequences_[index].step;
  const Wait w = (*step)();
  Running& r = sequences_[index];  // the step may have appended sequences
  if (r.stopped) return;           // stopped by its own step
  switch (w.kind) {
    case Wait::Kind::Done: Cancelled(r.stopped); break;
    case Wait::Kind::NextFrame: r.resumeAt = now; r.resumeFrame = frame + 1; break;
    // Even a wait of 0 seconds resumes no earlier than the next frame.
    case Wait::Kind::Seconds: r.resumeAt = now + w.seconds; r.resumeFrame = frame + 1; break;
  }
}

void Scheduler::Run(double now, std::int64_t frame) {
  ++depth_;
  // Entries added during this run wait for the next one.
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    if (calls_[i].cancelled || calls_[i].due > now) continue;
    const auto call = calls_[i].call;  // the vector may grow while it runs
    if (calls_[i].repeat < 0) {
      // Marked before it runs, so inside the call IsInvoking no longer finds this entry and the
      // same key can be queued again.
      Cancelled(calls_[i].cancelled);
    } else {
      // A repeating call keeps its own cadence: no drift from late frames.
      calls_[i].due += calls_[i].repeat > 0 ? calls_[i].repeat : 1e-9;
      // After a long gap missed repeats are dropped. With repeat 2 and due 10, a run at 10.3 sets
      // due to 12; a run at 15 instead finds 12 already past and sets 17.
      if (calls_[i].due <= now) calls_[i].due = now + calls_[i].repeat;
    }
    (*call)();
  }
  // Counted after the calls ran, so it includes sequences they started; those started with this
  // frame's number have resumeFrame one higher and are skipped below.
  const std::size_t seqCount = sequences_.size();
  for (std::size_t i = 0; i < seqCount; ++i) {
    const Running& s = sequences_[i];
    if (s.stopped || s.resumeFrame > frame || s.resumeAt > now) continue;
    Resume(i, now, frame);
  }
  --depth_;
  Sweep();
}

void Scheduler::Sweep() {
  if (depth_ > 0 || garbage_ == 0) return;
  // Lowers the owner's count once per erased entry and drops the owner at zero, so Owns turns
  // false again.
  auto forget = [this](const Component* owner) {
    auto it = owned_.find(owner);
    if (it != owned_.end() && --it->second == 0) owned_.erase(it);
  };
  std::erase_if(calls_, [&](const Call& c) {
    if (!c.cancelled) return false;
    forget(c.owner);
    return true;
  });
  std::erase_if(sequences_, [&](const Running& s) {
    if (!s.stopped) return false;
    forget(s.owner);
    return true;
  });
  garbage_ = 0;
}

std::size_t Scheduler::PendingCalls() const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

std::size_t Scheduler::RunningSequences() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const Running& s) { return !s.stopped; }));
}
