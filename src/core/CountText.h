// CountText: a whole-number count (crystals, AdsCoin, pills) as the counters show it: plain
// digits while it fits, the short form of every other number beyond.
#pragma once

#include <cstdint>
#include <string>

// Plain digits for counts of fewer than `plainBelow` in size; "12.3M" and the like above.
std::string CountText(std::int32_t count, std::int32_t plainBelow);
