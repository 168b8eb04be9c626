// SimulationTable: the simulated players as tables for designers: one row per player (what
// each reached, and when it reached levels 5, 10, 20 and 50), or one row per player and
// minute of play, in CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "app/PlayerSimulation.h"

enum class TableFormat { Csv, Json };

// The levels whose first minute each player row reports.
inline constexpr int kMilestoneLevels[] = {5, 10, 20, 50};

std::string PlayersTable(const std::vector<PlayerOutcome>& players, TableFormat format);
std::string TimelineTable(const std::vector<PlayerOutcome>& players, TableFormat format);
