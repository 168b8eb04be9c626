// PlaySession: what every front end of `overheat play` sets up before its game runs: the
// data folder locked and its store opened, the remote configuration and the advert key
// read, the device clock, the analytics log and overheat.log, and the game with its SDK
// stand-ins built, loaded and backed up on schedule. The window, headless and script
// runners each start one and play it their own way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DataDirectory.h"
#include "app/GameWithStandIns.h"
#include "app/PlayOptions.h"
#include "platform/Clock.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/LogFile.h"
#include "platform/desktop/StoreBackups.h"

class BackupSchedule;
class SqlitePrefs;

// Which runner plays the session: the window plays on the real clock and someone watches
// it, as someone plays a script; a plain headless run moves its clock with the frames and
// reports in its summary.
enum class PlayFront { Window, Headless, Script };

class PlaySession {
 public:
  // A game second is 60 frames.
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The run played, but its last save did not reach the store.
  static constexpr int kNotSaved = 3;

  // Sets everything up and loads the game; null once the reason is on stderr (the run's
  // exit code is then 2).
  static std::unique_ptr<PlaySession> Start(const PlayOptions& options, PlayFront front);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // One line on stderr for a problem the run goes on past (or ends with).
  static void Warn(const std::string& message);

  // The game that runs now (a script may end it and start another on the same store).
  GameWithStandIns& game() { return *game_; }
  // Puts a new game in the place of the one that runs, on the same store, as a player
  // closing and opening it would (the caller has saved the old one); the store is backed up
  // at once, and the new game is not loaded yet.
  void ReplaceGame() { StartGame(true); }
  // The end of a run is the application quitting: the play time since the last save is
  // counted in, so the final save stores it as a phone's would.
  static void QuitApplication();
  // Whether the last save took everything: a failed one leaves its changes pending. Said
  // once on stderr, with what the store still holds.
  bool SavedAll();

  DataDirectory::Store& store() { return store_; }
  SqlitePrefs& prefs() { return *store_.prefs; }
  // The device clock of a run that simulates its frames; it moves only when advanced.
  ManualClock& frameClock() { return clock_; }

 private:
  PlaySession(const PlayOptions& options, PlayFront front, DataDirectory::Store store,
              std::optional<RemoteConfigValues> remoteValues, const std::string& adAppKey);
  void StartGame(bool backUpNow);

  DataDirectory::Store store_;
  ManualClock clock_;
  // A window plays on the real local clock, from the time asked for when there is one;
  // simulated runs move theirs with the frames.
  SystemClock realClock_;
  ShiftedClock shiftedClock_;
  Clock& deviceClock_;
  // Before the game: the records its engine owns write to the logs until they go.
  AnalyticsLog analytics_;
  LogFile logFile_;
  GameWithStandInsSettings settings_;
  StoreBackups storeBackups_;
  // The backups follow the game that runs.
  std::unique_ptr<GameWithStandIns> game_;
  std::unique_ptr<BackupSchedule> backups_;
};
