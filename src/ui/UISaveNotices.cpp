// The save notices: one-button windows over the game, the texts through the translator.
#include "ui/UISaveNotices.h"

#include "core/PlayerController.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "ui/GameUIScript.h"

namespace {
constexpr const char* kTitle = "Сохранение";
}  // namespace

// OnDestroy() unsubscribes as well; the second call does nothing, because Unsubscribe() zeroes the
// id.
UISaveNotices::~UISaveNotices() { Unsubscribe(); }

void UISaveNotices::TellRestored(const std::string& when) { restoredWhen_ = when; }

void UISaveNotices::Start() {
  if (PlayerController* pc = PlayerController::MyPlayer)
    subscription_ = pc->OnSaveOutcome.Subscribe([this](bool saved) { SaveOutcome(saved); });
}

void UISaveNotices::Update() {
  // The notice waits here, frame after frame, until the UI root exists to show it.
  if (restoredWhen_.empty() || !GameUIScript::Instance) return;
  // The time is copied into the function before the member is cleared. Clearing is what makes the
  // notice appear once.
  auto text = [when = restoredWhen_] { return FormatText(Translator::Translate(RestoredText, -2), {when}); };
  restoredWhen_.clear();
  GameUIScript::Instance->CreateModalWindowOneButton(text, nullptr, {kTitle, "", ""});
}

void UISaveNotices::OnDestroy() { Unsubscribe(); }

void UISaveNotices::Unsubscribe() {
  if (subscription_ && PlayerController::MyPlayer) PlayerController::MyPlayer->OnSaveOutcome.Unsubscribe(subscription_);
  subscription_ = 0;
}

void UISaveNotices::SaveOutcome(bool saved) {
  if (saved) {
    // A success arms the warning again. Failure, failure, success, failure gives two windows: for
    // the first and the last.
    toldNotSaved_ = false;
    return;
  }
  if (toldNotSaved_) return;
  // Set even when no root is there to open the window.
  toldNotSaved_ = true;
  if (GameUIScript::Instance)
    GameUIScript::Instance->CreateModalWindowOneButton(Translator::Translate(NotSavedText, -2), nullptr,
                                                       {kTitle, "", ""});
}
