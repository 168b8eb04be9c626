// The advert overlay's layer, laid out on the 1080-unit-wide reference of a portrait phone
// in the game's dark panels and palette, and its state redrawn at every frame boundary
// the stand-in reports.
#include "scene/AdOverlayUi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/StandInScreenParts.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

using standin::Backdrop;
using standin::CaptionButton;
using standin::Element;
using standin::FromTop;
using standin::HiddenLayer;
using standin::NameDialog;
using standin::Picture;
using standin::Stretched;
using standin::Text;

constexpr Color kBackdrop{0.03f, 0.04f, 0.08f, 0.94f};
constexpr Color kCard{0.12f, 0.14f, 0.22f, 0.97f};
constexpr Color kScreen{0.30f, 0.20f, 0.48f, 1};
// The close button's colour while the countdown runs; kReady replaces it once the advert may be
// closed.
constexpr Color kWaiting{0.22f, 0.3f, 0.5f, 1};
constexpr Color kReady{0.2f, 0.55f, 0.3f, 1};
constexpr Color kLeave{0.2f, 0.22f, 0.3f, 0.95f};
constexpr Color kText = standin::kCaption;
constexpr Color kInfo{0.92f, 0.92f, 0.85f, 1};
constexpr Color kSmall{0.66f, 0.7f, 0.8f, 1};
constexpr Color kGold{1.0f, 0.85f, 0.35f, 1};
constexpr Color kGreen{0.45f, 0.85f, 0.45f, 1};
constexpr Color kRingTrack{1, 1, 1, 0.12f};


}  // namespace

// Builds the layer hidden and returns the component on its root. The pointers to labels, images
// and buttons collected here are what Refresh writes to, so each must be set before the first
// Show. The handlers hold `ui` by reference.
AdOverlayUi& AdOverlayUi::Build(Scene& scene) {
  GameObject& root = HiddenLayer(scene, "AdOverlay", kSortOrder);
  AdOverlayUi& ui = root.AddComponent<AdOverlayUi>();
  Transform& top = root.transform();

  // The back key closes nothing under an advert.
  BackHandler& back = Backdrop(scene, "AdBackdrop", top, kBackdrop);
  // The card and the leave button hang under this safe area, while the backdrop sits directly on
  // the layer, outside the filter.
  RectTransform& safe = Stretched(scene, "AdSafeArea", top);
  safe.gameObject().AddComponent<SafeAreaFilter>();

  RectTransform& card = Element(scene, "AdCard", safe.transform());
  // The children below are placed by offset from the top, width and height. The screen ends at 260
  // + 470 = 730, ahead of the timer at 760; the close button ends at 1130 + 150 = 1280, 60 above
  // the card's lower edge. A change to one height has to keep these gaps.
  card.SetSizeDelta({960, 1340});
  Picture(card, "Images/UI/Panel", kCard);
  Transform& c = card.transform();

  ui.title_ = &Text(FromTop(scene, "AdTitle", c, 40, 880, 90), 64, kText, true);
  ui.title_->wrap = false;
  NameDialog(root, *ui.title_);
  ui.subtitle_ = &Text(FromTop(scene, "AdSubtitle", c, 140, 880, 100), 36, kInfo);

  // The advert itself: a stand-in picture on a coloured screen.
  RectTransform& screen = FromTop(scene, "AdScreen", c, 260, 840, 470);
  Picture(screen, "Images/UI/Panel", kScreen, false);
  RectTransform& play = Element(scene, "AdPicture", screen.transform());
  play.SetSizeDelta({280, 280});
  Picture(play, "Images/UI/AdPlay", Color::White(), false);

  RectTransform& timer = FromTop(scene, "AdTimer", c, 760, 260, 260);
  Picture(Stretched(scene, "AdRingTrack", timer.transform()), "Images/UI/AdRing", kRingTrack, false);
  // Same picture and rectangle as the faint track: as the radial fill shrinks, the track shows
  // where the ring was.
  ui.ring_ = &Picture(Stretched(scene, "AdRing", timer.transform()), "Images/UI/AdRing", kGold, false);
  ui.ring_->fillMethod = Image::FillMethod::Radial;
  ui.countdown_ = &Text(Stretched(scene, "AdCountdown", timer.transform()), 120, kGold, true);
  ui.countdown_->wrap = false;

  ui.placementLabel_ = &Text(FromTop(scene, "AdPlacement", c, 1040, 880, 50), 28, kSmall);
  ui.placementLabel_->wrap = false;

  RectTransform& close = FromTop(scene, "ButtonAdClose", c, 1130, 640, 150);
  // The caption and image are handed out because Refresh changes both when the advert becomes
  // closable.
  ui.close_ = &CaptionButton(scene, close, kWaiting, 46, &ui.closeCaption_, &ui.closeImage_);
  ui.close_->onClick.Subscribe([&ui] { ui.PressClose(); });

  // The device's back button, which a rewarded video lets the player use before the end.
  RectTransform& leave = Element(scene, "ButtonAdLeave", safe.transform());
  // Anchor and pivot are both the top left corner with y upwards, so {30, -30} puts the button 30
  // units in and 30 down, reaching 590 across and 126 down.
  leave.SetAnchor({0, 1});
  leave.SetPivot({0, 1});
  leave.SetAnchoredPosition({30, -30});
  leave.SetSizeDelta({560, 96});
  CaptionButton(scene, leave, kLeave, 32, &ui.leaveCaption_).onClick.Subscribe([&ui] { ui.LeaveEarly(); });
  ui.leave_ = &leave.gameObject();
  // The back key is the device's back button: it leaves a rewarded video early, and closes
  // an advert whose countdown has ended.
  back.onBack.Subscribe([&ui] {
    // Refresh keeps this button active only for a rewarded video that is not yet closable, so its
    // own state is enough to choose the branch.
    if (ui.leave_->activeSelf())
      ui.LeaveEarly();
    else
      ui.close_->Click();
  });
  return ui;
}

