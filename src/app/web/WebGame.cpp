#include "app/web/WebGame.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <variant>

#include "analytics/AnalyticsSystem.h"
#include "app/BackupSchedule.h"
#include "app/ScriptDriver.h"
#include "app/Version.h"
#include "core/PlayerController.h"
#include "core/SaveFormat.h"
#include "kit/KitWorldRunner.h"
#include "monetisation/ProductCatalogue.h"
#include "platform/BackupRetention.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/DocumentPrefs.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Scene.h"
#include "platform/sdk/AdMediationStandIn.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/PurchaseStandIn.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/web/BrowserBackups.h"
#include "platform/web/BrowserSaveStorage.h"
#include "platform/web/PageHost.h"
#include "platform/web/WebAnalyticsLog.h"
#include "platform/web/WebAudioFeed.h"
#include "platform/web/WebConsole.h"
#include "platform/web/WebRenderer.h"
#include "platform/ui/UIFocus.h"
#include "platform/Json.h"
#include "scene/StandInUi.h"
#include "scene/content/GameArt.h"
#include "scene/content/GameClips.h"
#include "ui/SpokenStatus.h"
#include "ui/UISaveNotices.h"

// Defined here and not in the header, as is the destructor: the unique_ptr members point to types
// the header only forward-declares, and deleting them needs the full types.
WebGame::WebGame() = default;
// Whatever was built on the engine goes before it. The store, the clock and the analytics log,
// which the engine was built on or writes to, are declared earlier than engine_ and so are
// destroyed only after this body. After a Start that gave up early most of these pointers are
// null, and reset then does nothing.
WebGame::~WebGame() {
  backupSchedule_.reset();
  driver_.reset();
  audio_.reset();
  renderer_.reset();
  // The screens hand the stand-ins back their headless presenters, and the stand-ins let
  // go of the engine's events, while the engine still lives.
  standInUi_.reset();
  purchases_.reset();
  remoteConfig_.reset();
  engine_.reset();
}

