// System: the behaviour of an ECS world. A world wakes each system once (OnAwake) before
// its first update, then runs the update systems in its update phase and the late-update
// systems in its late phase, each phase in registration order.
#pragma once

namespace ecs {

class World;

enum class SystemPhase { Update, LateUpdate };

class System {
 public:
  virtual ~System() = default;

  virtual void OnAwake() {}
  // deltaTime: the frame's scaled seconds.
  virtual void OnUpdate(float /*deltaTime*/) {}
  // When the world goes away.
  virtual void Dispose() {}

  virtual SystemPhase phase() const = 0;

  World& world() const { return *world_; }
  bool awoken() const { return awoken_; }

 private:
  friend class World;
  World* world_ = nullptr;
  bool awoken_ = false;
};

class UpdateSystem : public System {
 public:
  SystemPhase phase() const final { return SystemPhase::Update; }
};

class LateUpdateSystem : public System {
 public:
  SystemPhase phase() const final { return SystemPhase::LateUpdate; }
};

}  // namespace ecs
