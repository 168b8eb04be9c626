// UIMagnetResource: the resource icons flying into their HUD counters, all of them in one
// place. Each bursts out in a random direction, slows down and, after its start time, is
// pulled into its counter, where it disappears. The icons are plain arrays, moved once a
// frame with the counters' centres and the drag looked up once, and drawn as one picture
// each through the swarm on the same element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"
#include "platform/ui/Vector2.h"

class GameObject;
class Image;
class SpriteSwarm;

class UIMagnetResource : public Behaviour<UIMagnetResource> {
 public:
  // An icon that looks like `picture` at `size` (in its layer's units) appears at the
  // world point `from` and flies to the centre of `Target` (gone or absent: it vanishes at
  // its first step). Its burst is drawn at the start of the next frame, where the start
  // step of an object made now would draw it, so the random stream keeps its order.
  void Launch(const Image& picture, Vector2 size, const GameObject* Target, const Vector3& from, float startTime);
  // Icons on their way, those still waiting for their burst included.
  std::int32_t Count() const { return static_cast<std::int32_t>(position_.size()); }

  UIMagnetResource() = default;
  // A copy starts with no icons and no subscription of its own yet.
  UIMagnetResource(const UIMagnetResource& other) : Behaviour<UIMagnetResource>(other) {}

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Burst();
  void ShowCopies();

  // One entry per icon, in launch order; the last `waiting_` have not burst yet.
  std::vector<Vector3> position_;
  std::vector<Vector3> Speed;  // world units per second
  std::vector<float> ElapsedTime;
  std::vector<float> StartTime;
  std::vector<std::uint64_t> target_;
  std::vector<const Image*> picture_;
  std::vector<Vector2> size_;
  std::size_t waiting_ = 0;

  struct Centre {
    std::uint64_t target;
    bool live;
    Vector3 point;
  };
  std::vector<Centre> centres_;  // this frame's, one per counter
  SpriteSwarm* swarm_ = nullptr;
  SubscriptionId frameStart_ = 0;
};