std::unique_ptr<WebGame> WebGame::Start(const WebStartOptions& options, std::string* error) {
  NumberFormat::SetDeviceLocale(options.numberLocale);
  std::unique_ptr<WebGame> game(new WebGame());
  const std::string regular = options.fontDirectory + "/DejaVuSans.ttf";
  const std::string bold = options.fontDirectory + "/DejaVuSans-Bold.ttf";
  game->renderer_ = WebRenderer::Create(regular, bold, GameArtRegistry(), error);
  // The metrics keep their own copy of the bytes: the in-memory files would be a second one.
  std::remove(regular.c_str());
  // Both files go even when the renderer could not be made, so another Start needs the fonts
  // brought in again.
  std::remove(bold.c_str());
  if (!game->renderer_) return nullptr;
  ::mkdir(options.dataDirectory.c_str(), 0755);

  game->storage_ = std::make_unique<BrowserSaveStorage>();
  game->backups_ = std::make_unique<BrowserBackups>();
  game->prefs_ = std::make_unique<DocumentPrefs>(*game->storage_, [](const std::string& m) { WebConsoleWarn(m); });
  // Taken before a restore can fill the store, so it tells what the page itself had kept. Damaged
  // and empty leads to a restore; whole but empty is a fresh start; a save read only in part that
  // still has entries takes neither branch, and the game goes on with those.
  const bool hadSave = !game->prefs_->List().empty();
  if (!game->prefs_->LoadedWhole() && !hadSave) game->RestoreFromBackup();
  // No save where backups are: the game starts afresh, and its backups must not push the
  // last one of the real progress out.
  else if (!hadSave) game->MarkNewestReadableBackup();
  std::string formatMessage;
  // Runs after a possible restore, so entries from a backup pass the same format check as a save
  // found in place. A format that is too new ends the start before there is an engine or a scene
  // that could write to the store.
  if (SaveFormat::Prepare(*game->prefs_, &formatMessage) == SaveFormat::Outcome::TooNew) {
    *error = formatMessage + "; it is left as it is";
    return nullptr;
  }
  game->clock_ = std::make_unique<SystemClock>();
  game->analytics_ = std::make_unique<WebAnalyticsLog>(
      *game->clock_, [](const std::string& l) { WebConsoleLog(l); }, Version::Full());
  game->engine_ = std::make_unique<Engine>(*game->clock_, *game->prefs_, options.seed);
  Engine& engine = *game->engine_;
  // The page's console is where the game's log goes: nobody reads the module's memory.
  // Trace lines follow every panel and level: only testers (developer mode) read them.
  engine.log.SetSink([&engine](Log::Channel channel, std::string_view line) {
    if (channel == Log::Channel::Trace && !engine.application.developerMode) return;
    if (channel == Log::Channel::Exception)
      WebConsoleWarn("overheat: " + std::string(line));
    else
      WebConsoleLog("overheat: " + std::string(line));
  });
  engine.resources.SetRoot(options.assetsDirectory);
  // The whole string is compared: "ru" gives Russian, while "de", an empty string and also "ru-RU"
  // give English.
  engine.application.systemLanguage = options.language == "ru" ? "ru" : "en";
  engine.application.version = Version::Full();
  engine.application.developerMode = options.developerMode;
  engine.application.prefersReducedMotion = options.prefersReducedMotion;
  engine.application.prefersHighContrast = options.prefersHighContrast;
  // Needs engine_, and comes before the scene is built, so that the scene finds a screen size
  // already clamped and fitted.
  game->Resize(options.width, options.height, options.safeArea);
  // Attached before the scene exists, so what is recorded while it is built and loaded reaches the
  // log too.
  game->analytics_->Attach(engine.gameAnalytics().record, "gameAnalytics");
  game->analytics_->Attach(engine.appMetrics().record, "appMetrics");

  auto adsOwned = std::make_unique<AdMediationStandIn>(
      engine, AdStandInSettings{AdAvailability::Always(), AdStandInSettings{}.countdownSeconds, options.seed});
  // Taken before the pointer is moved into the engine. The move hands over ownership but leaves
  // the object where it is, so this reference still serves InstallStandInUi below.
  AdMediationStandIn& ads = *adsOwned;
  engine.SetAds(std::move(adsOwned));  // before the scene: the controller subscribes at its start
  // The remote configuration service has nothing configured for the page.
  game->remoteConfig_ = std::make_unique<RemoteConfigStandIn>(engine, RemoteConfigValues{});
  game->purchases_ = std::make_unique<PurchaseStandIn>(engine, options.dataDirectory + "/purchases.json",
                                                        GameProductCatalogue());

  GameSceneSettings settings;
  settings.purchases = game->purchases_.get();
  game->parts_ = BuildGameScene(engine, settings);
  // The kit's records can be reached only through the built scene, so they are attached here,
  // still ahead of Load.
  for (const NamedCallRecord& r : game->parts_.kit->sdks().Records()) game->analytics_->Attach(*r.record, r.kind);
  if (game->restoredFrom_ && game->parts_.saveNotices)
    game->parts_.saveNotices->TellRestored(DateTime::FormatMinutes(*game->restoredFrom_));
  engine.scene().Load();
  // A plain pointer is enough: the schedule belongs to this game and is the first thing its
  // destructor resets, so the callback cannot outlive it.
  WebGame* self = game.get();
  game->backupSchedule_ = std::make_unique<BackupSchedule>(
      engine, hadSave || game->restoredFrom_.has_value(),
      [self](const char* kind, double now, std::string* error) { return self->MakeBackup(kind, now, error); },
      [](const std::string& m) { WebConsoleWarn("overheat: " + m); });
  game->standInUi_ = InstallStandInUi(engine, ads, game->purchases_.get());
  game->OfferSaveTransfer();
  game->driver_ = std::make_unique<ScriptDriver>(engine, *game->parts_.controller, [](int) {});
  return game;
}

// Walks the backups from the newest and takes the first that parses, decodes without a problem,
// skips no entry and holds at least one. A single skipped entry is enough to pass a backup over.
// When none qualifies, the store is left as it was and restoredFrom_ stays empty, so the player is
// told of no restore.
void WebGame::RestoreFromBackup() {
  for (const BrowserBackups::Backup& b : backups_->List()) {
    const std::optional<std::string> doc = backups_->Document(b.id);
    const std::optional<json::Value> parsed = doc ? json::Parse(*doc) : std::nullopt;
    DocumentPrefs::Decoded decoded;
    if (parsed) decoded = DocumentPrefs::Decode(*parsed);
    if (!parsed || !decoded.problem.empty() || !decoded.skipped.empty() || decoded.entries.empty()) {
      WebConsoleWarn("overheat: the backup " + b.id + " does not read whole; an older one is tried");
      continue;
    }
    // Marked before the store is written, so the mark stands even if the write below fails.
    backups_->MarkReplaced(b.id);
    prefs_->ReplaceAll(decoded.entries);
    // A failed write ends the search: the document was good, so an older backup would not help.
    // restoredFrom_ is set only after a successful write.
    if (!prefs_->Save()) {
      WebConsoleWarn("overheat: the save could not be restored from the backup " + b.id + ": " + prefs_->LastError());
      return;
    }
    WebConsoleWarn("overheat: the save was restored from the backup " + b.id);
    restoredFrom_ = b.millis;
    return;
  }
}

