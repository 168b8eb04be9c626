// AdMediationStandIn: loads with a seeded fill draw after a delay in real time, the
// overlay's countdown, and the events queued by requests and delivered at the end of the
// frame, so the game's callbacks never run inside the call that asked for the advert.
#include "platform/sdk/AdMediationStandIn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"

namespace {

// The show requests read an AdError code of 0 as no error, so the codes they set must not be 0.
constexpr int kNotInitialised = 508;
constexpr int kNoFill = 509;
constexpr int kNothingLoaded = 520;
constexpr int kAlreadyShowing = 521;

// A rewarded video that found no advert asks again, as mediation SDKs do, but not on
// every frame when the delay is 0.
constexpr double kMinimumRewardedRetrySeconds = 5;

// Longer than any test or designer needs; keeps the countdowns of a load finite.
constexpr double kMaximumDelaySeconds = 3600;

// Strips spaces and tabs only; a text of nothing else comes back empty, because the two ends meet.
std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

// Plain decimals only ("2", "0.7", ".5"): no signs, exponents, hexadecimal or "inf".
std::optional<double> PlainNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++points;
    else
      return std::nullopt;
  }
  // At least one digit and at most one point: "5." passes, while "." and "1.2.3" are refused.
  if (digits == 0 || points > 1) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

std::string NumberText(double v) {
  char buf[32];
  // Nine significant digits without trailing zeros: 5 prints as "5" and 0.25 as "0.25".
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

}  // namespace

// Writes `error` only when it refuses. A setting that is not given keeps its default, so "delay=2"
// means fill 1 and delay 2.
std::optional<AdAvailability> AdAvailability::Parse(std::string_view text, std::string* error) {
  auto refuse = [error](std::string message) -> std::optional<AdAvailability> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  const std::string whole = Trim(text);
  if (whole == "always") return Always();
  if (whole == "never") return Never();
  if (whole.empty()) return refuse("empty; use always, never or fill=F,delay=S");
  AdAvailability out;
  bool haveFill = false, haveDelay = false;
  std::size_t start = 0;
  // The <= makes a trailing comma an error. In "fill=1," the comma at 6 moves start to 7, which
  // equals the size, so one more round finds an empty item and refuses it. "fill=1" has size 6,
  // and start 7 ends the loop.
  while (start <= whole.size()) {
    std::size_t comma = whole.find(',', start);
    if (comma == std::string::npos) comma = whole.size();
    const std::string item = Trim(std::string_view(whole).substr(start, comma - start));
    start = comma + 1;
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos)
      return refuse("\"" + item + "\" is not a setting; use always, never or fill=F,delay=S");
    const std::string key = Trim(std::string_view(item).substr(0, eq));
    const std::string valueText = Trim(std::string_view(item).substr(eq + 1));
    const std::optional<double> value = PlainNumber(valueText);
    if (key == "fill") {
      if (haveFill) return refuse("fill is given twice");
      if (!value || *value > 1) return refuse("fill must be a number from 0 to 1, not \"" + valueText + "\"");
      out.fill = *value;
      haveFill = true;
    } else if (key == "delay") {
      if (haveDelay) return refuse("delay is given twice");
      if (!value || *value > kMaximumDelaySeconds)
        return refuse("delay must be a number of seconds from 0 to 3600, not \"" + valueText + "\"");
      out.delaySeconds = *value;
      haveDelay = true;
    } else {
      return refuse("unknown setting \"" + key + "\"; the settings are fill and delay");
    }
  }
  return out;
}

std::string AdAvailability::ToString() const {
  // The short words stand for a delay of 0 only: fill 0 with a delay of 2 prints "fill=0,delay=2".
  if (delaySeconds == 0 && fill == 1) return "always";
  if (delaySeconds == 0 && fill == 0) return "never";
  return "fill=" + NumberText(fill) + ",delay=" + NumberText(delaySeconds);
}

const char* AdKindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded video"; }

void HeadlessAdOverlay::Show(AdKind kind, const std::string& placement, AdOverlayActions a) {
  visible = true;
  ++shows;
  lastKind = kind;
  lastPlacement = placement;
  closable = false;
  actions = std::move(a);
}

void HeadlessAdOverlay::Update(float left, bool canClose) {
  secondsLeft = left;
  closable = canClose;
  if (canClose && actions.pressClose) actions.pressClose();
}

void HeadlessAdOverlay::Hide() {
  visible = false;
  actions = {};
}

AdMediationStandIn::AdMediationStandIn(Engine& engine, AdStandInSettings settings)
    : engine_(engine), settings_(settings), random_(settings.seed) {
  boundary_ = engine_.OnAfterFrame.Subscribe([this] { Boundary(); });
}

