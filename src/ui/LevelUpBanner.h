// LevelUpBanner: "Level up!" over the sky when the player reaches a new level: the banner
// pops in (or, with reduced motion, only fades in), stays a moment, fades out, and the
// level-up sound plays while the sound is on.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class AudioSource;
class GameObject;
class TextLabel;
class UIGroup;

class LevelUpBanner : public Behaviour<LevelUpBanner> {
 public:
  static constexpr float kShownSeconds = 2.2f;
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kFadeSeconds = 0.5f;

  GameObject* Banner = nullptr;   // hidden while nothing is announced
  UIGroup* BannerGroup = nullptr;  // the banner's opacity
  TextLabel* TextLevel = nullptr;  // "Level 5 unlocked"
  AudioSource* Sound = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Show(int level);
  void RemapReferences(const CloneMap& map) override;

 private:
  SubscriptionId subscription_ = 0;
  float left_ = 0;
};
