// The ads-quest widget and the shared countdown text.
#include "ui/UIAdsQuest.h"

#include "core/PlayerController.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

// Turns the player's quest state into the widget's texts, bar and button, and holds the countdown
// formatting. CountdownText fetches the translated pattern and passes it to WriteCountdownText,
// which splits the result of CountdownSeconds into three numbers. The widget keeps no copy of the
// quest state: Update reads the player afresh and leaves the widget as it is while there is no
// player.
std::int64_t CountdownSeconds(double refreshMillis, double nowMillis) {
  return static_cast<std::int64_t>((refreshMillis - nowMillis) / 1000.0);
}

std::string CountdownPattern() { return Translator::Translate("{0}ч {1}м {2}с"); }

void WriteCountdownText(std::string& out, std::string_view pattern, double refreshMillis, double nowMillis) {
  // With 3,909,000 ms to go the total is 3909 seconds: 1 hour, then 309 / 60 = 5 minutes, then 9
  // seconds. Past the instant the signs carry through, so -65 seconds gives 0, -1 and -5.
  const std::int64_t total = CountdownSeconds(refreshMillis, nowMillis);
  const std::int64_t hours = total / 3600;
  const std::int64_t minutes = (total % 3600) / 60;
  const std::int64_t seconds = total % 60;
  FormatTextInto(out, pattern, {std::to_string(hours), std::to_string(minutes), std::to_string(seconds)});
}

std::string CountdownText(double refreshMillis, double nowMillis) {
  std::string text;
  WriteCountdownText(text, CountdownPattern(), refreshMillis, nowMillis);
  return text;
}

void UIAdsQuest::Start() {
  if (BtnFinishQuest)
    BtnFinishQuest->onClick.Subscribe([] {
      // The player is looked up at the click, not captured in Start, so the handler follows
      // whichever player exists by then.
      if (PlayerController::MyPlayer) PlayerController::MyPlayer->ClaimAdsQuest();
    });
}

void UIAdsQuest::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  if (TextProgress)
    TextProgress->text = std::to_string(pc->CountAdsQuest) + " / " + std::to_string(pc->AdsQuestCapacity);
  // Without a capacity there is no share to show, so the bar keeps its last value.
  if (ProgressBar && pc->AdsQuestCapacity != 0)
    ProgressBar->SetValue(static_cast<float>(pc->CountAdsQuest) / static_cast<float>(pc->AdsQuestCapacity));
  if (TextTimer) TextTimer->text = CountdownText(pc->TimeRefreshQuestAds, pc->CountMilliSecondsNow());
  if (BtnFinishQuest) BtnFinishQuest->SetInteractable(pc->AdsQuestFinished == 0 && pc->CountAdsQuest >= pc->AdsQuestCapacity);
}

void UIAdsQuest::RemapReferences(const CloneMap& map) {
  TextProgress = map.Map(TextProgress);
  BtnFinishQuest = map.Map(BtnFinishQuest);
  TextTimer = map.Map(TextTimer);
  ProgressBar = map.Map(ProgressBar);
}
