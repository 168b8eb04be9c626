// PlaySession: the SDK stand-ins wired to the data directory (adverts, purchases.json,
// remote-config.json, settings.json, analytics.jsonl), the game's log kept in overheat.log
// there, and the game started on its store with its backups.
#include "app/PlaySession.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/BackupSchedule.h"
#include "app/SettingsFile.h"
#include "app/Version.h"
#include "analytics/AnalyticsSystem.h"
#include "core/PlayerController.h"
#include "core/SaveFormat.h"
#include "localisation/Translator.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/FileText.h"
#include "platform/NumberFormat.h"
#include "platform/SystemLanguage.h"
#include "platform/desktop/SqlitePrefs.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "scene/GameScene.h"
#include "ui/UISaveNotices.h"

namespace {

struct RemoteConfigSource {
  bool ok = true;  // false: a file named on the command line cannot be read
  std::optional<RemoteConfigValues> values;
};

// A file that does not parse is a download that failed: no values, and never ready. The
// file of the data folder that cannot be read is the same; one named on the command line
// is bad usage.
RemoteConfigSource LoadRemoteConfig(const PlayOptions& options, const std::filesystem::path& dir) {
  std::filesystem::path file = options.remoteConfigFile;
  const bool named = !file.empty();
  if (!named) file = dir / "remote-config.json";
  const FileText read = FileText::Read(file.string(), FileText::kSmallFileLimit);
  if (!read.ok()) {
    if (named) {
      PlaySession::Warn("cannot read the remote configuration " + file.string() + ": it " + read.reason);
      return {false, std::nullopt};
    }
    // Nothing there: the service has nothing configured for the game.
    if (read.status == FileText::Status::Missing) return {true, RemoteConfigValues{}};
    PlaySession::Warn("cannot read the remote configuration " + file.string() + ": it " + read.reason +
                      "; the game runs without remote values");
    return {true, std::nullopt};
  }
  std::string error;
  std::optional<RemoteConfigValues> values = ParseRemoteConfig(read.text, &error);
  if (!values)
    PlaySession::Warn(file.string() + " is not a remote configuration: " + error +
                      "; the game runs without remote values");
  return {true, std::move(values)};
}

// Without its text table every text shows in Russian, as written in the game; a player
// who asked for English (or whose device speaks it) is told once, with where it looked.
void WarnOfMissingTextTable(const Engine& engine) {
  const Translator* translator = Translator::Instance;
  if (!translator || !translator->Dict || !translator->Dict->empty()) return;
  if (Translator::LanguageIndexFor(engine.application.systemLanguage) == 0) return;
  const char* fromEnvironment = std::getenv("OVERHEAT_ASSETS");
  PlaySession::Warn("the text table Tovam_translate is not in " + engine.resources.root() +
                    (fromEnvironment && *fromEnvironment ? " (OVERHEAT_ASSETS)" : "") +
                    "; every text shows in Russian");
}

}  // namespace

void PlaySession::Warn(const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); }

void PlaySession::QuitApplication() {
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->OnApplicationQuit();
}

bool PlaySession::SavedAll() {
  SqlitePrefs& store = prefs();
  if (!store.HasPendingChanges()) return true;
  Warn("the game could not be saved (" + store.LastError() + "); " + store.File() +
       " still holds the last save that succeeded");
  return false;
}

