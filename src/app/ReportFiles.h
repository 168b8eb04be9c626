// ReportFiles: the players a report is drawn from, read back from the tables `simulate`
// wrote (a whole run's, merged or its shards', with their timelines) instead of played.
#pragma once

#include <string>
#include <vector>

#include "app/PlayerSimulation.h"
#include "app/ReportPage.h"

// Reads every file (players tables and timelines, CSV or JSON, in any order): a shard's
// files must come with every other shard of its run; a player may appear in one run only.
// Fills `players` and what `settings` the files tell (players per cohort, minutes, seed,
// strategy; the tapping rate when a shard's label names it). False with `error`, one line.
bool ReadReportFiles(const std::vector<std::string>& paths, std::vector<PlayerOutcome>& players,
                     ReportSettings& settings, std::string* error);
