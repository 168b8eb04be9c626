// HeadlessRun: the real game scene driven without a display: 60 frames per game second
// as fast as the machine allows, the device clock advanced with the frames, the cannon
// tapped through the engine's pointer input at a steady rate.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct HeadlessOptions {
  std::string dataDir;          // empty: the default data directory
  double seconds = 600;         // game seconds to play
  double tapsPerSecond = 5;
  std::uint64_t seed = 1;
  std::optional<double> nowMillis;  // device clock start, local; default the real clock
  std::string language;         // "ru" or "en"; empty: the device's
  bool narrate = false;         // print what happens as it happens
};

struct HeadlessResult {
  int exitCode = 0;
  std::string summary;
};

HeadlessResult RunHeadless(const HeadlessOptions& options);
