// WelcomeBackScript: the "while you were away" window. After an absence of a minute or
// more in which the bank took money in (the controller's catch-up), it says how long the
// player was away and what the bank collected, and its button empties the bank into the
// player's money, with the coins flying to the counter.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

class Button;

class WelcomeBackScript : public Behaviour<WelcomeBackScript> {
 public:
  static constexpr float kMinimumSeconds = 60;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // "2h 5m" in the player's language, for seconds away.
  static std::string AwayText(float seconds);

  // The window's collect button while the window is open, for a player who answers it
  // without looking (a headless run); null otherwise.
  Button* CollectButton() const;

 private:
  std::uint64_t window_ = 0;  // the window's object while it may be open
  SubscriptionId subscription_ = 0;
  bool pending_ = false;
  float seconds_ = 0;
  float collected_ = 0;
};
