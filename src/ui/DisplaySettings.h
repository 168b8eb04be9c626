// DisplaySettings: how the player reads the game: the text size (100, 125 or 150 %), high
// contrast and reduced motion, kept in the store with the save and handed to the engine's
// accessibility; and the developer mode (the front end's --dev, or a hidden switch of the
// settings panel, also kept) in which the testers' labels are shown.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

class DisplaySettings : public Behaviour<DisplaySettings> {
 public:
  // The text sizes the settings panel steps through, in per cent.
  static constexpr int kTextSizes[] = {100, 125, 150};
  // Presses on the settings panel's version line, each within this many seconds of the
  // last, that switch the developer mode.
  static constexpr int kDeveloperPresses = 5;
  static constexpr float kDeveloperPressGap = 1.5f;

  // Objects shown only in developer mode (the controller's debug labels); the controller
  // keeps writing them either way.
  std::vector<GameObject*> DeveloperOnly;

  void Awake() override;
  void Update() override;

  int TextSizePercent() const { return textSize_; }
  // The next size in kTextSizes, after the largest the smallest again.
  void StepTextSize();
  bool HighContrast() const { return highContrast_; }
  void SetHighContrast(bool on);
  bool ReduceMotion() const { return reduceMotion_; }
  void SetReduceMotion(bool on);
  // The front end's developer mode or the stored switch.
  bool DeveloperMode() const;
  void SetDeveloperSwitch(bool on);
  // One press on the version line; true when it was the press that switched the mode.
  bool CountVersionPress();

  void RemapReferences(const CloneMap& map) override;

 private:
  void Apply();
  void Store(const char* key, int value, bool isBool);

  int textSize_ = 100;
  bool highContrast_ = false;
  bool reduceMotion_ = false;
  bool developerSwitch_ = false;
  bool switchedOff_ = false;  // turned off by the player over the front end's developer mode
  int versionPresses_ = 0;
  double lastVersionPress_ = -1e9;
};
