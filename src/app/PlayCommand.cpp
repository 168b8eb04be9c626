// `overheat play`: runs the game in a window (WindowPlay), headless (HeadlessPlay) or from a
// script (ScriptPlay). Headless runs drive the real scene without a display.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/CliOptions.h"
#include "app/Commands.h"
#include "app/HeadlessPlay.h"
#include "app/PlayOptions.h"
#include "app/ScriptPlay.h"
#include "app/WindowPlay.h"
#include "platform/DateTime.h"
#include "platform/SystemLanguage.h"
#include "platform/input/ScreenOptions.h"

namespace {
// Holds the options as typed until the callback checks them and turns them into a PlayOptions.
// Text such as the size, the start time and the advert setting stays unparsed here, so a bad value
// gets its own message. The initial values are what a plain `overheat play` runs with.
struct PlayArgs {
  bool headless = false;
  std::string dataDir;
  // Negative stands for "not given", because 0 is a valid length: a run of no frames. The callback
  // uses the difference to pick both the default length and whether a window opens.
  double seconds = -1;
  double taps = 5;
  std::uint64_t seed = 1;
  std::string now;
  std::string lang;
  std::string ads = "always";
  std::string remoteConfig;
  double remoteConfigDelay = 1;
  std::string adAppKey;
  bool noAdsOwned = false;
  bool watchRewarded = false;
  std::string enemyVisual = "dragon";
  std::string script;
  std::string size = "720x1280";
  std::string screenshot;
  std::string safeArea;
  bool verbose = false;
  bool dev = false;
};

// "WxH" with both from 100 to 8192 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
  // The first 'x' splits the text. Having it at the start or the end leaves one number empty, and
  // a second 'x' fails the digit test below.
  const std::size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != x && (text[i] < '0' || text[i] > '9')) return false;
  // At most five digits a side keeps std::stoi within int, so it cannot throw. "720x1280" has x =
  // 3 and 8 - 3 - 1 = 4 digits after it.
  if (x > 5 || text.size() - x - 1 > 5) return false;
  // Both outputs are written before the range test, so after a false return they may hold refused
  // values; the caller gives up then.
  w = std::stoi(text.substr(0, x));
  h = std::stoi(text.substr(x + 1));
  return w >= 100 && h >= 100 && w <= 8192 && h <= 8192;
}

