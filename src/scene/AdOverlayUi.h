// AdOverlayUi: the advert the ad-mediation stand-in shows, drawn with the game's own UI
// toolkit on a layer above every other: a dark screen that takes every press, the title,
// the placement, a large countdown with its ring and a close button that can be pressed
// only once the countdown has ended.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/sdk/AdMediationStandIn.h"

class Button;
class GameObject;
class Image;
class Scene;
class TextLabel;

class AdOverlayUi final : public Behaviour<AdOverlayUi> {
 public:
  // Above the game's front layer and the store sheet: nothing else is drawn over an advert.
  static constexpr int kSortOrder = 1000;

  // Builds the layer "AdOverlay", hidden, with this component on its root.
  static AdOverlayUi& Build(Scene& scene);

  AdOverlayUi() = default;
  // A clone is connected to no stand-in and has no overlay of its own.
  AdOverlayUi(const AdOverlayUi& other) : Behaviour<AdOverlayUi>(other) {}
  ~AdOverlayUi() override;

  // Becomes the stand-in's overlay (an advert already up moves over to it) until
  // Disconnect or until this component goes. The stand-in must stay alive until then.
  void Connect(AdMediationStandIn& ads);
  // Gives the stand-in its headless overlay back; an advert on screen moves over to it.
  void Disconnect();
  bool connected() const { return ads_ != nullptr; }
  // Called once when this component goes, for an owner that must stop calling it.
  std::function<void()> onGone;

  // What the stand-in drives once connected.
  AdOverlayPresenter& presenter() { return presenter_; }

  bool visible() const;
  AdKind kind() const { return kind_; }

 private:
  // The stand-in's view of the overlay. It is a part rather than a base of the component
  // because the presenter's Update (a countdown step) is not the component's per-frame
  // Update, which the overlay does not need.
  class Presenter final : public AdOverlayPresenter {
   public:
    explicit Presenter(AdOverlayUi& ui) : ui_(ui) {}
    void Show(AdKind kind, const std::string& placement, AdOverlayActions actions) override {
      ui_.Show(kind, placement, std::move(actions));
    }
    void Update(float secondsLeft, bool closable) override { ui_.Countdown(secondsLeft, closable); }
    void Hide() override { ui_.Hide(); }

   private:
    AdOverlayUi& ui_;
  };

  void Show(AdKind kind, const std::string& placement, AdOverlayActions actions);
  void Countdown(float secondsLeft, bool closable);
  void Hide();
  void Refresh();
  void PressClose();
  void LeaveEarly();

  Presenter presenter_{*this};
  AdMediationStandIn* ads_ = nullptr;
  bool gone_ = false;  // set while it is destroyed: the objects around it may be gone

  AdKind kind_ = AdKind::Interstitial;
  std::string placement_;
  AdOverlayActions actions_;
  float secondsLeft_ = 0;
  float fullSeconds_ = 0;  // the countdown's length, for the ring
  bool closable_ = false;

  TextLabel* title_ = nullptr;
  TextLabel* subtitle_ = nullptr;
  TextLabel* placementLabel_ = nullptr;
  TextLabel* countdown_ = nullptr;
  Image* ring_ = nullptr;
  Button* close_ = nullptr;
  Image* closeImage_ = nullptr;
  TextLabel* closeCaption_ = nullptr;
  GameObject* leave_ = nullptr;
  TextLabel* leaveCaption_ = nullptr;
};
