// `overheat play`: runs the game. Headless runs drive the real scene without a display.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "app/HeadlessRun.h"
#include "platform/DateTime.h"
#include "platform/SystemLanguage.h"

namespace {
struct PlayArgs {
  bool headless = false;
  std::string dataDir;
  double seconds = -1;
  double taps = 5;
  std::uint64_t seed = 1;
  std::string now;
  std::string lang;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "overheat play: %s\n", message.c_str());
  return 2;
}
}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
  auto args = std::make_shared<PlayArgs>();
  auto* sub = app.add_subcommand("play", "Run the game");
  sub->add_flag("--headless", args->headless, "Run without a display and print a summary");
  sub->add_option("--data-dir", args->dataDir, "Folder of the save");
  sub->add_option("--seconds", args->seconds, "Game seconds to play (headless; default 600, 60 when narrated)");
  sub->add_option("--taps-per-second", args->taps, "Taps on the cannon per game second (headless)");
  sub->add_option("--seed", args->seed, "Seed of the random numbers");
  sub->add_option("--now", args->now, "Start the device clock at this local time, YYYY-MM-DDTHH:MM:SS");
  sub->add_option("--lang", args->lang, "Language of the texts: ru or en");
  sub->callback([args, &exitCode] {
    HeadlessOptions o;
    o.dataDir = args->dataDir;
    // Without a window yet, plain `play` narrates a minute of headless play.
    o.narrate = !args->headless;
    o.seconds = args->seconds >= 0 ? args->seconds : (args->headless ? 600 : 60);
    if (!std::isfinite(args->seconds) || args->seconds > 10.0 * 365 * 86400) {
      exitCode = Fail("--seconds must be a number of seconds from 0 to ten years");
      return;
    }
    if (!std::isfinite(args->taps) || args->taps < 0 || args->taps > 1000) {
      exitCode = Fail("--taps-per-second must be from 0 to 1000");
      return;
    }
    o.tapsPerSecond = args->taps;
    o.seed = args->seed;
    if (!args->now.empty()) {
      const auto t = DateTime::ParseIso(args->now);
      if (!t) {
        exitCode = Fail("--now must be a local time like 2026-12-23T23:59:59, not \"" + args->now + "\"");
        return;
      }
      o.nowMillis = DateTime::ToMillis(*t);
    }
    if (!args->lang.empty() && !IsValidLanguageOption(args->lang)) {
      exitCode = Fail("--lang must be ru or en, not \"" + args->lang + "\"");
      return;
    }
    o.language = args->lang;
    const HeadlessResult r = RunHeadless(o);
    if (!r.summary.empty()) std::printf("%s\n", r.summary.c_str());
    exitCode = r.exitCode;
  });
}