// Reads the document by the same test as RestoreFromBackup, so a backup counted as readable here
// is one that could be restored. The time and the lastBeforeReplaced flag are left for MakeBackup
// to fill in.
BackupRetention::Facts WebGame::FactsOf(const std::string& id) const {
  BackupRetention::Facts f;
  const std::optional<std::string> doc = backups_->Document(id);
  const std::optional<json::Value> parsed = doc ? json::Parse(*doc) : std::nullopt;
  if (!parsed) return f;
  const DocumentPrefs::Decoded decoded = DocumentPrefs::Decode(*parsed);
  if (!decoded.problem.empty() || !decoded.skipped.empty() || decoded.entries.empty()) return f;
  f.readable = true;
  for (const Prefs::Entry& e : decoded.entries) {
    // The type is checked before std::get, which would throw on another one. An entry of an
    // unexpected type leaves the field at its default and the backup still counts as readable.
    if (e.key == "Lvl" && std::holds_alternative<std::int32_t>(e.value)) f.level = std::get<std::int32_t>(e.value);
    if (e.key == "Money" && std::holds_alternative<float>(e.value)) f.money = std::get<float>(e.value);
  }
  return f;
}

// Unreadable backups are passed over, so the mark is not spent on one that could not be restored.
// With no readable backup nothing is marked.
void WebGame::MarkNewestReadableBackup() {
  for (const BrowserBackups::Backup& b : backups_->List()) {
    if (!FactsOf(b.id).readable) continue;
    backups_->MarkReplaced(b.id);
    return;
  }
}

// Adds the new backup first and thins out the old ones after, so a failed Add removes nothing. The
// result tells only whether the backup was added.
bool WebGame::MakeBackup(const char* kind, double nowMillis, std::string* error) {
  std::vector<BrowserBackups::Backup> list = backups_->List();
  const std::string stamp = BackupRetention::Stamp(nowMillis);
  std::string id = stamp;
  auto taken = [&](const std::string& candidate) {
    return std::any_of(list.begin(), list.end(), [&](const BrowserBackups::Backup& b) { return b.id == candidate; });
  };
  // Two backups can share a stamp. With S and S-2 already in the list, the loop tries S, then S-2,
  // and settles on S-3.
  for (int n = 2; taken(id); ++n) id = stamp + "-" + std::to_string(n);
  if (!backups_->Add(id, nowMillis, kind, error)) return false;
  // The list was read before Add, so the new backup is put in by hand, in front, where the newest
  // belongs.
  list.insert(list.begin(), {id, nowMillis, kind});
  // An empty id means that nothing is marked; the check below keeps it from matching a backup.
  const std::string pinned = backups_->LastBeforeReplaced();
  std::vector<BackupRetention::Facts> facts;
  for (const auto& b : list) {
    BackupRetention::Facts f = FactsOf(b.id);
    f.millis = b.millis;
    f.lastBeforeReplaced = !pinned.empty() && b.id == pinned;
    facts.push_back(f);
  }
  // The answers are matched to the backups by position: keep[i] speaks of list[i], so facts must
  // be built in the list's order with none left out.
  const std::vector<bool> keep = BackupRetention::Keep(facts, nowMillis);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!keep[i]) backups_->Remove(list[i].id);
  return true;
}

// Fills the engine's hooks with callbacks that capture this game, which owns the engine. Copy,
// paste and the two file hooks answer later, when the page calls Reply; replaceSave does its work
// at once and returns the result.
void WebGame::OfferSaveTransfer() {
  SaveTransfer& t = engine_->application.saveTransfer;
  using PageHost::Ask;
  // The this-> is needed: the using-declaration above makes a bare Ask mean the page host's enum
  // instead of the method.
  t.copyText = [this](const std::string& text, std::function<void(bool)> done) {
    this->Ask(static_cast<int>(Ask::CopyText), text, "", [done](bool ok, const std::string&) { done(ok); });
  };
  t.pasteText = [this](std::function<void(bool, const std::string&)> done) {
    this->Ask(static_cast<int>(Ask::PasteText), "", "",
              [done](bool ok, const std::string& text) { done(ok, ok ? text : ""); });
  };
  t.saveFile = [this](const std::string& name, const std::string& text, std::function<void(bool)> done) {
    this->Ask(static_cast<int>(Ask::SaveFile), name, text, [done](bool ok, const std::string&) { done(ok); });
  };
  t.openFile = [this](std::function<void(const std::string&)> done) {
    // This callback has no success flag, so a failed or cancelled request is passed on as an empty
    // text.
    this->Ask(static_cast<int>(Ask::OpenFile), "", "", [done](bool ok, const std::string& text) { done(ok ? text : ""); });
  };
  t.replaceSave = [this](const std::vector<Prefs::Entry>& entries) { return ReplaceSave(entries); };
}