// The subscribed callback holds `this`, so it has to be removed before the object goes.
AdMediationStandIn::~AdMediationStandIn() { engine_.OnAfterFrame.Unsubscribe(boundary_); }

bool AdMediationStandIn::IsValidAppKey(std::string_view key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void AdMediationStandIn::Say(const std::string& line) { engine_.log.Debug("AdMediation: " + line); }

void AdMediationStandIn::Init(const std::string& appKey) {
  // Recorded before any check, so that ignored and refused requests appear in the call record too.
  AdMediationSdk::Init(appKey);
  Say("request Init(" + appKey + ")");
  if (initialised_) {
    Say("already initialised; Init ignored");
    return;
  }
  // A refused key leaves initialised_ false, so a later Init with a valid key still works and
  // clears the refusal.
  if (!IsValidAppKey(appKey)) {
    refusal_ = "AdMediation: refused the application key \"" + appKey +
               "\": it must be 8 lowercase hexadecimal characters; adverts stay unavailable";
    engine_.log.Debug(refusal_);
    return;
  }
  initialised_ = true;
  refusal_.clear();
  Say("initialised, adverts " + settings_.availability.ToString() + ", countdown " +
      NumberText(settings_.countdownSeconds) + " s");
  // Rewarded videos load without being asked, first here and again after each one closes.
  // Interstitials wait for LoadInterstitial.
  StartRewardedLoad(settings_.availability.delaySeconds);
}

void AdMediationStandIn::LoadInterstitial() {
  AdMediationSdk::LoadInterstitial();
  Say("request LoadInterstitial");
  if (!initialised_) {
    Queue("InterstitialAdLoadFailedEvent", [this] {
      InterstitialAdLoadFailedEvent.Invoke(AdError{kNotInitialised, "the SDK is not initialised"});
    });
    return;
  }
  // One interstitial at a time: a request made while one is loaded or loading starts nothing and
  // queues no event.
  if (interstitialReady_ || interstitialLoad_) {
    Say("an interstitial is already " + std::string(interstitialReady_ ? "loaded" : "loading"));
    return;
  }
  interstitialLoad_ = Load{settings_.availability.delaySeconds, engine_.time.frameCount};
}

bool AdMediationStandIn::IsInterstitialReady() const { return interstitialReady_; }

bool AdMediationStandIn::IsRewardedVideoAvailable() const { return rewardedAvailable_; }

void AdMediationStandIn::ShowInterstitial(const std::string& placement) {
  AdMediationSdk::ShowInterstitial(placement);
  Say("request ShowInterstitial(" + placement + ")");
  // The first check that holds names the error, so a request made while an advert is up reports
  // kAlreadyShowing even if nothing is loaded either.
  AdError error;
  if (!initialised_)
    error = {kNotInitialised, "the SDK is not initialised"};
  else if (IsShowing())
    error = {kAlreadyShowing, "another advert is on screen"};
  else if (!interstitialReady_)
    error = {kNothingLoaded, "no interstitial is loaded"};
  if (error.code != 0) {
    Queue("InterstitialAdShowFailedEvent", [this, error] { InterstitialAdShowFailedEvent.Invoke(error); });
    return;
  }
  interstitialReady_ = false;  // an advert is shown once; the game loads the next
  // Only parked here; the next Boundary puts it on screen. IsShowing is true from now on, so a
  // second request in the same frame fails. The new id ties the overlay's actions to this advert.
  pendingShow_ = Show{++lastShowId_, AdKind::Interstitial, placement, settings_.countdownSeconds};
}

void AdMediationStandIn::ShowRewardedVideo(const std::string& placement) {
  AdMediationSdk::ShowRewardedVideo(placement);
  Say("request ShowRewardedVideo(" + placement + ")");
  AdError error;
  if (!initialised_)
    error = {kNotInitialised, "the SDK is not initialised"};
  else if (IsShowing())
    error = {kAlreadyShowing, "another advert is on screen"};
  else if (!rewardedAvailable_)
    error = {kNothingLoaded, "no rewarded video is available"};
  if (error.code != 0) {
    Queue("RewardedVideoAdShowFailedEvent", [this, error] { RewardedVideoAdShowFailedEvent.Invoke(error); });
    return;
  }
  // Taken at once, although the event that announces it is queued only when BeginShow runs.
  rewardedAvailable_ = false;
  pendingShow_ = Show{++lastShowId_, AdKind::RewardedVideo, placement, settings_.countdownSeconds};
}

// An advert already on screen moves to the new overlay, so it can still be closed.
void AdMediationStandIn::SetPresenter(AdOverlayPresenter* overlay) {
  // Must come before presenter_ changes, so that the old overlay is the one hidden. A null
  // `overlay` then makes presenter() fall back to the headless one.
  if (show_) presenter().Hide();
  presenter_ = overlay;
  if (show_) {
    presenter().Show(show_->kind, show_->placement, ActionsFor(show_->id));
    // Brings the new overlay to the current countdown. If the advert has ended, the headless
    // overlay presses close in here, which only sets `closing`; TickShow does the rest.
    presenter().Update(static_cast<float>(show_->secondsLeft), show_->ended);
  }
}

AdOverlayActions AdMediationStandIn::ActionsFor(std::uint64_t id) {
  AdOverlayActions actions;
  actions.pressClose = [this, id] { return show_ && show_->id == id && PressClose(); };
  actions.leaveEarly = [this, id] {
    if (show_ && show_->id == id) LeaveEarly();
  };
  return actions;
}

bool AdMediationStandIn::PressClose() {
  if (!show_ || show_->closing) return false;
  if (!show_->ended) {
    Say("close pressed with " + NumberText(show_->secondsLeft) + " s left: ignored");
    return false;
  }
  Say("close pressed");
  // Only a mark: TickShow removes the advert at a boundary, so an overlay can call this from its
  // own Update without being hidden halfway through.
  show_->closing = true;
  // Reached only after the countdown has ended, so a rewarded video pays. FinishShow makes no use
  // of it for an interstitial.
  show_->earned = true;
  return true;
}

void AdMediationStandIn::LeaveEarly() {
  if (!show_ || show_->closing) return;
  Say(show_->ended ? "left after the end" : "left early with " + NumberText(show_->secondsLeft) + " s left");
  show_->closing = true;
  // Backing out pays only if the countdown had already ended.
  show_->earned = show_->ended;
}

bool AdMediationStandIn::Fills() {
  const double fill = settings_.availability.fill;
  // The certain cases draw no random number and so leave the seeded sequence where it was. With
  // fill 0.25, a draw of 0.1 finds an advert and 0.3 does not.
  if (fill >= 1) return true;
  if (fill <= 0) return false;
  return random_.Value() < fill;
}

// Replaces any rewarded load under way and stamps it with the current frame, which TickLoads does
// not count.
void AdMediationStandIn::StartRewardedLoad(double delay) { rewardedLoad_ = Load{delay, engine_.time.frameCount}; }

// `deliver` runs later, in Deliver, so it must own what it uses; the callers capture errors and
// placements by value. The name serves the log only.
void AdMediationStandIn::Queue(std::string name, std::function<void()> deliver) {
  queue_.push_back({std::move(name), std::move(deliver)});
}

// Every frame boundary: loads that are due answer, the advert on screen counts down (and
// may close), an advert asked for during the frame comes up, then the events go out.
void AdMediationStandIn::Boundary() {
  // Unscaled time, so that loads and countdowns do not follow the game's time scale.
  const double dt = engine_.time.unscaledDeltaTime;
  const std::int64_t frame = engine_.time.frameCount;
  TickLoads(dt, frame);
  TickShow(dt);
  // Comes after TickShow so that a new advert does not lose this frame's time from its countdown,
  // and before Deliver so that its opening events go out at this same boundary.
  if (pendingShow_) BeginShow();
  Deliver();
}

// A load asked for during this frame starts counting with the next one.
void AdMediationStandIn::TickLoads(double dt, std::int64_t frame) {
  if (interstitialLoad_) {
    if (interstitialLoad_->requestedFrame != frame) interstitialLoad_->remaining -= dt;
    // A delay of 0 answers at the first boundary after the request. A delay of 0.05 with frames of
    // 0.02 s leaves 0.03, 0.01 and then -0.01, so it answers at the third counted frame.
    if (interstitialLoad_->remaining <= 0) {
      // Without this, a later LoadInterstitial would be turned away as still loading.
      interstitialLoad_.reset();
      if (Fills()) {
        interstitialReady_ = true;
        Say("interstitial loaded");
        Queue("InterstitialAdReadyEvent", [this] { InterstitialAdReadyEvent.Invoke(); });
      } else {
        Say("interstitial found no advert");
        Queue("InterstitialAdLoadFailedEvent", [this] {
          InterstitialAdLoadFailedEvent.Invoke(AdError{kNoFill, "no fill"});
        });
      }
    }
  }
  // A rewarded load stands still while an advert is pending or on screen, and goes on afterwards
  // with the time it had left.
  if (rewardedLoad_ && !IsShowing()) {
    if (rewardedLoad_->requestedFrame != frame) rewardedLoad_->remaining -= dt;
    if (rewardedLoad_->remaining <= 0) {
      rewardedLoad_.reset();
      if (Fills()) {
        rewardedAvailable_ = true;
        Say("rewarded video available");
        Queue("RewardedVideoAvailabilityChangedEvent(true)",
              [this] { RewardedVideoAvailabilityChangedEvent.Invoke(true); });
      } else if (settings_.availability.fill > 0) {
        Say("rewarded video found no advert; asking again");
        // A delay of 2 still waits 5 seconds here, and a delay of 10 waits 10. With fill 0 no draw
        // could succeed, so the last branch stops asking.
        StartRewardedLoad(std::max(settings_.availability.delaySeconds, kMinimumRewardedRetrySeconds));
      } else {
        Say("rewarded video found no advert");
      }
    }
  }
}

void AdMediationStandIn::TickShow(double dt) {
  if (!show_) return;
  if (!show_->closing) {
    // Held at 0: with 0.01 s left, a frame of 0.02 s gives 0 rather than -0.01.
    show_->secondsLeft = std::max(0.0, show_->secondsLeft - dt);
    // secondsLeft stays at 0 while the advert waits to be closed; the `ended` test keeps the end
    // from being announced at each of those boundaries.
    if (show_->secondsLeft <= 0 && !show_->ended) {
      show_->ended = true;
      Say(std::string(AdKindName(show_->kind)) + " countdown ended");
      if (show_->kind == AdKind::RewardedVideo)
        Queue("RewardedVideoAdEndedEvent", [this] { RewardedVideoAdEndedEvent.Invoke(); });
    }
    // The presenter may press close from inside its update.
    presenter().Update(static_cast<float>(show_->secondsLeft), show_->ended);
  }
  // Tested after the update, because the overlay may have just set `closing`. An advert closed
  // between boundaries skips the countdown above and finishes here.
  if (show_ && show_->closing) FinishShow();
}

void AdMediationStandIn::BeginShow() {
  show_ = std::move(pendingShow_);
  // An optional that was moved from still has a value. Without the reset IsShowing would stay true
  // and the same advert would begin again at the next boundary.
  pendingShow_.reset();
  Say(std::string(AdKindName(show_->kind)) + " on screen (" + show_->placement + ")");
  if (show_->kind == AdKind::Interstitial) {
    ++interstitialsShown_;
    Queue("InterstitialAdOpenedEvent", [this] { InterstitialAdOpenedEvent.Invoke(); });
    Queue("InterstitialAdShowSucceededEvent", [this] { InterstitialAdShowSucceededEvent.Invoke(); });
  } else {
    Queue("RewardedVideoAdOpenedEvent", [this] { RewardedVideoAdOpenedEvent.Invoke(); });
    Queue("RewardedVideoAdStartedEvent", [this] { RewardedVideoAdStartedEvent.Invoke(); });
    Queue("RewardedVideoAvailabilityChangedEvent(false)",
          [this] { RewardedVideoAvailabilityChangedEvent.Invoke(false); });
  }
  presenter().Show(show_->kind, show_->placement, ActionsFor(show_->id));
  // The first update is not closable even with a countdown of 0; such an advert ends at the next
  // boundary.
  if (show_) presenter().Update(static_cast<float>(show_->secondsLeft), false);
}

void AdMediationStandIn::FinishShow() {
  // A copy, because the reset destroys the Show that the lines below still read.
  const Show done = *show_;
  // Cleared before the events go out, so a handler of the closed event can already ask for another
  // advert.
  show_.reset();
  presenter().Hide();
  Say(std::string(AdKindName(done.kind)) + " closed" +
      (done.kind == AdKind::RewardedVideo ? (done.earned ? ", reward earned" : ", no reward") : ""));
  if (done.kind == AdKind::Interstitial) {
    Queue("InterstitialAdClosedEvent", [this] { InterstitialAdClosedEvent.Invoke(); });
    return;
  }
  // Queued ahead of the closed event, so the game learns of the reward before it hears that the
  // video has closed.
  if (done.earned) {
    const std::string placement = done.placement;
    Queue("RewardedVideoAdRewardedEvent(" + placement + ")", [this, placement] {
      // Counted on delivery, together with the event, not when the advert closes.
      ++rewardsPaid_;
      RewardedVideoAdRewardedEvent.Invoke(placement);
    });
  }
  Queue("RewardedVideoAdClosedEvent", [this] { RewardedVideoAdClosedEvent.Invoke(); });
  // TickLoads has already run at this boundary, so even a delay of 0 brings the next video at the
  // following one.
  StartRewardedLoad(settings_.availability.delaySeconds);
}

// Handlers may ask for more (the next interstitial, another video): what they queue
// goes out at the next boundary.
void AdMediationStandIn::Deliver() {
  std::vector<Pending> batch;
  // The swap leaves queue_ empty, so a handler that calls Queue cannot disturb the batch being
  // walked.
  batch.swap(queue_);
  for (Pending& p : batch) {
    Say("event " + p.name);
    p.deliver();
  }
}
