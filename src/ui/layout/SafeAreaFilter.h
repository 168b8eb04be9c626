// SafeAreaFilter: keeps a UI rectangle inside the screen's safe area, clear of notches,
// rounded corners and system bars: fitted when it is created and again whenever the
// screen's size or safe area changes (a phone turning, a window resized).
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Screen.h"
#include "platform/ui/Vector2.h"

class SafeAreaFilter : public Behaviour<SafeAreaFilter> {
 public:
  enum class Fit {
    // The rectangle covers exactly the safe area (the HUD's frame).
    Stretch,
    // The rectangle's anchors, as laid out over the whole screen, are taken as shares of
    // the safe area instead: a panel with margins keeps them inside it.
    KeepAnchors,
  };

  SafeAreaFilter() = default;
  // A clone fits with the anchors its original was given, and listens for itself.
  SafeAreaFilter(const SafeAreaFilter& other)
      : Behaviour<SafeAreaFilter>(other),
        fit(other.fit),
        designMin_(other.designMin_),
        designMax_(other.designMax_),
        hasDesign_(other.hasDesign_) {}

  Fit fit = Fit::Stretch;

  void Awake() override;
  void OnDestroy() override;

  // Fits the rectangle to the screen's safe area now.
  void Apply();

  // Anchors for a safe area of a screen. The safe area's y runs down from the top edge,
  // anchors up from the bottom one.
  static void AnchorsFor(const Screen& screen, Vector2& anchorMin, Vector2& anchorMax);

 private:
  // The anchors as the element was laid out, for Fit::KeepAnchors.
  Vector2 designMin_, designMax_;
  bool hasDesign_ = false;
  Engine* heard_ = nullptr;
  SubscriptionId screenChanged_ = 0;
};
