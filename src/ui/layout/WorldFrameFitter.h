// WorldFrameFitter: keeps the world laid out for a portrait phone whole on any screen. The
// camera shows at least the design frame (its width on a narrow phone, its height on a
// wide tablet or column), and the objects that stand on the ground keep their distance
// from the screen's lower-left corner, so the cannon and its mini-cannons sit beside the
// bottom buttons on every shape. Refitted when the engine announces a new screen.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"

class Camera;
class GameObject;

class WorldFrameFitter : public Behaviour<WorldFrameFitter> {
 public:
  WorldFrameFitter() = default;
  // A clone fits its own camera and objects from the layout they were given.
  WorldFrameFitter(const WorldFrameFitter& other)
      : Behaviour<WorldFrameFitter>(other),
        CameraRef(other.CameraRef),
        DesignWidth(other.DesignWidth),
        DesignHeight(other.DesignHeight),
        Grounded(other.Grounded) {}

  Camera* CameraRef = nullptr;
  // The world frame the scene was laid out in, centred on the origin, in world units.
  float DesignWidth = 11.25f;
  float DesignHeight = 20;
  // Placed in the design frame; moved with its lower-left corner.
  std::vector<GameObject*> Grounded;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

  void Fit();
  // The camera's orthographic size for a screen of that shape.
  float OrthographicSizeFor(float aspect) const;

 private:
  std::vector<Vector3> designPositions_;
  Engine* heard_ = nullptr;
  SubscriptionId screenChanged_ = 0;
};
