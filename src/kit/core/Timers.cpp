// Timers: the countdown operations, the per-frame system and the stored texts.
#include "kit/core/Timers.h"

#include <cfloat>
#include <cmath>
#include <type_traits>

#include "platform/Json.h"
#include "platform/ecs/World.h"

namespace kit {

namespace {

// These words appear only in the readable ToString texts. The stored JSON keeps real booleans, and
// FieldReader::Bool would refuse a quoted "True".
const char* BoolText(bool b) { return b ? "True" : "False"; }

// Both records share these four field names, so one template serves both. The trailing space
// matters, because each caller appends "Active:" directly.
template <class T>
std::string FirstPiece(const T& t) {
  return "TimeTotal:" + json::FloatText(t.timeTotal) + " TimeLeft:" + json::FloatText(t.timeLeft) +
         " AddValue:" + json::FloatText(t.addValue) + " DecMul:" + json::FloatText(t.decreaseMultiplier) + " ";
}

// Reads the fields a text holds into `out`, refusing any of the wrong type.
class FieldReader {
 public:
  // Keeps references, so the parsed object and the error text must outlive the reader.
  FieldReader(const json::Value& object, std::string* error) : object_(object), error_(error) {}

  void Float(const char* key, float& out) {
    const json::Value* v = object_.Find(key);
    // A missing key leaves the field at its default. Once one field has failed, later reads do
    // nothing, so the first error message is the one kept.
    if (!v || !ok_) return;
    if (!v->IsNumber()) return Fail(std::string("\"") + key + "\" is not a number");
    const double d = v->AsNumber();
    // The check is made on the double, before the cast, because converting a value beyond float's
    // range is undefined. 1e39 is refused here.
    if (std::fabs(d) > FLT_MAX) return Fail(std::string("\"") + key + "\" is out of a float's range");
    out = static_cast<float>(d);
  }
  void Bool(const char* key, bool& out) {
    const json::Value* v = object_.Find(key);
    if (!v || !ok_) return;
    if (!v->IsBool()) return Fail(std::string("\"") + key + "\" is not true or false");
    out = v->AsBool();
  }
  void Text(const char* key, std::string& out) {
    const json::Value* v = object_.Find(key);
    if (!v || !ok_) return;
    if (v->IsNull()) return out.clear();  // an empty reference, as a writer of nulls has it
    if (!v->IsString()) return Fail(std::string("\"") + key + "\" is not a text");
    out = v->AsString();
  }
  // These overloads let the generic visitor in RecordFromJson choose the type check from the
  // field's own type.
  void Read(const char* key, float& out) { Float(key, out); }
  void Read(const char* key, bool& out) { Bool(key, out); }
  void Read(const char* key, std::string& out) { Text(key, out); }
  bool ok() const { return ok_; }