void WebGame::Ask(int what, const std::string& a, const std::string& b,
                  std::function<void(bool, const std::string&)> reply) {
  // Numbers start at 1 and are not reused. The callback is stored before the request goes out, so
  // an answer that arrives while Request is still running finds it.
  const int id = ++lastRequest_;
  replies_[id] = std::move(reply);
  PageHost::Request(id, static_cast<PageHost::Ask>(what), a, b);
}

void WebGame::Reply(int id, bool ok, const std::string& text) {
  auto it = replies_.find(id);
  if (it == replies_.end()) return;
  // Moved out and erased before it is called: the callback may Ask again and change the map, and a
  // second answer with the same number then finds nothing and is ignored.
  auto reply = std::move(it->second);
  replies_.erase(it);
  // After a replacement the answer is dropped, since this game is only waiting for the page to
  // restart.
  if (!replaced_) reply(ok, text);
}

// The order protects the old progress: write it out, back it up, mark the backup, and only then
// put the new entries in. False means that the replacement was not written and the page is not
// restarted.
bool WebGame::ReplaceSave(const std::vector<Prefs::Entry>& entries) {
  // The save as the player leaves it is what the backup keeps.
  if (parts_.controller) parts_.controller->GameSave();
  std::string error;
  // An empty store has nothing worth keeping, so it needs no backup and the replacement goes
  // ahead.
  if (!prefs_->List().empty() && !MakeBackup("import", clock_->NowMillis(), &error)) {
    WebConsoleWarn("overheat: the save was not replaced, since it could not be backed up first: " + error);
    return false;
  }
  // Comes after MakeBackup, so the newest readable backup is normally the one just made.
  MarkNewestReadableBackup();
  prefs_->ReplaceAll(entries);
  if (!prefs_->Save()) {
    WebConsoleWarn("overheat: the save was not replaced: " + prefs_->LastError());
    return false;
  }
  prefs_->Seal();
  // Set only after the write succeeded. Frames and a hide event may still come before the page
  // restarts, and from here on Save returns at once instead of putting the old progress over the
  // new.
  replaced_ = true;
  PageHost::Restart();
  return true;
}

// The engine steps first, so sound and picture both show the state after this frame's step. There
// is no audio feed until StartAudio, and the game runs silently until then.
void WebGame::Frame(double seconds) {
  engine_->Frame(static_cast<float>(seconds));
  if (audio_) audio_->Sync(engine_->scene());
  renderer_->Render(*engine_);
  ++frames_;
}

void WebGame::Resize(int width, int height, const SafeAreaInsets& safeArea) {
  // A side outside the two bounds is moved to the nearer one before the fit is worked out, so a
  // canvas reported as 0 pixels high is treated as kMinScreenSide high.
  width = std::clamp(width, kMinScreenSide, kMaxScreenSide);
  height = std::clamp(height, kMinScreenSide, kMaxScreenSide);
  // The page keeps a wide screen's canvas phone-shaped already; the fit is the same as the
  // desktop's all the same.
  const GameScreenFit fit = FitGameScreen(width, height, safeArea, height);
  engine_->SetScreen(fit.width, fit.height, fit.safeArea);
}

void WebGame::Pointer(int phase, int pointerId, float x, float y) {
  // A number with no matching phase is dropped before the cast could turn it into an invalid enum
  // value.
  if (phase < 0 || phase > 2) return;
  engine_->QueuePointer({static_cast<PointerPhase>(phase), x, y, pointerId});
}

void WebGame::Key(int key) {
  // The position in this table is the number the page sends, so the order must not change. The ::
  // is needed because a bare Key in here names this method.
  static constexpr ::Key kKeys[] = {::Key::Back, ::Key::Next, ::Key::Previous, ::Key::Activate};
  if (key >= 0 && key < 4) engine_->QueueKey(kKeys[key]);
}

