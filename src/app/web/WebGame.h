// WebGame: the game in a browser page. The page owns the frame loop (requestAnimationFrame),
// the canvas, the audio context and the events; this object owns the game: the store on
// the page's save storage and its backups, the engine on the browser's local clock, the SDK stand-ins, the scene,
// the renderer and the sound mixer. Every call comes from the page's one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BackupRetention.h"
#include "platform/audio/AudioClip.h"
#include "platform/Prefs.h"
#include "platform/input/ScreenOptions.h"
#include "scene/GameScene.h"
#include "scene/content/GameClips.h"

class AdMediationStandIn;
class BackupSchedule;
class BrowserBackups;
class BrowserSaveStorage;
class DocumentPrefs;
class Engine;
class PurchaseStandIn;
class RemoteConfigStandIn;
class ScriptDriver;
class StandInUi;
class SystemClock;
class WebAnalyticsLog;
class WebAudioFeed;
class WebRenderer;

struct WebStartOptions {
  int width = 390, height = 844;  // the canvas, in device pixels
  SafeAreaInsets safeArea;        // device pixels
  std::string language;           // "ru" or "en"
  std::string numberLocale;       // the browser's language ("ru-RU"), for the decimal separator
  std::uint64_t seed = 1;
  bool developerMode = false;  // the page's ?dev=1: the testers' labels shown
  bool prefersReducedMotion = false;  // the browser's prefers-reduced-motion
  bool prefersHighContrast = false;   // the browser's prefers-contrast: more
  std::string assetsDirectory = "/assets";  // the text table, in the module's file system
  std::string fontDirectory = "/fonts";     // DejaVuSans.ttf and DejaVuSans-Bold.ttf
  std::string dataDirectory = "/data";      // what the stand-ins keep for this page's life
};

class WebGame {
 public:
  // Null, with the reason, when the page did not bring what the game needs (the fonts).
  static std::unique_ptr<WebGame> Start(const WebStartOptions& options, std::string* error);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One animation frame: `seconds` of real time since the last one.
  void Frame(double seconds);
  void Resize(int width, int height, const SafeAreaInsets& safeArea);
  // PointerPhase as a number: 0 press, 1 move, 2 release.
  void Pointer(int phase, int pointerId, float x, float y);
  // 0: the back key (Escape, the browser's back key), 1 Tab, 2 Shift+Tab, 3 Enter or Space.
  void Key(int key);
  // The page's mirror of the UI for a screen reader: what UIFocus lists, as JSON, and a
  // number that changes whenever it does.
  double AccessibleVersion() const;
  std::string AccessibleJson() const;
  // A screen reader moved to, or pressed, one of the mirror's buttons.
  void Focus(double id, bool showRing);
  void Press(double id);
  // The HUD's numbers as one line to say (the page's live region).
  std::string SpokenStatus() const;
  // Whether the back key would now close a panel, a question or an overlay.
  bool BackClosesSomething() const;
  // The page is being hidden or closed: phones kill background tabs without warning.
  void Save();

  // Makes the next part of the game's sounds (the short sounds, or a bar of the music);
  // true once they are all made. The page calls it in short tasks from its start, so the
  // first tap finds them made (or at least the shot) without one long task.
  bool SynthesizeStep();
  // Paints the next of the game's pictures into the page's kept canvases; true once they
  // are all there. The page calls it in short tasks before its first frame, which would
  // otherwise paint them all in one long task.
  bool DefinePictureStep();
  // The audio context is running at `sampleRate`; from now on the page pulls sound. The
  // short sounds are made now if the page has not made them yet; the music follows.
  void StartAudio(int sampleRate);
  const float* Audio(int frames);

  // The test hooks: the script driver's UI dump, and one script command. `wait` does not
  // block here: frames come from the page, so the page's test runner waits for them.
  std::string Dump() const;
  int Command(const std::string& line, std::string& out, std::string& err);
  std::string AnalyticsText() const;

  // The page's answer to a request of the save transfer (clipboard, files).
  void Reply(int id, bool ok, const std::string& text);

  Engine& engine() { return *engine_; }
  const GameSceneParts& parts() const { return parts_; }
  long long frames() const { return frames_; }

 private:
  WebGame();

  // A damaged save found at start: the newest backup that reads whole takes its place.
  void RestoreFromBackup();
  bool MakeBackup(const char* kind, double nowMillis, std::string* error);
  // How far the game in a backup had got, for the retention rule; not readable when its
  // document does not read whole.
  BackupRetention::Facts FactsOf(const std::string& id) const;
  // The save is about to be replaced, or is gone: the newest backup that reads is kept.
  void MarkNewestReadableBackup();
  // The settings panel's ways for the save in and out, through the page.
  void OfferSaveTransfer();
  void Ask(int what, const std::string& a, const std::string& b, std::function<void(bool, const std::string&)> reply);
  bool ReplaceSave(const std::vector<Prefs::Entry>& entries);

  std::unique_ptr<BrowserSaveStorage> storage_;
  std::unique_ptr<BrowserBackups> backups_;
  std::unique_ptr<DocumentPrefs> prefs_;
  std::optional<double> restoredFrom_;  // the local time of the backup restored at start
  std::unique_ptr<SystemClock> clock_;
  std::unique_ptr<WebAnalyticsLog> analytics_;  // before the engine: its records write to it
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RemoteConfigStandIn> remoteConfig_;
  std::unique_ptr<PurchaseStandIn> purchases_;
  GameSceneParts parts_;
  std::unique_ptr<StandInUi> standInUi_;  // the advert overlay and the store sheet on the page
  std::unique_ptr<WebRenderer> renderer_;
  GameClipSynthesis sounds_;  // made in short tasks from the page's start; the feed plays from it
  std::unique_ptr<WebAudioFeed> audio_;
  std::unique_ptr<ScriptDriver> driver_;
  std::unique_ptr<BackupSchedule> backupSchedule_;
  std::map<int, std::function<void(bool, const std::string&)>> replies_;
  int lastRequest_ = 0;
  bool replaced_ = false;  // another save took this one's place: the page starts afresh
  long long frames_ = 0;
};
