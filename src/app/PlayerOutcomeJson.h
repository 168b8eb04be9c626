// PlayerOutcomeJson: a simulated player's outcome as one JSON line and back, as it travels
// from the player's process to the run that gathers them.
#pragma once

#include <optional>

#include "app/PlayerSimulation.h"

namespace json {
class Value;
}

json::Value OutcomeToJson(const PlayerOutcome& outcome);
std::optional<PlayerOutcome> OutcomeFromJson(const json::Value& value);
