// AdMediationStandIn: a working ad-mediation service for desktop and headless play. It
// validates the application key, loads adverts with a configurable fill rate and delay,
// shows them on a full-screen overlay that counts down in real time, and delivers the
// fourteen events at frame boundaries in the order a mediation SDK delivers them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/Random.h"
#include "platform/sdk/AdMediationSdk.h"

class Engine;

// How often and how fast adverts arrive: the text "always", "never" or "fill=F,delay=S".
struct AdAvailability {
  double fill = 1;          // chance, 0 to 1, that a load finds an advert
  double delaySeconds = 0;  // real seconds from a load request to its answer

  static AdAvailability Always() { return {1, 0}; }
  static AdAvailability Never() { return {0, 0}; }

  // Nothing, with `error` saying what is wrong, for text that is not one of the forms.
  static std::optional<AdAvailability> Parse(std::string_view text, std::string* error = nullptr);
  std::string ToString() const;
};

enum class AdKind { Interstitial, RewardedVideo };
const char* AdKindName(AdKind kind);

// What the person in front of the overlay can do; handed to the overlay with each advert.
struct AdOverlayActions {
  // The close button: closes the advert once the countdown has ended; false (and
  // nothing happens) while it is still running.
  std::function<bool()> pressClose;
  // Backing out before the end (the device's back button): a rewarded video then pays nothing.
  std::function<void()> leaveEarly;
};

// The full-screen advert overlay as the UI layer draws it. The stand-in drives it at frame
// boundaries: Show once, Update at every boundary while it is up, Hide once.
class AdOverlayPresenter {
 public:
  virtual ~AdOverlayPresenter() = default;
  virtual void Show(AdKind kind, const std::string& placement, AdOverlayActions actions) = 0;
  virtual void Update(float secondsLeft, bool closable) = 0;
  virtual void Hide() = 0;
};

// The overlay of a run without a display: a player who watches every advert to the end
// and presses close as soon as it can be pressed.
class HeadlessAdOverlay final : public AdOverlayPresenter {
 public:
  void Show(AdKind kind, const std::string& placement, AdOverlayActions actions) override;
  void Update(float secondsLeft, bool closable) override;
  void Hide() override;

  bool visible = false;
  int shows = 0;
  AdKind lastKind = AdKind::Interstitial;
  std::string lastPlacement;
  float secondsLeft = 0;
  bool closable = false;
  AdOverlayActions actions;
};

struct AdStandInSettings {
  AdAvailability availability = AdAvailability::Always();
  float countdownSeconds = 5;  // how long an advert stays on screen before it can be closed
  std::uint64_t seed = 1;      // of the fill draws, apart from the game's own random numbers
};

class AdMediationStandIn final : public AdMediationSdk {
 public:
  // Hooks itself to the engine's frame boundaries; it must not outlive the engine (the
  // engine owning it through SetAds is the usual way).
  AdMediationStandIn(Engine& engine, AdStandInSettings settings = {});
  ~AdMediationStandIn() override;
  AdMediationStandIn(const AdMediationStandIn&) = delete;
  AdMediationStandIn& operator=(const AdMediationStandIn&) = delete;

  // Eight lowercase hexadecimal characters.
  static bool IsValidAppKey(std::string_view key);

  void Init(const std::string& appKey) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(const std::string& placement) override;

  // Null puts back the headless overlay. A presenter set here must stay alive until it is
  // replaced or the stand-in goes; an advert on screen moves over to it.
  void SetPresenter(AdOverlayPresenter* presenter);
  HeadlessAdOverlay& headlessOverlay() { return headless_; }

  // The overlay's two actions, for a front end that has no presenter of its own.
  bool PressClose();
  void LeaveEarly();

  bool initialised() const { return initialised_; }
  // The log line of a refused application key; empty when the key was accepted.
  const std::string& refusal() const { return refusal_; }
  // From the show request until the closed event has been delivered.
  bool IsShowing() const { return pendingShow_.has_value() || show_.has_value(); }
  float secondsLeft() const { return show_ ? static_cast<float>(show_->secondsLeft) : 0.0f; }
  const AdStandInSettings& settings() const { return settings_; }

  int interstitialsShown() const { return interstitialsShown_; }
  int rewardsPaid() const { return rewardsPaid_; }

 private:
  struct Load {
    double remaining = 0;
    std::int64_t requestedFrame = 0;
  };
  struct Show {
    std::uint64_t id = 0;
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    double secondsLeft = 0;
    bool ended = false;    // the countdown has run out
    bool closing = false;  // close pressed, or left early
    bool earned = false;   // closed after the end: a rewarded video pays
  };
  struct Pending {
    std::string name;
    std::function<void()> deliver;
  };

  void Boundary();
  void TickLoads(double dt, std::int64_t frame);
  void TickShow(double dt);
  void BeginShow();
  void FinishShow();
  AdOverlayActions ActionsFor(std::uint64_t showId);
  void StartRewardedLoad(double delay);
  bool Fills();
  void Queue(std::string name, std::function<void()> deliver);
  void Deliver();
  void Say(const std::string& line);
  AdOverlayPresenter& presenter() { return presenter_ ? *presenter_ : headless_; }

  Engine& engine_;
  AdStandInSettings settings_;
  Random random_;
  SubscriptionId boundary_ = 0;
  HeadlessAdOverlay headless_;
  AdOverlayPresenter* presenter_ = nullptr;

  bool initialised_ = false;
  std::string refusal_;
  std::optional<Load> interstitialLoad_;
  bool interstitialReady_ = false;
  std::optional<Load> rewardedLoad_;
  bool rewardedAvailable_ = false;
  std::optional<Show> pendingShow_;
  std::optional<Show> show_;
  std::uint64_t lastShowId_ = 0;
  std::vector<Pending> queue_;
  int interstitialsShown_ = 0;
  int rewardsPaid_ = 0;
};
