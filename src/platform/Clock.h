// Clock: the device's local wall clock, behind an interface so that tests and headless
// runs can start it at any local time and jump it forwards or backwards.
#pragma once

class Clock {
 public:
  virtual ~Clock() = default;
  // Now, in milliseconds since 0001-01-01 00:00 local time.
  virtual double NowMillis() const = 0;
};

// A clock that only moves when told to: tests, and headless runs that advance it with game time.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double startMillis = 0) : now_(startMillis) {}
  double NowMillis() const override { return now_; }
  void Set(double millis) { now_ = millis; }
  void AdvanceMillis(double millis) { now_ += millis; }
  void AdvanceSeconds(double seconds) { now_ += seconds * 1000.0; }

 private:
  double now_;
};

// The real local time of the machine.
class SystemClock final : public Clock {
 public:
  double NowMillis() const override;
};

// Another clock moved to start at a chosen local time and run on from there at its pace:
// the window on the real clock, starting at the time a tester asked for.
class ShiftedClock final : public Clock {
 public:
  ShiftedClock(const Clock& base, double startMillis) : base_(base), offset_(startMillis - base.NowMillis()) {}
  double NowMillis() const override { return base_.NowMillis() + offset_; }

 private:
  const Clock& base_;
  double offset_;
};