// Returns the bad-usage code as well as printing, so a caller can report and set its exit code in
// one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "overheat play: %s\n", message.c_str());
  return 2;
}
}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
  // CLI11 keeps references to these fields and fills them during parsing, after this function has
  // returned. The callback's copy of the pointer keeps them alive until then.
  auto args = std::make_shared<PlayArgs>();
  auto* sub = app.add_subcommand("play", "Run the game");
  sub->add_flag("--headless", args->headless, "Run without a display and print a summary");
  AddDataDirOption(*sub, args->dataDir, "Folder of the save");
  sub->add_option("--seconds", args->seconds, "Game seconds to play (headless; default 600, 60 when narrated)");
  sub->add_option("--taps-per-second", args->taps, "Taps on the cannon per game second (headless)");
  sub->add_option("--seed", args->seed, "Seed of the random numbers");
  sub->add_option("--now", args->now, "Start the device clock at this local time, YYYY-MM-DDTHH:MM:SS");
  sub->add_option("--lang", args->lang, "Language of the texts: ru or en");
  sub->add_option("--ads", args->ads, "Advert availability: always, never, or fill=F,delay=S (default always)");
  sub->add_option("--remote-config", args->remoteConfig,
                  "JSON file of remote configuration values (default remote-config.json in the data folder)");
  sub->add_option("--remote-config-delay", args->remoteConfigDelay,
                  "Real seconds until the remote configuration is ready (default 1)");
  sub->add_option("--ad-app-key", args->adAppKey,
                  "Ad-mediation application key, 8 lowercase hexadecimal characters (default from settings.json)");
  sub->add_flag("--no-ads-owned", args->noAdsOwned, "Start as an owner of the no-ads product");
  sub->add_flag("--watch-rewarded", args->watchRewarded, "The player takes every free-crystal video on offer");
  sub->add_option("--enemy-visual", args->enemyVisual, "How the enemy is drawn: dragon (default) or classic");
  sub->add_option("--script", args->script, "Play through the UI from a script file (headless; see README)");
  sub->add_option("--size", args->size, "Screen size in pixels, WxH (default 720x1280)");
  sub->add_option("--screenshot", args->screenshot, "Write the last frame of a headless run to this PNG file");
  sub->add_option("--safe-area", args->safeArea, "A notch to try, top,bottom,left,right in pixels of the size");
  sub->add_flag("--verbose", args->verbose, "Also write the game's log to stderr, and its trace lines to overheat.log");
  sub->add_flag("--dev", args->dev, "Developer mode: show the testers' labels (frame rate, advert countdown, SDK events)");
  // Runs inside app.parse(). `exitCode` is held by reference, so it must outlive the parse;
  // OverheatMain returns it afterwards. Every check comes before the game starts, so a refused
  // option leaves the save untouched, and the first bad one is the one reported.
  sub->callback([args, &exitCode] {
    PlayOptions o;
    o.dataDir = args->dataDir;
    // Runs without --headless say what happens as it happens.
    o.narrate = !args->headless;
    o.seconds = args->seconds >= 0 ? args->seconds : (args->headless ? 600 : 60);
    // The raw value is tested, since a NaN would already have become the default above. Ten years
    // is 315,360,000 seconds, or about 18.9 billion frames at 60 a second: too many for a 32-bit
    // count.
    if (!std::isfinite(args->seconds) || args->seconds > 10.0 * 365 * 86400) {
      exitCode = Fail("--seconds must be a number of seconds from 0 to ten years");
      return;
    }
    // The finite test is needed because NaN compares false with both limits and would pass them.
    if (!std::isfinite(args->taps) || args->taps < 0 || args->taps > 1000) {
      exitCode = Fail("--taps-per-second must be from 0 to 1000");
      return;
    }
    o.tapsPerSecond = args->taps;
    o.seed = args->seed;
    // Without --now, nowMillis stays unset, which makes the device clock start from the real one.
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
    // Empty is kept as it is and means the device's language.
    o.language = args->lang;
    std::string adsError;
    const auto ads = AdAvailability::Parse(args->ads, &adsError);
    if (!ads) {
      exitCode = Fail("--ads " + adsError);
      return;
    }
    o.ads = *ads;
    if (!std::isfinite(args->remoteConfigDelay) || args->remoteConfigDelay < 0 || args->remoteConfigDelay > 3600) {
      exitCode = Fail("--remote-config-delay must be from 0 to 3600 seconds");
      return;
    }
    o.remoteConfigFile = args->remoteConfig;
    o.remoteConfigDelay = args->remoteConfigDelay;
    o.adAppKey = args->adAppKey;
    o.noAdsOwned = args->noAdsOwned;
    o.watchRewarded = args->watchRewarded;
    const auto visual = EnemyVisualKindFromName(args->enemyVisual);
    if (!visual) {
      exitCode = Fail("--enemy-visual must be dragon or classic, not \"" + args->enemyVisual + "\"");
      return;
    }
    o.enemyVisual = *visual;
    // Parses straight into the options; on failure they are dropped with the return.
    if (!ParseSize(args->size, o.width, o.height)) {
      exitCode = Fail("--size must be WxH in pixels, each from 100 to 8192, not \"" + args->size + "\"");
      return;
    }
    std::string safeAreaError;
    // An empty text skips the parse and leaves the safe area at its PlayOptions default.
    if (!args->safeArea.empty() && !ParseSafeArea(args->safeArea, o.safeArea, &safeAreaError)) {
      exitCode = Fail("--safe-area: " + safeAreaError);
      return;
    }
    o.scriptFile = args->script;
    o.screenshotFile = args->screenshot;
    o.verbose = args->verbose;
    o.developerMode = args->dev;
    // Without --headless the game opens its window; --seconds asks for the narrated run.
    const bool window = !args->headless && args->seconds < 0;
    // A save the player brought in starts the game afresh on it, in a new window.
    PlayResult r;
    do {
      // The window is tested first, so a script is played when --headless or --seconds is given
      // too. With neither, `play` opens a window; `play --seconds 30` is a narrated run without
      // one. Each turn of the loop passes the same options again.
      r = window ? RunWindowPlay(o) : !o.scriptFile.empty() ? RunScriptPlay(o) : RunHeadlessPlay(o);
    } while (r.restart);
    // A run without a summary, such as one refused for bad input, prints no blank line.
    if (!r.summary.empty()) std::printf("%s\n", r.summary.c_str());
    exitCode = r.exitCode;
  });
}
