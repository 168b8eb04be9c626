// The two-threshold rule of a breakable dragon part.
#include "visuals/DestructibleObject.h"

#include "platform/GameObject.h"

// Reports each threshold crossing once, because StateActive remembers the last reaction.
void DestructibleObject::Init() { Enabled = Obj && Obj->activeSelf(); }

std::int32_t DestructibleObject::UpdateHpAndReaction(float PercentHitPoints) {
  if (!Enabled) return Nothing;
  if (PercentHitPoints < DownThreshold) {
    if (!StateActive) return Nothing;
    StateActive = false;
    return KnockOff;
  }
  // With thresholds 0.9 and 0.8, a share of 0.85 changes nothing in either state.
  if (PercentHitPoints > UpThreshold && !StateActive) {
    StateActive = true;
    return GrowBack;
  }
  return Nothing;
}
