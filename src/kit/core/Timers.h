// The kit's countdowns: a Timer held by a shared asset (TimerVariable) or a
// TimerComponent on an entity (optionally mirrored by a TimerComponentVariable), run
// down once a frame by TimerSystem in scaled or real time, and stored as JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/ecs/GlobalVariable.h"
#include "platform/ecs/System.h"
#include "platform/ecs/WorldHost.h"

namespace ecs {
class Filter;
}

namespace kit {

struct Timer : ecs::DataWrapper {
  float timeLeft = 0;
  float timeTotal = 0;
  float addValue = 0;
  float decreaseMultiplier = 1;
  bool active = false;
  bool isUnscaledTime = false;
  bool finished = false;
  bool UseDDE = false;
  std::string DDEClassName;

  Timer() = default;
  // The two times in whole seconds.
  Timer(std::int32_t timeLeft, std::int32_t timeTotal, float decreaseMultiplier, bool active, bool isUnscaledTime);

  std::string ToString() const;
  bool operator==(const Timer& other) const;
};

// A plain record: every default is zero, decreaseMultiplier included.
struct TimerComponent {
  float timeLeft = 0;
  float timeTotal = 0;
  float addValue = 0;
  float decreaseMultiplier = 0;
  bool active = false;
  bool isUnscaledTime = false;
  bool finished = false;
  bool launchTimer = false;  // a request to (re)start, served and cleared by TimerSystem
  bool useDDE = false;
  std::string DDEClassName;

  std::string ToString() const;
  bool operator==(const TimerComponent& other) const;
};

// One frame of a countdown. timeScale is the engine's: a real-time countdown divides
// the scaled frame time by it, and stands still while it is 0.
template <class T>
void AdvanceCountdown(T& t, float deltaTime, float timeScale) {
  if (t.timeLeft > 0 && t.active) {
    if (t.isUnscaledTime) {
      if (timeScale > 0) t.timeLeft -= t.decreaseMultiplier * deltaTime / timeScale;
    } else {
      t.timeLeft -= t.decreaseMultiplier * deltaTime;
    }
  } else if (t.timeLeft <= 0 && t.active) {
    t.finished = true;
  }
}

// The stored texts: one JSON object, the fields' names as keys in declaration order.
// Loading starts from a new record, so a key the text lacks keeps its default; a key of
// the wrong type, or a text that is not such an object, is refused.
std::string TimerToJson(const Timer& timer);
std::optional<Timer> TimerFromJson(const std::string& text, std::string* error);
std::string TimerComponentToJson(const TimerComponent& timer);
std::optional<TimerComponent> TimerComponentFromJson(const std::string& text, std::string* error);

class TimerVariable final : public ecs::GlobalVariable<Timer> {
 public:
  explicit TimerVariable(std::string name, Timer initial = Timer{})
      : ecs::GlobalVariable<Timer>(std::move(name), std::move(initial)) {}
  TimerVariable(std::string name, std::int32_t timeLeft, std::int32_t timeTotal, float decreaseMultiplier,
                bool active, bool isUnscaledTime)
      : TimerVariable(std::move(name), Timer(timeLeft, timeTotal, decreaseMultiplier, active, isUnscaledTime)) {}

  // These change the held Timer in place: no publishing, no saving.
  void LaunchTimer();
  void StopTimer();
  void Pause();
  void Continue();
  void Add(float value);
  void Add();
  void Subtract(float value);

  std::string Save() const override { return TimerToJson(Value()); }
  std::optional<Timer> Load(const std::string& serializedData, std::string* error) const override {
    return TimerFromJson(serializedData, error);
  }

  // The held Timer itself; writing goes through the value setter.
  Timer& Wrapper() { return Held(); }
  void SetWrapper(const Timer& timer) { SetValue(timer); }

  std::string ValueToString(const Timer& value) const override { return value.ToString(); }
};

struct TimerDataWrapper : ecs::DataWrapper {
  TimerComponent Value;
  std::string ToString() const { return Value.ToString(); }
};

class TimerComponentVariable final : public ecs::GlobalVariable<TimerComponent> {
 public:
  explicit TimerComponentVariable(std::string name, TimerComponent initial = TimerComponent{})
      : ecs::GlobalVariable<TimerComponent>(std::move(name), std::move(initial)) {}
  TimerComponentVariable(std::string name, float timeLeft, float timeTotal, float decreaseMultiplier, bool active,
                         bool isUnscaledTime);

  void LaunchTimer();

  std::string Save() const override { return TimerComponentToJson(Value()); }
  std::optional<TimerComponent> Load(const std::string& serializedData, std::string* error) const override {
    return TimerComponentFromJson(serializedData, error);
  }

  TimerDataWrapper Wrapper() const { return TimerDataWrapper{{}, Value()}; }
  // Straight into the held value: unlike TimerVariable, nothing is published.
  void SetWrapper(const TimerDataWrapper& wrapper) { Held() = wrapper.Value; }

  std::string LastToString() const override { return Wrapper().ToString(); }
  std::string ValueToString(const TimerComponent& value) const override { return value.ToString(); }
};

class TimerSystem final : public ecs::UpdateSystem {
 public:
  // The engine's frame clock, for its time scale.
  explicit TimerSystem(const Time& time) : time_(&time) {}

  std::vector<TimerVariable*> timers;
  ecs::Filter* filter = nullptr;

  void OnAwake() override;
  void OnUpdate(float deltaTime) override;

 private:
  const Time* time_;
};

// Gives its object's entity a TimerComponent with the values set on it.
class TimerProvider final : public ecs::ComponentProvider<TimerProvider, TimerComponent> {};

}  // namespace kit
