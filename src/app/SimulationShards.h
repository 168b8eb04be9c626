// SimulationShards: a run of `simulate` split into N shards that play apart, on one machine
// or many, and put together again. Shard K of N plays a block of the run's players, the
// same players, seeds and rows the whole run has; the label every shard's row carries
// names the run (its options and the game's version) so that the merge refuses shards of
// different runs, a shard given twice and a shard missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulationFiles.h"

struct ShardOf {
  std::uint64_t index = 0, count = 1;  // shard `index` of `count`, counted from 0
};

// "K/N" with 0 <= K < N; nothing for anything else.
std::optional<ShardOf> ParseShard(const std::string& text);
std::string ShardText(const ShardOf& shard);

// The players [first, last) of shard `shard` of a run of `players`: consecutive blocks whose
// sizes differ by at most one.
struct PlayerRange {
  std::uint64_t first = 0, last = 0;
};
PlayerRange ShardPlayers(const ShardOf& shard, std::uint64_t players);

// The run a shard belongs to, as its rows name it: the game's version and every option
// that changes a row. No comma, so it is one CSV cell.
struct RunDescription {
  std::string version;
  std::uint64_t players = 0;
  std::string minutes, strategy, taps;
  int cohort = 0;
  std::uint64_t seed = 0;
};
std::string RunLabel(const RunDescription& run);
// The run's number of players and its tapping rate, read back from a label.
std::optional<std::uint64_t> RunLabelPlayers(const std::string& label);
std::optional<double> RunLabelTaps(const std::string& label);

// The files, the shards of one run, put together: checks that they are all of one run, of
// one kind and format, that every shard of it is there once and holds its own players,
// and gives the rows in player order (a players table's rows, or a timeline's). False with
// `error`, one line naming the file at fault.
bool MergeShards(const std::vector<TableFile>& files, std::vector<const TableRow*>& rows, std::string* error);
