// The designers' simulation as they run it: the real `overheat simulate` process (every
// player a fresh install on the real scene with the advert and purchase stand-ins, a bot
// pressing the real buttons, one forked process per player), timed from start to exit.
// One player-hour on one core is the unit the command scales by; 100 players of an hour
// on all the cores is the figure designers wait for.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Runs the binary with `args`, its output thrown away; false unless it exits 0.
bool RunSimulate(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {OVERHEAT_BINARY, "simulate"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> ptrs;
  for (std::string& a : argv) ptrs.push_back(a.data());
  ptrs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ptrs[0], &actions, nullptr, ptrs.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Simulate(benchmark::State& state, const std::vector<std::string>& args, double playerMinutes) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!RunSimulate(args)) {
      state.SkipWithError("overheat simulate failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["player_minutes"] = playerMinutes;
}

std::string Cores() { return std::to_string(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace

static void BM_SimulateOnePlayerHourOnOneCore(benchmark::State& state) {
  Simulate(state, {"--players", "1", "--minutes", "60", "--jobs", "1"}, 60);
}
BENCHMARK(BM_SimulateOnePlayerHourOnOneCore)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

static void BM_Simulate100PlayersOfAnHourOnEveryCore(benchmark::State& state) {
  Simulate(state, {"--players", "100", "--minutes", "60", "--jobs", Cores()}, 6000);
  state.counters["jobs"] = std::stod(Cores());
}
BENCHMARK(BM_Simulate100PlayersOfAnHourOnEveryCore)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