std::unique_ptr<PlaySession> PlaySession::Start(const PlayOptions& options, PlayFront front) {
  // The game shows numbers as the player's locale writes them; nothing it stores does.
  NumberFormat::SetDeviceLocale(NumberFormat::LocaleFromEnvironment());
  // The folder stays locked for the whole run: one game writes a save at a time.
  std::optional<DataDirectory::Store> store =
      DataDirectory::Open(options.dataDir, DataDirectory::Access::Play, "overheat play");
  if (!store) return nullptr;
  SqlitePrefs* prefs = store->prefs.get();
  const bool hadSave = !prefs->List().empty();
  std::string formatMessage;
  if (SaveFormat::Prepare(*prefs, &formatMessage) == SaveFormat::Outcome::TooNew) {
    Warn(formatMessage + ": " + prefs->File() + " is left as it is; play it with that version");
    return nullptr;
  }
  RemoteConfigSource remote = LoadRemoteConfig(options, store->dir);
  if (!remote.ok) return nullptr;
  std::string adAppKey = options.adAppKey.empty() ? AdAppKeyFromSettings(store->dir) : options.adAppKey;
  if (adAppKey.empty()) adAppKey = GameSceneSettings{}.adAppKey;

  std::unique_ptr<PlaySession> session(
      new PlaySession(options, front, std::move(*store), std::move(remote.values), adAppKey));
  session->StartGame(hadSave);
  GameWithStandIns& game = *session->game_;
  Engine& engine = game.engine();
  const GameSceneParts& parts = game.parts();
  DataDirectory::Store& opened = session->store_;
  if (opened.restoredFrom && parts.saveNotices) {
    parts.saveNotices->TellRestored(DateTime::FormatMinutes(opened.restoredFrom->millis));
    DataDirectory::ForgetRestoreNotice(opened);
  }
  if (options.narrate) {
    parts.controller->SubscribeGameEvent([&engine](TypeEvent e, const std::string& value) {
      const double t = engine.time.time;
      if (e == TypeEvent::FirstNewLvl) std::printf("%7.1fs  the player reached level %s\n", t, value.c_str());
      if (e == TypeEvent::OverHeating) std::printf("%7.1fs  the cannon overheated\n", t);
    });
    game.ads().InterstitialAdShowSucceededEvent.Subscribe(
        [&engine] { std::printf("%7.1fs  an interstitial is on screen\n", engine.time.time); });
  }
  game.Load();
  WarnOfMissingTextTable(engine);
  return session;
}

PlaySession::PlaySession(const PlayOptions& options, PlayFront front, DataDirectory::Store store,
                         std::optional<RemoteConfigValues> remoteValues, const std::string& adAppKey)
    : store_(std::move(store)),
      clock_(options.nowMillis ? *options.nowMillis : SystemClock().NowMillis()),
      shiftedClock_(realClock_, options.nowMillis ? *options.nowMillis : realClock_.NowMillis()),
      deviceClock_(front == PlayFront::Window ? static_cast<Clock&>(shiftedClock_) : clock_),
      analytics_((store_.dir / "analytics.jsonl").string(), deviceClock_, Version::Full()),
      logFile_((store_.dir / "overheat.log").string(), deviceClock_),
      storeBackups_(StoreBackups::FolderIn(store_.dir)) {
  if (!analytics_.ok()) Warn(analytics_.error() + "; analytics calls are not logged");
  if (!logFile_.ok()) Warn(logFile_.error() + "; the game's log is not kept");
  if (!analytics_.repaired().empty()) Warn(analytics_.repaired());
  const bool verbose = options.verbose;
  // Trace lines follow every panel and level; the file keeps them only when asked for, so
  // it holds what support reads (a store set aside, a failed save, an advert event).
  const bool keepTrace = verbose || options.developerMode;
  GameWithStandInsSettings& settings = settings_;
  settings.seed = options.seed;
  settings.language = options.language.empty() ? DetectSystemLanguage() : options.language;
  settings.version = Version::Full();
  settings.logSink = [this, verbose, keepTrace](Log::Channel channel, std::string_view line) {
    if (channel == Log::Channel::Trace && !keepTrace) return;
    logFile_.Write(channel, line);
    if (verbose) {
      const std::string text = LogFile::Line(deviceClock_.NowMillis(), channel, line);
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
  settings.remoteValues = std::move(remoteValues);
  settings.remoteConfigDelay = options.remoteConfigDelay;
  settings.purchasesFile = (store_.dir / "purchases.json").string();
  settings.noAdsOwned = options.noAdsOwned;
  settings.enemyVisual = options.enemyVisual;
  settings.analytics = &analytics_;
  settings.warn = Warn;
  // Someone watches a window or plays a script (the monkey's too, which a script replays);
  // a plain headless run reports in its summary.
  settings.saveNotices = front != PlayFront::Headless;
}

PlaySession::~PlaySession() = default;

void PlaySession::StartGame(bool backUpNow) {
  backups_.reset();
  game_.reset();
  game_ = std::make_unique<GameWithStandIns>(deviceClock_, prefs(), settings_);
  backups_ = std::make_unique<BackupSchedule>(
      game_->engine(), backUpNow,
      [this](const char* kind, double now, std::string* error) {
        return storeBackups_.Make(prefs(), kind, now, error).has_value();
      },
      Warn);
}
