// SimulationRun: many simulated players at once, each in a process of its own, their
// outcomes gathered in the order of the players whatever the number of jobs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/PlayerSimulation.h"

// One job per core of the machine.
int DefaultJobs();

// Plays every spec (its purchasesFile is filled in: a file in a temporary folder that is
// removed afterwards). False with `error` set when a player could not be played.
// `progress` hears how many players have finished (see RunForked).
bool RunPlayers(std::vector<PlayerSpec> specs, int jobs, std::vector<PlayerOutcome>& outcomes, std::string* error,
                const std::function<void(int)>& progress = {});
