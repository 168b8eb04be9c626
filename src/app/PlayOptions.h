// PlayOptions: what `overheat play` asks of a game, whichever front end runs it (the window,
// a headless run, a script), and what the run gives back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/input/ScreenOptions.h"
#include "platform/sdk/AdMediationStandIn.h"
#include "scene/EnemyVisuals.h"

class Engine;
class MonkeyChecker;

struct PlayOptions {
  std::string dataDir;   // empty: the default data directory
  double seconds = 600;  // game seconds to play; frames under an advert come on top
  double tapsPerSecond = 5;
  std::uint64_t seed = 1;
  std::optional<double> nowMillis;  // device clock start, local; default the real clock
  std::string language;             // "ru" or "en"; empty: the device's
  bool narrate = false;             // print what happens as it happens
  bool verbose = false;             // the game's log on stderr too (it always goes to overheat.log)
  bool developerMode = false;       // the testers' labels on screen (`--dev`)

  AdAvailability ads = AdAvailability::Always();
  std::string adAppKey;          // empty: settings.json's "adAppKey", else the game's default
  std::string remoteConfigFile;  // empty: remote-config.json in the data directory, if any
  double remoteConfigDelay = 1;  // real seconds until the remote configuration is ready
  bool noAdsOwned = false;       // the store already holds the no-ads product
  bool watchRewarded = false;    // the player takes every free-crystal video on offer
  EnemyVisualKind enemyVisual = EnemyVisualKind::Dragon;
  // The window (or the screen of a headless run), in pixels; a wide one plays the game in
  // a phone-shaped column (FitGameScreen).
  int width = 720, height = 1280;
  SafeAreaInsets safeArea;  // a notched phone to try, pixels at that size
  // A script of UI commands to play instead of the steady tapping (see ScriptDriver);
  // its outcome is the run's exit code and no summary is printed.
  std::string scriptFile;
  // Commands that come one at a time instead of from scriptFile (the monkey): `next` sees
  // the game as it stands and gives the next line, false at the end; `ran` hears each
  // line's exit code (0, 1 or 2, as a script's) and what it said on stderr, and whether
  // the run goes on is then up to `next`.
  std::function<bool(Engine& engine, std::string& line)> nextCommand;
  std::function<void(const std::string& line, int code, const std::string& message)> ran;
  // Told, at the end of a script that checked invariants, what checking them cost.
  std::function<void(const MonkeyChecker& checker)> checked;
  std::string screenshotFile;  // the last frame as a PNG, when set
};

struct PlayResult {
  int exitCode = 0;
  std::string summary;
  // The player put another save in place of this one: the game is to start afresh on it.
  bool restart = false;
};
