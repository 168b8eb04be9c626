// HeadlessRun: the game scene played without a display, with the SDK stand-ins wired to the data
// directory (adverts, purchases.json, remote-config.json, settings.json, analytics.jsonl) and the
// game's log kept in overheat.log there.
#include "app/HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "analytics/AnalyticsSystem.h"
#include "app/BackupSchedule.h"
#include "app/DataDirectory.h"
#include "app/HeadlessGame.h"
#include "app/Screenshot.h"
#include "app/ScriptDriver.h"
#include "app/SettingsFile.h"
#include "app/Version.h"
#include "app/WindowRun.h"
#include "app/monkey/MonkeyChecker.h"
#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/FloatText.h"
#include "core/PlayerController.h"
#include "core/SaveFormat.h"
#include "localisation/Translator.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/FileText.h"
#include "platform/Json.h"
#include "platform/NumberFormat.h"
#include "platform/SystemLanguage.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/LogFile.h"
#include "platform/desktop/SqlitePrefs.h"
#include "platform/desktop/window/Clipboard.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "scene/GameScene.h"
#include "scene/StandInUi.h"
#include "shop/Inventory.h"
#include "ui/UISaveNotices.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The run played, but its last save did not reach the store.
constexpr int kNotSaved = 3;

void Warn(const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); }

struct RemoteConfigSource {
  bool ok = true;  // false: a file named on the command line cannot be read
  std::optional<RemoteConfigValues> values;
};

// A file that does not parse is a download that failed: no values, and never ready. The
// file of the data folder that cannot be read is the same; one named on the command line
// is bad usage.
RemoteConfigSource LoadRemoteConfig(const HeadlessOptions& options, const std::filesystem::path& dir) {
  std::filesystem::path file = options.remoteConfigFile;
  const bool named = !file.empty();
  if (!named) file = dir / "remote-config.json";
  const FileText read = FileText::Read(file.string(), FileText::kSmallFileLimit);
  if (!read.ok()) {
    if (named) {
      Warn("cannot read the remote configuration " + file.string() + ": it " + read.reason);
      return {false, std::nullopt};
    }
    // Nothing there: the service has nothing configured for the game.
    if (read.status == FileText::Status::Missing) return {true, RemoteConfigValues{}};
    Warn("cannot read the remote configuration " + file.string() + ": it " + read.reason +
         "; the game runs without remote values");
    return {true, std::nullopt};
  }
  std::string error;
  std::optional<RemoteConfigValues> values = ParseRemoteConfig(read.text, &error);
  if (!values)
    Warn(file.string() + " is not a remote configuration: " + error + "; the game runs without remote values");
  return {true, std::move(values)};
}

// Without its text table every text shows in Russian, as written in the game; a player
// who asked for English (or whose device speaks it) is told once, with where it looked.
void WarnOfMissingTextTable(const Engine& engine) {
  const Translator* translator = Translator::Instance;
  if (!translator || !translator->Dict || !translator->Dict->empty()) return;
  if (Translator::LanguageIndexFor(engine.application.systemLanguage) == 0) return;
  const char* fromEnvironment = std::getenv("OVERHEAT_ASSETS");
  Warn("the text table Tovam_translate is not in " + engine.resources.root() +
       (fromEnvironment && *fromEnvironment ? " (OVERHEAT_ASSETS)" : "") + "; every text shows in Russian");
}

// Whether the last save took everything: a failed one leaves its changes pending. Said
// once on stderr, with what the store still holds.
bool SavedAll(SqlitePrefs& prefs) {
  if (!prefs.HasPendingChanges()) return true;
  Warn("the game could not be saved (" + prefs.LastError() + "); " + prefs.File() +
       " still holds the last save that succeeded");
  return false;
}

// The end of a run is the application quitting: the play time since the last save is
// counted in, so the final save stores it as a phone's would.
void QuitApplication() {
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->OnApplicationQuit();
}

