// The absence heard from the controller, told once the frame loop runs.
#include "ui/WelcomeBackScript.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/GameUIScript.h"
#include "ui/UIModalWindowScript.h"

// Collects absences reported by the controller's event and holds them until Update finds the game
// UI, which then shows one window with the time away and the sum. The window's button empties the
// bank and starts the coin flight.
void WelcomeBackScript::Awake() {
  // Before the controller's start step, whose load pays the absence.
  if (PlayerController* pc = PlayerController::MyPlayer)
    subscription_ = pc->OnAbsencePaid.Subscribe([this](float seconds, float collected) {
      // Each report is tested alone, so two absences of 40 seconds never add up to a window. The
      // negated comparison also turns away a NaN amount.
      if (seconds < kMinimumSeconds || !(collected > 0)) return;
      // Two catch-ups before the window shows (a long pause right after the load) add up.
      seconds_ = pending_ ? seconds_ + seconds : seconds;
      collected_ = pending_ ? collected_ + collected : collected;
      pending_ = true;
    });
}

void WelcomeBackScript::OnDestroy() {
  if (PlayerController* pc = PlayerController::MyPlayer; pc && subscription_) pc->OnAbsencePaid.Unsubscribe(subscription_);
  subscription_ = 0;
}

std::string WelcomeBackScript::AwayText(float seconds) {
  const auto total = static_cast<long long>(std::max(0.0f, seconds));
  // "270ч 36м" is hard to picture: from a day on, days and hours.
  if (total >= 24 * 3600)
    return FormatText(Translator::Translate("{0}д {1}ч"),
                      std::vector<std::string>{std::to_string(total / 86400), std::to_string((total % 86400) / 3600)});
  return FormatText(Translator::Translate("{0}ч {1}м"),
                    std::vector<std::string>{std::to_string(total / 3600), std::to_string((total % 3600) / 60)});
}

void WelcomeBackScript::Update() {
  if (!pending_) return;
  GameUIScript* ui = GameUIScript::Instance;
  if (!ui) return;
  pending_ = false;
  PlayerController* player = PlayerController::MyPlayer;
  // The bank may have held money before the absence too, and the button pays all of it:
  // the text says both what came in and what the button pays.
  const float inTheBank = player ? player->BankMoney : collected_;
  auto text = [seconds = seconds_, collected = collected_, inTheBank] {
    return FormatText(Translator::Translate("Пока вас не было ({0}), банк накопил {1} монет. Всего в банке: {2}"),
                      std::vector<std::string>{AwayText(seconds), HelperStringConverter::GetStringFromFloat(collected),
                                               HelperStringConverter::GetStringFromFloat(inTheBank)});
  };
  ui->CreateModalWindowOneButton(
      text,
      [] {
        PlayerController* pc = PlayerController::MyPlayer;
        GameUIScript* root = GameUIScript::Instance;
        if (!pc || !root) return;
        pc->GetMoneyFromBank();
        root->SpawnResourceInUI(root->MoneyForSpawn, root->TargetForMoney, Vector3{0, 0, 0}, 8, 0.6f);
      },
      {"С возвращением!", "Забрать", ""});
  window_ = ui->openWindows().empty() ? 0 : ui->openWindows().back().object;
}

Button* WelcomeBackScript::CollectButton() const {
  GameObject* window = window_ ? scene().FindById(window_) : nullptr;
  if (!window || window->IsDestroyed() || !window->activeInHierarchy()) return nullptr;
  auto* modal = window->GetComponentInChildren<UIModalWindowScript>(true);
  return modal ? modal->BtnYes : nullptr;
}
