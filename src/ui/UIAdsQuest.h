// UIAdsQuest: the daily ads-quest widget of the perk shop: progress text and bar, the time
// left until the quest resets, and the claim button. Also the countdown text that the
// free-crystals offer shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"

class Button;
class Slider;
class TextLabel;

// "1h 5m 9s" ("1ч 5м 9с" in Russian): the whole seconds from now until the refresh instant (both milliseconds
// since year 1), truncated toward zero and never clamped. The span since year 1 is far
// beyond 32-bit seconds, which a fresh install's unset instant of 0 produces.
std::string CountdownText(double refreshMillis, double nowMillis);
// The whole seconds that text shows: equal seconds, equal text.
std::int64_t CountdownSeconds(double refreshMillis, double nowMillis);
// The same text written over `out` from its pattern in the player's language (CountdownPattern).
std::string CountdownPattern();
void WriteCountdownText(std::string& out, std::string_view pattern, double refreshMillis, double nowMillis);

class UIAdsQuest : public Behaviour<UIAdsQuest> {
 public:
  TextLabel* TextProgress = nullptr;
  Button* BtnFinishQuest = nullptr;
  TextLabel* TextTimer = nullptr;
  Slider* ProgressBar = nullptr;

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
