// UISaveNotices: what the player is told about their save, in their language, once each:
// that a damaged save was restored from a backup, and that the game cannot be saved (a
// full disk, storage the browser refuses) while it keeps trying. A save that succeeds
// again ends the trouble; a later failure is told anew.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

class UISaveNotices : public Behaviour<UISaveNotices> {
 public:
  static constexpr const char* RestoredText = "Ваше сохранение было повреждено и восстановлено из копии от {0}";
  static constexpr const char* NotSavedText =
      "Игру не удаётся сохранить: на устройстве нет места. Освободите место, игра попробует снова.";

  UISaveNotices() = default;
  UISaveNotices(const UISaveNotices& other) : Behaviour<UISaveNotices>(other) {}
  ~UISaveNotices() override;

  // `when` is the backup's local time as the player reads it ("2026-12-23 12:00"). Told at
  // the first frame, when the windows can be shown.
  void TellRestored(const std::string& when);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool toldNotSaved() const { return toldNotSaved_; }

 private:
  void SaveOutcome(bool saved);
  void Unsubscribe();

  std::string restoredWhen_;
  bool toldNotSaved_ = false;
  SubscriptionId subscription_ = 0;
};
