// OpponentTable: the enemy's numbers at the levels the income estimate scans (1 to 45), as
// the balance formulas give them under one A/B balance scale. They depend on nothing else,
// so they are worked out once per scale instead of on every estimate.
#pragma once

#include <array>
#include <cstdint>

// One enemy level's numbers, exactly as the formulas return them.
struct OpponentNumbers {
  float HP = 0, Regen = 0, Defense = 0, Worth = 0, Income = 0, GumPercent = 0, MissPercent = 0;

  // From the formulas now, under the balance scale installed now.
  static OpponentNumbers AtLevel(std::int32_t lvl);
};

class OpponentTable {
 public:
  static constexpr std::int32_t kFirstLevel = 1;
  static constexpr std::int32_t kLastLevel = 45;

  // The numbers of a level under the balance scale installed now: from the table for the
  // scanned levels (filled again when the scale has changed), from the formulas otherwise.
  OpponentNumbers At(std::int32_t lvl);

 private:
  std::array<OpponentNumbers, kLastLevel - kFirstLevel + 1> rows_{};
  float scale_ = 0;
  bool filled_ = false;
};
