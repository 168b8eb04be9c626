// The controller's game events and the rewarded placements.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class TypeEvent : std::int32_t { StartGame = 0, FirstNewLvl = 1, OverHeating = 2 };

enum class RewardedPlacement : std::int32_t { Money = 0, Emerald = 1 };

using GameEventDelegate = std::function<void(TypeEvent InEvent, const std::string& ValueEvent)>;