 private:
  void Fail(std::string why) {
    // The failure is recorded even when the caller passes no error text, so ok() is the test to
    // rely on.
    ok_ = false;
    if (error_) *error_ = std::move(why);
  }
  const json::Value& object_;
  std::string* error_;
  bool ok_ = true;
};

std::optional<json::Value> ParseObject(const std::string& text, std::string* error) {
  auto root = json::Parse(text, error);
  // Valid JSON such as [1] parses but has no keys to look up. A failed parse skips this test and
  // leaves as the empty result.
  if (root && !root->IsObject()) {
    if (error) *error = "the text is not a JSON object";
    return std::nullopt;
  }
  return root;
}

// The stored keys of both records in their stored order, the one list the writer, the
// reader and the comparison walk. Text saved by one build must load in the next, so the
// keys stay exactly these: the component adds its launch request, and spells its flag
// `useDDE` where the variable's is `UseDDE`.
template <class Record, class Visit>
void ForEachStoredField(Record& t, Visit&& visit) {
  visit("timeLeft", t.timeLeft);
  visit("timeTotal", t.timeTotal);
  visit("addValue", t.addValue);
  visit("decreaseMultiplier", t.decreaseMultiplier);
  visit("active", t.active);
  visit("isUnscaledTime", t.isUnscaledTime);
  visit("finished", t.finished);
  // The untaken branch is not instantiated, so Timer needs no launchTimer field. The const is
  // removed first because the writer passes a const record, which would otherwise not match
  // TimerComponent.
  if constexpr (std::is_same_v<std::remove_const_t<Record>, TimerComponent>) {
    visit("launchTimer", t.launchTimer);
    visit("useDDE", t.useDDE);
  } else {
    visit("UseDDE", t.UseDDE);
  }
  visit("DDEClassName", t.DDEClassName);
}

template <class Record>
std::string RecordToJson(const Record& t) {
  json::Value o = json::Value::Object();
  ForEachStoredField(t, [&](const char* key, const auto& field) { o.Set(key, field); });
  return json::Write(o);
}

template <class Record>
std::optional<Record> RecordFromJson(const std::string& text, std::string* error) {
  const auto root = ParseObject(text, error);
  if (!root) return std::nullopt;
  // Defaults differ by record: a text without decreaseMultiplier loads as 1 in a Timer but 0 in a
  // TimerComponent.
  Record t;
  FieldReader r(*root, error);
  ForEachStoredField(t, [&](const char* key, auto& field) { r.Read(key, field); });
  // Fields read before the failure are already in t, so the whole record is dropped rather than
  // returned half filled.
  if (!r.ok()) return std::nullopt;
  return t;
}

}  // namespace

Timer::Timer(std::int32_t timeLeft_, std::int32_t timeTotal_, float decreaseMultiplier_, bool active_,
             bool isUnscaledTime_)
    : timeLeft(static_cast<float>(timeLeft_)),
      timeTotal(static_cast<float>(timeTotal_)),
      decreaseMultiplier(decreaseMultiplier_),
      active(active_),
      isUnscaledTime(isUnscaledTime_) {}

std::string Timer::ToString() const {
  return FirstPiece(*this) + "Active:" + BoolText(active) + " IsUnscaledTime:" + BoolText(isUnscaledTime) +
         " Finished:" + BoolText(finished) + " " + "UseDDE:" + BoolText(UseDDE) + " DDEClassName:" + DDEClassName;
}

// Listed by hand, apart from ForEachStoredField, so a new field must be added here too. Floats are
// compared exactly.
bool Timer::operator==(const Timer& o) const {
  return timeLeft == o.timeLeft && timeTotal == o.timeTotal && addValue == o.addValue &&
         decreaseMultiplier == o.decreaseMultiplier && active == o.active && isUnscaledTime == o.isUnscaledTime &&
         finished == o.finished && UseDDE == o.UseDDE && DDEClassName == o.DDEClassName;
}

std::string TimerComponent::ToString() const {
  return FirstPiece(*this) + "Active:" + BoolText(active) + " IsUnscaledTime:" + BoolText(isUnscaledTime) +
         " Finished:" + BoolText(finished) + " LaunchTimer:" + BoolText(launchTimer) + " " +
         "UseDDE:" + BoolText(useDDE) + " DDEClassName:" + DDEClassName;
}

bool TimerComponent::operator==(const TimerComponent& o) const {
  return timeLeft == o.timeLeft && timeTotal == o.timeTotal && addValue == o.addValue &&
         decreaseMultiplier == o.decreaseMultiplier && active == o.active && isUnscaledTime == o.isUnscaledTime &&
         finished == o.finished && launchTimer == o.launchTimer && useDDE == o.useDDE &&
         DDEClassName == o.DDEClassName;
}

// ---- Stored texts ----

std::string TimerToJson(const Timer& t) { return RecordToJson(t); }

std::optional<Timer> TimerFromJson(const std::string& text, std::string* error) {
  return RecordFromJson<Timer>(text, error);
}

std::string TimerComponentToJson(const TimerComponent& t) { return RecordToJson(t); }

std::optional<TimerComponent> TimerComponentFromJson(const std::string& text, std::string* error) {
  return RecordFromJson<TimerComponent>(text, error);
}

// ---- TimerVariable ----

void TimerVariable::LaunchTimer() {
  Timer& t = Held();
  t.timeLeft = t.timeTotal;
  // AdvanceCountdown sets finished but never clears it, so a restart has to.
  t.finished = false;
  t.active = true;
}

// Leaves active and finished alone: a running timer is marked finished on the next update, a
// paused one only after Continue.
void TimerVariable::StopTimer() { Held().timeLeft = 0; }
void TimerVariable::Pause() { Held().active = false; }
void TimerVariable::Continue() { Held().active = true; }

void TimerVariable::Add(float value) {
  Timer& t = Held();
  if (t.finished) t.finished = false;
  const float sum = t.timeLeft + value;
  // The cap applies only at the top: with 8 left of 10, adding 5 gives 10. A paused timer stays
  // paused.
  t.timeLeft = sum > t.timeTotal ? t.timeTotal : sum;
}

void TimerVariable::Add() { Add(Held().addValue); }
// There is no floor: 2 left minus 5 gives -3, which AdvanceCountdown treats as run out.
void TimerVariable::Subtract(float value) { Held().timeLeft = Held().timeLeft - value; }

// ---- TimerComponentVariable ----

TimerComponentVariable::TimerComponentVariable(std::string name, float timeLeft, float timeTotal,
                                               float decreaseMultiplier, bool active, bool isUnscaledTime)
    : TimerComponentVariable(std::move(name), [&] {
        // The delegated constructor needs a complete record, so a lambda called on the spot builds
        // it. Fields not given keep their defaults, such as addValue 0.
        TimerComponent c;
        c.timeLeft = timeLeft;
        c.timeTotal = timeTotal;
        c.decreaseMultiplier = decreaseMultiplier;
        c.active = active;
        c.isUnscaledTime = isUnscaledTime;
        return c;
      }()) {}

// Takes effect at once on the held value, whereas an entity's launchTimer flag waits for
// TimerSystem. TimerSystem's loops do not advance this variable.
void TimerComponentVariable::LaunchTimer() {
  TimerComponent& t = Held();
  t.timeLeft = t.timeTotal;
  t.finished = false;
  t.active = true;
}

// ---- TimerSystem ----

void TimerSystem::OnAwake() { filter = &world().FilterWith<TimerComponent>(); }

void TimerSystem::OnUpdate(float deltaTime) {
  // Read once, so every countdown in the frame uses the same scale. With a frame time of 0.01,
  // scale 0.5 and multiplier 1, a real-time countdown loses 0.02.
  const float scale = time_->timeScale;
  for (TimerVariable* v : timers) {
    if (!v) continue;  // an empty slot in the list the scene gave
    // Finishing takes two updates: 0.01 left minus 0.02 gives -0.01 now, and finished is set on
    // the next active update.
    AdvanceCountdown(v->Wrapper(), deltaTime, scale);
    // Wrapper() gave the held Timer itself, so the change above bypassed the setter. The value is
    // passed through it here each frame, even for a paused timer.
    v->SetValue(v->Value());
  }
  // The filter is null until OnAwake; the listed variables above run without it.
  if (!filter) return;
  ecs::Storage<TimerComponent>& storage = world().StorageOf<TimerComponent>();
  for (ecs::Entity e : *filter) {
    TimerComponent& t = storage.At(ecs::World::Slot(e));
    AdvanceCountdown(t, deltaTime, scale);
    // Served after the advance, so a new countdown leaves this frame with its full timeTotal, and
    // a finished flag set just above is cleared again.
    if (t.launchTimer) {
      t.timeLeft = t.timeTotal;
      t.finished = false;
      // Without this the countdown would restart every frame and never run down.
      t.launchTimer = false;
      t.active = true;
    }
  }
}

}  // namespace kit
