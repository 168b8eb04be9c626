// SimulationTable: the simulated players as tables for designers: one row per player (what
// each reached, when it reached levels 5, 10, 20 and 50, where it waited longest and when
// it reached every level), or one row per player and minute of play, in CSV or JSON. A
// shard's table carries two more columns naming its run and its shard.
#pragma once

#include <string>
#include <vector>

#include "app/PlayerSimulation.h"

enum class TableFormat { Csv, Json };

// The levels whose first minute each player row reports.
inline constexpr int kMilestoneLevels[] = {5, 10, 20, 50};

// The last two columns of a shard's table.
inline constexpr const char* kRunColumn = "run";
inline constexpr const char* kShardColumn = "shard";

// A shard's label: the run it belongs to (its options and the game's version, no comma)
// and which shard of it this is, "K/N".
struct ShardLabel {
  std::string run, shard;
};

std::string PlayersTable(const std::vector<PlayerOutcome>& players, TableFormat format,
                         const ShardLabel* shard = nullptr);
std::string TimelineTable(const std::vector<PlayerOutcome>& players, TableFormat format,
                          const ShardLabel* shard = nullptr);

// What a shard's row carries after the run's columns: in CSV the two cells, in JSON the two
// members before the closing brace.
std::string CsvShardSuffix(const ShardLabel& shard);
std::string JsonShardSuffix(const ShardLabel& shard);
// JSON rows, each one object on a line, as the tables write them.
std::string JsonRows(const std::vector<std::string>& rows);
