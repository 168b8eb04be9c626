// The icons' flight: exponential drag, then a constant pull towards the counter's centre.
#include "ui/UIMagnetResource.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/SpriteSwarm.h"
#include "ui/ElementCentre.h"

namespace {
// The share of its speed an icon keeps after one second of drag.
constexpr float kKeptPerSecond = 0.3f;
constexpr float kPull = 30;
constexpr float kCatchDistance = 0.8f;
}  // namespace

void UIMagnetResource::Awake() {
  swarm_ = gameObject().GetComponent<SpriteSwarm>();
  if (!swarm_) swarm_ = &gameObject().AddComponent<SpriteSwarm>();
  // Bursts are drawn from the frame-start event, not from Update. The handler captures this
  // object, so OnDestroy has to unsubscribe it.
  frameStart_ = engine().OnBeforeFrame.Subscribe([this] { Burst(); });
}

void UIMagnetResource::OnDestroy() { engine().OnBeforeFrame.Unsubscribe(frameStart_); }

void UIMagnetResource::Launch(const Image& picture, Vector2 size, const GameObject* Target, const Vector3& from,
                              float startTime) {
  position_.push_back(from);
  Speed.push_back({});
  ElapsedTime.push_back(0);
  StartTime.push_back(startTime);
  // The target is kept as an id, not a pointer, so a counter destroyed during the flight is looked
  // up and found missing instead of being read through a stale pointer. The picture is kept as a
  // pointer and must outlive the flight.
  target_.push_back(Target ? Target->id() : 0);
  picture_.push_back(&picture);
  size_.push_back(size);
  ++waiting_;
  // Adds the copy at once, so the icon is in the swarm before the next Update rebuilds the list.
  if (swarm_) swarm_->copies.push_back({&picture, from, size});
}

void UIMagnetResource::Burst() {
  Random& random = engine().random;
  // New icons are appended, so the ones still waiting are the last waiting_ entries.
  for (std::size_t i = position_.size() - waiting_; i < position_.size(); ++i) {
    const float x = random.Range(-2, 2);
    const float y = random.Range(-2, 2);
    Speed[i] = {x, y, 0};
  }
  waiting_ = 0;
}

void UIMagnetResource::Update() {
  if (position_.empty()) {
    if (swarm_ && !swarm_->copies.empty()) swarm_->copies.clear();
    return;
  }
  const float dt = engine().time.deltaTime;
  // Raising to the power of dt makes the drag independent of the frame rate: two steps of 0.5 s
  // multiply to the same 0.3 as one step of 1 s.
  const float drag = std::pow(kKeptPerSecond, dt);
  const Scene& s = scene();
  centres_.clear();
  // Looks each counter up once a frame. The reference returned points into centres_ and may dangle
  // after the next call that adds an entry, so it is used within one icon's step only.
  auto centreOf = [&](std::uint64_t id) -> const Centre& {
    for (const Centre& c : centres_)
      if (c.target == id) return c;
    const GameObject* o = id ? s.FindById(id) : nullptr;
    const bool live = o && !o->IsDestroyed();
    centres_.push_back({id, live, live ? ElementCentre(*o) : Vector3{}});
    return centres_.back();
  };
  // Icons launched since the last burst are neither moved nor aged, and are always kept, so
  // waiting_ remains right after the removal below.
  const std::size_t flying = position_.size() - waiting_;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < position_.size(); ++i) {
    bool stays = true;
    if (i < flying) {
      ElapsedTime[i] += dt;
      const Centre& c = centreOf(target_[i]);
      // A counter that went away takes its icons with it.
      if (!c.live) {
        stays = false;
      } else {
        Vector3& speed = Speed[i];
        Vector3& position = position_[i];
        speed *= drag;
        // Until its start time an icon only drifts and slows; after it, the pull adds 30 units per
        // second of speed each second, whatever the distance.
        if (ElapsedTime[i] > StartTime[i]) speed += (c.point - position).Normalized() * (dt * kPull);
        position += speed * dt;
        stays = !((c.point - position).Magnitude() < kCatchDistance);
      }
    }
    if (!stays) continue;
    // Closes the gaps in place and keeps the order: if icon 1 of 0 to 3 is caught, 2 moves to 1
    // and 3 to 2. All seven arrays must move together, as one index describes one icon.
    if (kept != i) {
      position_[kept] = position_[i];
      Speed[kept] = Speed[i];
      ElapsedTime[kept] = ElapsedTime[i];
      StartTime[kept] = StartTime[i];
      target_[kept] = target_[i];
      picture_[kept] = picture_[i];
      size_[kept] = size_[i];
    }
    ++kept;
  }
  for (auto* v : {&position_, &Speed}) v->resize(kept);
  ElapsedTime.resize(kept);
  StartTime.resize(kept);
  target_.resize(kept);
  picture_.resize(kept);
  size_.resize(kept);
  ShowCopies();
}

void UIMagnetResource::ShowCopies() {
  if (!swarm_) return;
  // Rewrites every copy by index, because the removals may have shifted the icons.
  swarm_->copies.resize(position_.size());
  for (std::size_t i = 0; i < position_.size(); ++i) swarm_->copies[i] = {picture_[i], position_[i], size_[i]};
}