double WebGame::AccessibleVersion() const {
  return engine_->uiFocus ? static_cast<double>(engine_->uiFocus->version()) : 0;
}

std::string WebGame::AccessibleJson() const {
  if (!engine_->uiFocus) return "{}";
  UIFocus& focus = *engine_->uiFocus;
  const AccessibleTree& tree = focus.tree();
  // A rectangle becomes [x, y, width, height] in whole numbers: 10.4, 20.6, 99.5, 40 gives [10,
  // 21, 100, 40].
  auto rect = [](const Rect& r) {
    json::Value a = json::Value::Array();
    for (float v : {r.x, r.y, r.width, r.height}) a.Push(static_cast<double>(std::round(v)));
    return a;
  };
  json::Value out = json::Value::Object();
  // Ids stay below 2^53, so the page reads them as exact numbers.
  out.Set("dialog", static_cast<double>(tree.dialog));
  out.Set("dialogName", tree.dialogName);
  out.Set("dialogRect", rect(tree.dialogRect));
  out.Set("focused", static_cast<double>(focus.focused()));
  json::Value nodes = json::Value::Array();
  for (const AccessibleNode& n : tree.nodes) {
    json::Value node = json::Value::Object();
    node.Set("id", static_cast<double>(n.id));
    node.Set("name", n.name);
    node.Set("rect", rect(n.rect));
    // Written only for disabled nodes; the page must read a missing key as enabled.
    if (!n.enabled) node.Set("disabled", true);
    nodes.Push(std::move(node));
  }
  out.Set("nodes", std::move(nodes));
  return json::Write(out);
}

void WebGame::Focus(double id, bool showRing) {
  // The id is one the page got from AccessibleJson, handed back as a number; without a UIFocus the
  // call does nothing.
  if (engine_->uiFocus) engine_->uiFocus->Focus(static_cast<ObjectId>(id), showRing);
}

void WebGame::Press(double id) {
  if (engine_->uiFocus) engine_->uiFocus->Press(static_cast<ObjectId>(id));
}

std::string WebGame::SpokenStatus() const {
  // The :: picks the free function; without it the name would find this method.
  return parts_.controller ? ::SpokenStatus(*parts_.controller, parts_.cannon, parts_.enemy) : "";
}

bool WebGame::BackClosesSomething() const {
  // The hook may be unset, and then there is nothing to close.
  return engine_->backClosesSomething && engine_->backClosesSomething();
}

void WebGame::Save() {
  if (replaced_) return;  // the store holds another save now, which this game must not touch
  // Hidden or left before its first frame, the game has not read its save: it writes
  // nothing, or its defaults would take the place of the player's progress.
  if (!parts_.controller || !parts_.controller->SaveRead()) return;
  // A hidden tab may be killed without another frame: the play time counted since the
  // last save goes into the store now, as a paused application's would.
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->OnApplicationPause(true);
  if (parts_.controller) parts_.controller->GameSave();
  // The kit's stored variables and anything else set since the last flush.
  if (prefs_->HasPendingChanges()) prefs_->Save();
}

bool WebGame::SynthesizeStep() { return sounds_.Step(); }

// PrewarmNext reports whether it still found a picture to paint, so its answer is turned round to
// mean "all there". The pictures are prepared for the current screen height.
bool WebGame::DefinePictureStep() { return !renderer_->PrewarmNext(engine_->screen.height); }

void WebGame::StartAudio(int sampleRate) {
  // A second call changes nothing: the feed keeps the sample rate it was first given.
  if (audio_) return;
  while (!sounds_.effectsReady()) sounds_.Step();  // the tap that starts the sound is heard
  audio_ = std::make_unique<WebAudioFeed>(sampleRate, sounds_.clips(), engine_->log);
}

// Null until StartAudio has run, so the page must be ready to get no samples.
const float* WebGame::Audio(int frames) { return audio_ ? audio_->Render(frames) : nullptr; }

std::string WebGame::Dump() const {
  std::ostringstream out;
  driver_->Dump(out);
  return out.str();
}

// The output and error texts replace what the two strings held before; the driver's exit code is
// returned.
int WebGame::Command(const std::string& line, std::string& out, std::string& err) {
  std::istringstream script(line);
  std::ostringstream o, e;
  const int code = driver_->Run(script, o, e);
  out = o.str();
  err = e.str();
  return code;
}

std::string WebGame::AnalyticsText() const { return analytics_->Text(); }
