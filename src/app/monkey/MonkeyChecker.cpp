// MonkeyChecker: the frame watch, the drawn frame and the invariants run by name.
#include "app/monkey/MonkeyChecker.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/monkey/MonkeyInvariants.h"
#include "core/PlayerController.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/desktop/SqlitePrefs.h"
#include "platform/desktop/DesktopModule.h"
#include "platform/ui/RectTransform.h"
#include "scene/GameScene.h"
#include "scene/content/GameArt.h"
#include "scene/content/GameClips.h"
#include "ui/PanelCloseButton.h"

namespace {

// The clips are synthesised and mixed at this one rate. A frame's share is 22050 / 60, which
// integer division makes 367 samples per channel.
constexpr int kSampleRate = 22050;
// Frames a switch is given to take effect: the mixer fades a voice out rather than cut it.
constexpr int kSettleFrames = 12;

using WallClock = std::chrono::steady_clock;
double MillisSince(WallClock::time_point start) {
  return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

}  // namespace

// Null comes from either step, a desktop module that does not load or a renderer that cannot be
// made, and the clips are synthesised only after both succeed.
std::unique_ptr<MonkeyChecker> MonkeyChecker::Create(std::string* error) {
  const DesktopModule* desktop = LoadDesktopModule(error);
  if (!desktop) return nullptr;
  std::unique_ptr<SceneFrames> renderer = desktop->CreateSceneFrames(GameArtRegistry(), error);
  if (!renderer) return nullptr;
  return std::make_unique<MonkeyChecker>(std::move(renderer));
}

MonkeyChecker::MonkeyChecker(std::unique_ptr<SceneFrames> renderer)
    : renderer_(std::move(renderer)), clips_(SynthesizeGameClips(kSampleRate)) {}

MonkeyChecker::~MonkeyChecker() = default;

// A new mixer and zeroed counters keep the old game's voices and settling frames out of the new
// one. What `before_` holds is left alone, because the save noted by Ended is compared after the
// restart. Only pointers are kept, so the engine, parts and store must outlive their use here.
void MonkeyChecker::Attach(Engine& engine, const GameSceneParts& parts, SqlitePrefs& store) {
  engine_ = &engine;
  parts_ = &parts;
  store_ = &store;
  mixer_ = std::make_unique<Mixer>(kSampleRate);
  soundOffFrames_ = stillFrames_ = 0;
}

// Reads the save back from the file through a second, read-only handle, so it sees what was stored
// rather than what the game still holds. If the file does not open, no comparison is pending.
void MonkeyChecker::Ended() {
  if (before_.restartPending) return;  // the first game's save is the one to keep
  std::string message;
  if (const auto fresh = SqlitePrefs::OpenReadOnly(store_->File(), &message)) {
    before_.savedBeforeRestart = fresh->List();
    before_.restartPending = true;
  }
}

void MonkeyChecker::AfterFrame(double workMillis) {
  const auto begun = WallClock::now();
  ++log_.frames;
  log_.longestWorkMillis = std::max(log_.longestWorkMillis, workMillis);
  // What the speakers would play of this frame.
  CollectSources(engine_->scene(), clips_, sources_);
  mixer_->Update(sources_);
  // Two floats for each of the 367 samples, so 734, zeroed before the mixer renders into them.
  sound_.assign(static_cast<std::size_t>(kSampleRate / 60 * 2), 0.0f);
  mixer_->Render(sound_.data(), kSampleRate / 60);
  const bool soundOff = parts_->controller && !parts_->controller->bSoundOn;
  soundOffFrames_ = soundOff ? soundOffFrames_ + 1 : 0;
  // Judging starts on the 13th frame in a row with the sound off; a single frame with it on starts
  // the count again.
  if (soundOffFrames_ > kSettleFrames) {
    float peak = 0;
    for (float s : sound_) peak = std::max(peak, std::fabs(s));
    // A voice fading out after the switch is the mixer's tail; a source that plays out
    // loud with the sound off is the setting not kept.
    if (peak > 1e-4f)
      for (AudioSource* source : engine_->scene().FindObjectsOfType<AudioSource>()) {
        if (!source->isPlaying() || source->volume <= 0 || source->mute) continue;
        ++log_.soundOffLoudFrames;
        log_.loudestSoundOff = std::max(log_.loudestSoundOff, peak);
        if (log_.loudSource.empty())
          log_.loudSource = "\"" + source->clip + "\" of \"" + source->gameObject().name + "\" at volume " +
                            std::to_string(source->volume);
        // One loud frame counts once, however many sources are playing.
        break;
      }
  }
  // The camera stands still with reduced motion, once a shake begun before has had its frames.
  if (Camera* camera = engine_->mainCamera()) {
    const Vector3 at = camera->transform().position();
    stillFrames_ = engine_->accessibility.reduceMotion ? stillFrames_ + 1 : 0;
    if (stillFrames_ > kSettleFrames && (at.x != cameraAt_.x || at.y != cameraAt_.y)) ++log_.reducedMotionShakes;
    // Kept on every frame, also with motion allowed, so the first frame judged is compared with
    // the one just before it.
    cameraAt_ = at;
  }
  Cost& cost = costs_["watch"];
  ++cost.runs;
  cost.millis += MillisSince(begun);
}

// Notes the topmost panel and whether the line should close it, before the line runs, since
// afterwards the panel may be gone. The panel fields are cleared first, so nothing of the previous
// command remains when no panel is open.
void MonkeyChecker::BeforeCommand(const std::string& line) {
  before_.command = line;
  before_.topPanel = 0;
  before_.topPanelName.clear();
  before_.closesTopPanel = false;
  if (!engine_) return;
  const std::vector<const RectTransform*> panels = OpenPanels(*engine_);
  if (panels.empty()) return;
  const GameObject& top = panels.back()->gameObject();
  before_.topPanel = top.id();
  before_.topPanelName = top.name;
  std::istringstream words(line);
  std::string command, name;
  words >> command >> name;
  if (command == "key") before_.closesTopPanel = true;
  if (command == "tap") {
    const GameObject* target = engine_->scene().Find(name);
    // The tap must name the close button itself, and one inside the top panel; a button of a panel
    // underneath does not count.
    before_.closesTopPanel = target && target->GetComponent<PanelCloseButton>() && IsWithin(*target, top);
  }
}

// Runs the chosen invariants in the order of MonkeyInvariants(), not of `names`. An unknown name
// returns before anything is drawn and leaves the frame log as it was.
bool MonkeyChecker::Check(const std::vector<std::string>& names, const std::string& subject, std::string* violation) {
  std::vector<const MonkeyInvariant*> chosen;
  for (const MonkeyInvariant& inv : MonkeyInvariants())
    if (names.empty() || std::find(names.begin(), names.end(), inv.name) != names.end()) chosen.push_back(&inv);
  for (const std::string& n : names) {
    bool known = false;
    for (const MonkeyInvariant& inv : MonkeyInvariants()) known = known || n == inv.name;
    if (!known) {
      *violation = "unknown invariant \"" + n + "\"";
      return false;
    }
  }
  bool pixels = false;
  for (const MonkeyInvariant* inv : chosen) pixels = pixels || inv->needsPixels;
  const auto drawn = WallClock::now();
  drawList_.Build(*engine_);
  // Pixels are rendered only when a chosen invariant needs them; otherwise the view gets a null
  // pointer for them. The draw list is built either way.
  if (pixels) renderer_->Render(*engine_);
  Cost& draw = costs_["draw"];
  ++draw.runs;
  draw.millis += MillisSince(drawn);
  const SceneFrames& canvas = *renderer_;
  MonkeyView view{*engine_, *parts_, *store_, drawList_.items(), pixels ? canvas.pixels() : nullptr,
                  canvas.stride(), canvas.width(), canvas.height(), log_, before_, subject};
  std::string wrong, name;
  for (const MonkeyInvariant* inv : chosen) {
    const auto begun = WallClock::now();
    std::string found = inv->check(view);
    Cost& cost = costs_[inv->name];
    ++cost.runs;
    cost.millis += MillisSince(begun);
    // The saved state has now been compared, whatever the verdict, so the next Ended may record a
    // new one.
    if (std::string(inv->name) == "store-holds-game") before_.restartPending = false;
    // Only the first fault is reported, but the remaining invariants still run and have their cost
    // counted.
    if (!found.empty() && wrong.empty()) {
      wrong = std::move(found);
      name = inv->name;
    }
  }
  // The log starts empty again, so each check judges just the frames since the previous one.
  log_ = {};
  if (wrong.empty()) return true;
  *violation = name + ": " + wrong;
  return false;
}
