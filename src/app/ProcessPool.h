// ProcessPool: runs tasks each in a process of its own, forked from this one, at most
// `jobs` at a time, and collects the text each sends back. The game keeps singletons
// (MyPlayer, the Instance fields, the balance scale) and runs on one thread, so games
// never share a process: every task starts from this process as it was before any game
// began, which is also why the answer of a task does not depend on `jobs`.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs task(0) … task(count - 1), each in a forked child, at most `jobs` at once; a child's
// result is the text its task returns. The caller must have started no thread and no
// game. False, with `error` saying how it ended and `failedTask` which task it was, when a
// task fails (it returns nothing, throws, crashes or is killed); the tasks still running
// are then stopped. `failedTask` is -1 when no process could be started at all.
// `progress`, when given, hears how many tasks have finished after each one ends and a few
// times a second while they run.
bool RunForked(int count, int jobs, const std::function<std::string(int)>& task, std::vector<std::string>& results,
               std::string* error, int* failedTask = nullptr, const std::function<void(int)>& progress = {});
