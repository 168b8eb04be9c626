// SimulationRun: the players' outcomes come back from their processes as JSON lines.
#include "app/SimulationRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/PlayerOutcomeJson.h"
#include "app/ProcessPool.h"
#include "platform/Json.h"

namespace {

// A folder of our own for the purchase stand-in, so no player's file is ever the real one.
std::filesystem::path MakeScratchFolder(std::string* error) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "overheat-simulate-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a temporary folder in " + base.string();
    return {};
  }
  return pattern;
}

}  // namespace

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

bool RunPlayers(std::vector<PlayerSpec> specs, int jobs, std::vector<PlayerOutcome>& outcomes, std::string* error,
                const std::function<void(int)>& progress) {
  const std::filesystem::path scratch = MakeScratchFolder(error);
  if (scratch.empty()) return false;
  for (PlayerSpec& s : specs) s.purchasesFile = (scratch / "purchases.json").string();
  std::vector<std::string> texts;
  std::string failure;
  int failed = -1;
  const bool ran = RunForked(
      static_cast<int>(specs.size()), jobs,
      [&specs](int i) { return json::Write(OutcomeToJson(SimulatePlayer(specs[static_cast<std::size_t>(i)]))); },
      texts, &failure, &failed, progress);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  if (!ran) {
    if (error)
      *error = failed < 0 ? failure
                          : "player " + std::to_string(failed) + " (seed " +
                                std::to_string(specs[static_cast<std::size_t>(failed)].seed) + ") " + failure;
    return false;
  }
  outcomes.clear();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::optional<PlayerOutcome> o;
    if (const auto v = json::Parse(texts[i])) o = OutcomeFromJson(*v);
    if (!o) {
      if (error) *error = "player " + std::to_string(i) + " sent back an unreadable outcome";
      return false;
    }
    outcomes.push_back(std::move(*o));
  }
  // A press the bot could not make is a fault of the bot or of the UI: say so.
  long long missed = 0;
  for (const PlayerOutcome& o : outcomes) missed += o.errandsFailed;
  if (missed > 0)
    std::fprintf(stderr, "overheat: the bots gave up %lld errands they could not finish through the UI\n", missed);
  return true;
}
