// Time: the frame clock of the engine. Scaled time stops while timeScale is 0 (an advert
// on screen); unscaled time always follows the frames.
#pragma once

#include <cstdint>

struct Time {
  float deltaTime = 0;          // seconds of this frame, times timeScale
  float unscaledDeltaTime = 0;  // seconds of this frame
  float timeScale = 1;
  double time = 0;              // scaled seconds since the scene started
  double unscaledTime = 0;
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;     // -1: as fast as the platform draws
  // Frames longer than this are cut, so a stall does not teleport projectiles.
  float maximumDeltaTime = 0.3333333f;
};
