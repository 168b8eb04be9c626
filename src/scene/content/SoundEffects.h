// SoundEffects: the game's short sounds (shots, hits, coins, clicks, the overheat alarm,
// cooling) and the nitro's hiss loop, each synthesized at `rate` samples a second.
#pragma once

#include "platform/audio/AudioClip.h"

namespace GameSounds {

AudioClip Shot(int rate);
AudioClip Hit(int rate);
AudioClip CriticalHit(int rate);
AudioClip Purchase(int rate);
AudioClip Coin(int rate);
AudioClip Click(int rate);
AudioClip Overheat(int rate);
AudioClip Cooling(int rate);
AudioClip NitroLoop(int rate);
AudioClip LevelUp(int rate);

}  // namespace GameSounds
