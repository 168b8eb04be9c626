// DestructibleObject: one breakable part of the dragon (a horn or a wing). It decides,
// from the enemy's share of hit points left, when the part flies off and when it grows
// back; two thresholds apart, so a part does not flicker around one value.
#pragma once

#include <cstdint>

class GameObject;

class DestructibleObject {
 public:
  // What UpdateHpAndReaction asks the dragon to do with the part.
  enum Reaction : std::int32_t { Nothing = 0, KnockOff = 1, GrowBack = 2 };

  DestructibleObject() = default;
  DestructibleObject(GameObject* obj, float upThreshold, float downThreshold)
      : Obj(obj), UpThreshold(upThreshold), DownThreshold(downThreshold) {}

  GameObject* Obj = nullptr;
  float UpThreshold = 1;    // above this share a knocked-off part grows back
  float DownThreshold = 0;  // below this share a shown part is knocked off
  bool StateActive = false; // the part is in its shown state
  bool Enabled = false;     // the part belongs to the current level's look

  // Enabled = whether the part is shown now, right after the level's look was set.
  void Init();
  // 0 nothing, 1 knock the part off, 2 grow it back; p is hit points over their maximum.
  std::int32_t UpdateHpAndReaction(float PercentHitPoints);
};
