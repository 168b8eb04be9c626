// UITutorialScript: the tutorial text line. Game events put a hint on it for a few
// seconds; while the cannon is overheated it counts the seconds down. It fades out
// during its last second.
#pragma once

#include <string>

#include "core/GameEvents.h"
#include "platform/Component.h"
#include "platform/Event.h"

class CannonScript;
class TextLabel;

class UITutorialScript : public Behaviour<UITutorialScript> {
 public:
  UITutorialScript() = default;
  UITutorialScript(const UITutorialScript& other)
      : Behaviour<UITutorialScript>(other),
        TextTutorial(other.TextTutorial),
        RemainingTimeToHide(other.RemainingTimeToHide),
        CurEvent(other.CurEvent),
        CannonRef(other.CannonRef) {}

  TextLabel* TextTutorial = nullptr;
  float RemainingTimeToHide = 0;
  TypeEvent CurEvent = TypeEvent::StartGame;
  CannonScript* CannonRef = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void RecieveGameEvent(TypeEvent Event, const std::string& ValueEvent);
  void ShowTextWithTimer(const std::string& ShowingText, float Delay);
  void ClearText();
  void RemapReferences(const CloneMap& map) override;

 private:
  SubscriptionId subscription_ = 0;
};
