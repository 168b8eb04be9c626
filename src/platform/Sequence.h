// Timed sequences: a step function that the engine calls again after each wait it asks
// for (one frame, or some seconds of scaled game time), until it says it is done.
// A small builder strings steps and waits together without C++20 coroutines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using SequenceId = std::uint64_t;

struct Wait {
  enum class Kind { NextFrame, Seconds, Done };
  Kind kind = Kind::Done;
  float seconds = 0;

  static Wait NextFrame() { return {Kind::NextFrame, 0}; }
  static Wait ForSeconds(float s) { return {Kind::Seconds, s}; }
  static Wait Finish() { return {Kind::Done, 0}; }
};

// Called once when the sequence starts, then after every wait it returned.
using SequenceStep = std::function<Wait()>;

class SequenceBuilder {
 public:
  SequenceBuilder& Then(std::function<void()> action);
  SequenceBuilder& WaitSeconds(float seconds);
  SequenceBuilder& WaitFrame();
  // Runs action count times, waiting interval seconds between two runs.
  SequenceBuilder& Repeat(int count, float intervalSeconds, std::function<void(int index)> action);

  // Hands the steps over to the sequence; the builder is empty afterwards.
  SequenceStep Build();
  operator SequenceStep() { return Build(); }

 private:
  struct Item {
    std::function<void()> action;
    Wait wait;
  };
  std::vector<Item> items_;
};