std::string Summary(const GameSceneParts& parts, const AdMediationStandIn& ads, int freeRewards, long long blocked) {
  const PlayerController& pc = *parts.controller;
  return "level=" + std::to_string(pc.Lvl) + " enemy=" + std::to_string(parts.enemy ? parts.enemy->Lvl : 0) +
         " money=" + ShortestFloatText(pc.Money) + " income=" + ShortestFloatText(pc.IncomeMoney) +
         " bank=" + ShortestFloatText(pc.BankMoney) + " crystals=" + std::to_string(pc.Emerald) +
         " adscoin=" + std::to_string(pc.AdsCoin) +
         " temperature=" + ShortestFloatText(parts.cannon ? parts.cannon->CurrentTemperature : 0.0f) +
         " interstitials=" + std::to_string(ads.interstitialsShown()) +
         " rewards=" + std::to_string(ads.rewardsPaid() + freeRewards) + " blocked=" + std::to_string(blocked);
}

// The processor time this thread has used, in milliseconds: a frame's own work, whatever
// else the machine runs meanwhile.
double ThreadMillis() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Whether any line of the script is a `check`.
bool ScriptChecks(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string command;
    if (words >> command && command == "check") return true;
  }
  return false;
}

}  // namespace

HeadlessResult RunHeadless(const HeadlessOptions& options) {
  // The game shows numbers as the player's locale writes them; nothing it stores does.
  NumberFormat::SetDeviceLocale(NumberFormat::LocaleFromEnvironment());
  // The folder stays locked for the whole run: one game writes a save at a time.
  std::optional<DataDirectory::Store> store =
      DataDirectory::Open(options.dataDir, DataDirectory::Access::Play, "overheat play");
  if (!store) return {2, ""};
  const std::filesystem::path* dir = &store->dir;
  SqlitePrefs* prefs = store->prefs.get();
  const bool hadSave = !prefs->List().empty();
  std::string formatMessage;
  if (SaveFormat::Prepare(*prefs, &formatMessage) == SaveFormat::Outcome::TooNew) {
    Warn(formatMessage + ": " + prefs->File() + " is left as it is; play it with that version");
    return {2, ""};
  }
  const RemoteConfigSource remote = LoadRemoteConfig(options, *dir);
  if (!remote.ok) return {2, ""};
  std::string adAppKey = options.adAppKey.empty() ? AdAppKeyFromSettings(*dir) : options.adAppKey;
  if (adAppKey.empty()) adAppKey = GameSceneSettings{}.adAppKey;

  ManualClock clock(options.nowMillis ? *options.nowMillis : SystemClock().NowMillis());
  // A window plays on the real local clock, from the time asked for when there is one;
  // simulated runs move theirs with the frames.
  SystemClock realClock;
  ShiftedClock shiftedClock(realClock, options.nowMillis ? *options.nowMillis : realClock.NowMillis());
  Clock& deviceClock = options.window ? static_cast<Clock&>(shiftedClock) : clock;
  // Before the game: the records its engine owns write to the logs until they go.
  AnalyticsLog analytics((*dir / "analytics.jsonl").string(), deviceClock, Version::Full());
  if (!analytics.ok()) Warn(analytics.error() + "; analytics calls are not logged");
  LogFile logFile((*dir / "overheat.log").string(), deviceClock);
  if (!logFile.ok()) Warn(logFile.error() + "; the game's log is not kept");
  if (!analytics.repaired().empty()) Warn(analytics.repaired());
  const bool verbose = options.verbose;
  // Trace lines follow every panel and level; the file keeps them only when asked for, so
  // it holds what support reads (a store set aside, a failed save, an advert event).
  const bool keepTrace = verbose || options.developerMode;
  HeadlessGameSettings settings;
  settings.seed = options.seed;
  settings.language = options.language.empty() ? DetectSystemLanguage() : options.language;
  settings.version = Version::Full();
  settings.logSink = [&logFile, &deviceClock, verbose, keepTrace](Log::Channel channel, std::string_view line) {
    if (channel == Log::Channel::Trace && !keepTrace) return;
    logFile.Write(channel, line);
    if (verbose) {
      const std::string text = LogFile::Line(deviceClock.NowMillis(), channel, line);
      std::fwrite(text.data(), 1, text.size(), stderr);
    }
  };
  settings.developerMode = options.developerMode;
  const GameScreenFit fit = FitGameScreen(options.width, options.height, options.safeArea, options.height);
  settings.width = fit.width;
  settings.height = fit.height;
  settings.safeArea = fit.safeArea;
  settings.ads = options.ads;
  settings.adAppKey = adAppKey;
  settings.remoteValues = remote.values;
  settings.remoteConfigDelay = options.remoteConfigDelay;
  settings.purchasesFile = (*dir / "purchases.json").string();
  settings.noAdsOwned = options.noAdsOwned;
  settings.enemyVisual = options.enemyVisual;
  settings.analytics = &analytics;
  settings.warn = Warn;
  // Someone watches a window or plays a script (the monkey's too, which a script replays);
  // a plain headless run reports in its summary.
  settings.saveNotices = options.window || !options.scriptFile.empty() || options.nextCommand;
  StoreBackups storeBackups(StoreBackups::FolderIn(*dir));
  // A script may end the game and start it again on the same store, as a player closing
  // and opening it would; the backups follow the game that runs.
  std::unique_ptr<HeadlessGame> gameOwned;
  std::unique_ptr<BackupSchedule> backups;
  auto startGame = [&](bool backUpNow) {
    backups.reset();
    gameOwned.reset();
    gameOwned = std::make_unique<HeadlessGame>(deviceClock, *prefs, settings);
    backups = std::make_unique<BackupSchedule>(
        gameOwned->engine(), backUpNow,
        [&](const char* kind, double now, std::string* error) {
          return storeBackups.Make(*prefs, kind, now, error).has_value();
        },
        Warn);
  };
  startGame(hadSave);
  HeadlessGame& game = *gameOwned;
  Engine& engine = game.engine();
  AdMediationStandIn& ads = game.ads();
  const GameSceneParts& parts = game.parts();
  if (store->restoredFrom && parts.saveNotices) {
    parts.saveNotices->TellRestored(DateTime::FormatMinutes(store->restoredFrom->millis));
    DataDirectory::ForgetRestoreNotice(*store);
  }
  if (options.narrate) {
    parts.controller->SubscribeGameEvent([&engine](TypeEvent e, const std::string& value) {
      const double t = engine.time.time;
      if (e == TypeEvent::FirstNewLvl) std::printf("%7.1fs  the player reached level %s\n", t, value.c_str());
      if (e == TypeEvent::OverHeating) std::printf("%7.1fs  the cannon overheated\n", t);
    });
    ads.InterstitialAdShowSucceededEvent.Subscribe(
        [&engine] { std::printf("%7.1fs  an interstitial is on screen\n", engine.time.time); });
  }
  game.Load();
  WarnOfMissingTextTable(engine);

  if (options.window) {
    // A player at a screen watches the adverts and answers the store's sheets.
    const std::unique_ptr<StandInUi> standInUi = InstallStandInUi(engine, ads, &game.purchases());
    // The settings panel copies the save's code to the clipboard and takes one from it; a
    // code taken replaces the save, and the game starts afresh on it.
    bool replaced = false;
    SaveTransfer& transfer = engine.application.saveTransfer;
    transfer.copyText = [](const std::string& text, std::function<void(bool)> done) { done(Clipboard::SetText(text)); };
    transfer.pasteText = [](std::function<void(bool, const std::string&)> done) { done(true, Clipboard::Text()); };
    transfer.replaceSave = [&](const std::vector<Prefs::Entry>& entries) {
      // The save as the player leaves it is what the backup keeps.
      parts.controller->GameSave();
      std::string error;
      const auto backup = DataDirectory::ReplaceSave(*store, entries, "import", &error);
      if (!backup) {
        Warn(error);
        return false;
      }
      prefs->Seal();
      replaced = true;
      return true;
    };
    WindowRunOptions w;
    w.width = options.width;
    w.height = options.height;
    w.safeArea = options.safeArea;
    w.save = [&parts] { parts.controller->GameSave(); };
    w.keepRunning = [&replaced] { return !replaced; };
    std::string error;
    const int code = RunWindow(engine, w, &error);
    if (code != 0) Warn(error);
    if (replaced) return {0, "", true};
    // Closed before the game read its save: it wrote nothing, so nothing can have failed.
    if (code == 0 && parts.controller->SaveRead() && !SavedAll(*prefs)) return {kNotSaved, ""};
    return {code, ""};
  }

  // The frame as it is now, at the game screen's size: in a wide window, the column.
  auto screenshot = [&engine](const std::string& file, std::string* error) {
    return RenderScreenshot(engine, file, engine.screen.width, engine.screen.height, error);
  };

  if (!options.scriptFile.empty() || options.nextCommand) {
    std::string text;
    if (!options.nextCommand) {
      // A script is a short text of commands: anything over a megabyte is a wrong file.
      const FileText read = FileText::Read(options.scriptFile, ScriptDriver::kMaxScriptBytes);
      if (!read.ok()) {
        Warn("cannot read the script " + options.scriptFile + ": it " + read.reason);
        return {2, ""};
      }
      text = read.text;
    }
    // The invariants' checker measures labels with the fonts the frame is drawn with, so a
    // script that checks anything has them from its first command on.
    std::unique_ptr<MonkeyChecker> checker;
    if (options.nextCommand || ScriptChecks(text)) {
      std::string error;
      checker = MonkeyChecker::Create(&error);
      if (!checker) {
        Warn("cannot check invariants: " + error);
        return {2, ""};
      }
      checker->Attach(gameOwned->engine(), gameOwned->parts(), *prefs);
    }
    ScriptScreen screen;
    screen.width = options.width;
    screen.height = options.height;
    screen.safeArea = options.safeArea;
    screen.resizable = true;
    // The game ends as a closed window's does, saving, and starts again on the same store.
    screen.restart = [&]() -> ScriptScreen::Game {
      QuitApplication();
      gameOwned->parts().controller->GameSave();
      if (checker) checker->Ended();
      startGame(true);
      gameOwned->Load();
      if (checker) checker->Attach(gameOwned->engine(), gameOwned->parts(), *prefs);
      return {&gameOwned->engine(), gameOwned->parts().controller};
    };
    screen.jumpClock = [&clock](double seconds) { clock.AdvanceSeconds(seconds); };
    if (checker)
      screen.check = [&checker](const std::vector<std::string>& names, const std::string& subject,
                                std::string* violation) { return checker->Check(names, subject, violation); };
    // The screenshot draws whichever game runs now.
    screen.screenshot = [&gameOwned](const std::string& file, std::string* error) {
      Engine& e = gameOwned->engine();
      return RenderScreenshot(e, file, e.screen.width, e.screen.height, error);
    };
    ScriptDriver driver(
        engine, *parts.controller,
        [&](int count) {
          for (int i = 0; i < count; ++i) {
            clock.AdvanceSeconds(kFrameSeconds);
            const double begun = ThreadMillis();
            gameOwned->engine().Frame(kFrameSeconds);
            if (checker) checker->AfterFrame(ThreadMillis() - begun);
          }
        },
        screen);
    engine.Frame(0);  // the start steps, so the UI is laid out before the first command
    int code = 0;
    if (options.nextCommand) {
      std::string line;
      for (int number = 1; options.nextCommand(gameOwned->engine(), line); ++number) {
        if (checker) checker->BeforeCommand(line);
        std::ostringstream said;
        const int lineCode = driver.RunLine(line, number, std::cout, said);
        if (options.ran) options.ran(line, lineCode, said.str());
      }
    } else {
      std::istringstream script(text);
      std::string line;
      for (int number = 1; code == 0 && std::getline(script, line); ++number) {
        if (checker) checker->BeforeCommand(line);
        code = driver.RunLine(line, number, std::cout, std::cerr);
      }
    }
    QuitApplication();
    gameOwned->parts().controller->GameSave();
    if (checker && options.checked) options.checked(*checker);
    // The last frame, also of a script that stopped: it shows what went wrong.
    std::string error;
    if (!options.screenshotFile.empty() && !screen.screenshot(options.screenshotFile, &error)) {
      Warn(error);
      return {code != 0 ? code : 2, ""};
    }
    if (code == 0 && !SavedAll(*prefs)) return {kNotSaved, ""};
    return {code, ""};
  }

  const auto frames = static_cast<long long>(std::llround(options.seconds * 60.0));
  // A run of no frames still starts the game, so it reads its save before it saves.
  if (frames == 0) engine.Frame(0);
  double tapCredit = 0;
  long long nextReport = 600;
  int freeRewards = 0;
  bool toldRefusal = false;
  // Frames spent watching an advert are not game seconds: the game is paused under it.
  // Taps that something over the cannon caught (a window nobody answered).
  const std::int32_t tapsTakenBefore = parts.cannon ? parts.cannon->TapsTaken : 0;
  long long tapsMade = 0;
  const auto blocked = [&] {
    return tapsMade - (parts.cannon ? static_cast<long long>(parts.cannon->TapsTaken - tapsTakenBefore) : 0);
  };
  for (long long played = 0; played < frames;) {
    const bool underAdvert = ads.IsShowing();
    tapCredit += options.tapsPerSecond * kFrameSeconds * engine.time.timeScale;
    // A player collects what the bank took in meanwhile before tapping on: the window
    // covers the cannon.
    const bool answering = !underAdvert && game.CollectWelcomeBack();
    while (tapCredit >= 1) {
      tapCredit -= 1;
      if (answering) continue;
      game.TapCannon();
      ++tapsMade;
    }
    PlayerController& pc = *parts.controller;
    if (options.watchRewarded && !underAdvert && !pc.AllStats.empty() && pc.CountEmeraldAds > 0 &&
        (pc.bNoAds != 0 || ads.IsRewardedVideoAvailable())) {
      const std::int32_t before = pc.CountEmeraldAds;
      pc.PressShowAds();
      if (pc.bNoAds != 0 && pc.CountEmeraldAds < before) ++freeRewards;
    }
    clock.AdvanceSeconds(kFrameSeconds);
    engine.Frame(kFrameSeconds);
    if (!toldRefusal && !ads.refusal().empty()) {
      Warn(ads.refusal().substr(std::string("AdMediation: ").size()));
      toldRefusal = true;
    }
    if (underAdvert) continue;
    ++played;
    if (options.narrate && played == nextReport) {
      nextReport += 600;
      std::printf("%7.1fs  %s\n", engine.time.time, Summary(parts, ads, freeRewards, blocked()).c_str());
    }
  }
  QuitApplication();
  parts.controller->GameSave();
  // The numbers of a game the store did not take would promise what the next start will not show.
  if (!SavedAll(*prefs)) return {kNotSaved, "not saved: " + prefs->LastError()};
  if (!options.screenshotFile.empty()) {
    std::string error;
    if (!screenshot(options.screenshotFile, &error)) {
      Warn(error);
      return {2, Summary(parts, ads, freeRewards, blocked())};
    }
  }
  return {0, Summary(parts, ads, freeRewards, blocked())};
}