AdOverlayUi::~AdOverlayUi() {
  // Set before anything else, so a Show, Countdown or Hide that arrives during the teardown
  // returns without touching the game object.
  gone_ = true;
  Disconnect();
  if (onGone) {
    // Moved to a local first, so the callable outlives its own call even if it changes onGone.
    const std::function<void()> tell = std::move(onGone);
    tell();
  }
}

void AdOverlayUi::Connect(AdMediationStandIn& ads) {
  if (ads_ == &ads) return;
  Disconnect();
  ads_ = &ads;
  ads.SetPresenter(&presenter_);
}

void AdOverlayUi::Disconnect() {
  AdMediationStandIn* ads = ads_;
  if (!ads) return;
  // Cleared before the call out, so a Disconnect made from within SetPresenter finds nothing left
  // to do.
  ads_ = nullptr;
  ads->SetPresenter(nullptr);
}

bool AdOverlayUi::visible() const { return !gone_ && gameObject().activeSelf(); }

void AdOverlayUi::Show(AdKind kind, const std::string& placement, AdOverlayActions actions) {
  if (gone_) return;
  kind_ = kind;
  placement_ = placement;
  actions_ = std::move(actions);
  // fullSeconds_ has to restart with each advert, or a shorter one would begin with its ring
  // partly empty.
  secondsLeft_ = fullSeconds_ = 0;
  closable_ = false;
  gameObject().SetActive(true);
  Refresh();
}

void AdOverlayUi::Countdown(float secondsLeft, bool closable) {
  if (gone_) return;
  secondsLeft_ = std::max(0.0f, secondsLeft);
  // The full length is the longest time reported since Show. Reports of 5 and then 2 seconds keep
  // it at 5, and the ring is filled to 2 / 5 = 0.4.
  fullSeconds_ = std::max(fullSeconds_, secondsLeft_);
  closable_ = closable;
  Refresh();
}

void AdOverlayUi::Hide() {
  if (gone_) return;
  // With the actions dropped, a press does nothing until the next Show supplies new ones.
  actions_ = {};
  gameObject().SetActive(false);
}

// Redraws everything from the stored state, so Show and Countdown only set fields and call it. It
// needs the pointers Build filled in.
void AdOverlayUi::Refresh() {
  const bool rewarded = kind_ == AdKind::RewardedVideo;
  // Whole seconds, rounded up: "1" is on screen until the very end.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
  title_->text = Translator::Translate("Реклама");
  if (!rewarded)
    subtitle_->text = Translator::Translate("Игра на паузе, пока идёт реклама");
  else if (closable_)
    subtitle_->text = Translator::Translate("Награда ваша! Закройте рекламу");
  else
    subtitle_->text = Translator::Translate("Досмотрите до конца, чтобы получить награду");
  // The gift's video is shown without a placement name: the SDK's default placement.
  placementLabel_->text =
      FormatText(Translator::Translate("Место показа: {0}"),
                 std::vector<std::string>{placement_.empty() ? Translator::Translate("по умолчанию") : placement_});

  countdown_->text = closable_ ? "\u2713" : seconds;
  countdown_->color = closable_ ? kGreen : kGold;
  ring_->color = closable_ ? kGreen : kGold;
  // Before the first Countdown the full length is 0, so the ring is drawn whole instead of
  // dividing by zero. With 4.2 of 5 seconds left the label reads 5 and the ring is filled to 0.84.
  ring_->fillAmount = closable_ || fullSeconds_ <= 0 ? 1 : secondsLeft_ / fullSeconds_;

  close_->SetInteractable(closable_);
  closeImage_->color = closable_ ? kReady : kWaiting;
  closeCaption_->text = closable_ ? Translator::Translate("Закрыть")
                                  : FormatText(Translator::Translate("Закрыть через {0} с"), std::vector<std::string>{seconds});

  // Leaving early only matters while a reward is still at stake.
  leave_->SetActive(rewarded && !closable_);
  leaveCaption_->text = Translator::Translate("Выйти без награды");
}

void AdOverlayUi::PressClose() {
  // Only passes the press on; the layer stays up until Hide is called. The action may be empty, as
  // it is before the first Show.
  if (actions_.pressClose) actions_.pressClose();
}

void AdOverlayUi::LeaveEarly() {
  if (actions_.leaveEarly) actions_.leaveEarly();
}
