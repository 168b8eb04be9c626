// The enemy panel's texts follow what they show; the level buttons follow restarts.
#include "ui/UIEnemyScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/EnemyScript.h"
#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "localisation/LocalizedText.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/layout/RelativeSizer.h"

namespace {

std::string Colored(const std::string& code, const std::string& value) {
  return "<color=" + code + ">" + value + "</color>";
}

// The caption is set even on a hidden button. It is passed as a function with its own copy of the
// level, so it does not depend on this call's variables when it runs.
void ShowLevelButton(Button* button, bool shown, int level) {
  if (!button) return;
  button->gameObject().SetActive(shown);
  if (TextLabel* label = button->gameObject().GetComponentInChildren<TextLabel>(true))
    LocalizedText::Show(*label, [level] { return UIEnemyScript::LevelButtonText(level); });
}

}  // namespace

// Copies the references only. The subscription id and the remembered inputs stay at their
// defaults, so the copy never holds an id that belongs to the original and subscribes for itself
// in Start. A new reference field has to be added here by hand.
UIEnemyScript::UIEnemyScript(const UIEnemyScript& other)
    : Behaviour<UIEnemyScript>(other),
      ButtonNext(other.ButtonNext),
      ButtonPrev(other.ButtonPrev),
      EnemyInfo(other.EnemyInfo),
      HPBar(other.HPBar),
      Enemy(other.Enemy),
      HPBarText(other.HPBarText),
      TextWorth(other.TextWorth),
      TextIncome(other.TextIncome),
      PanelIncome(other.PanelIncome),
      TextLevel(other.TextLevel) {}

std::string UIEnemyScript::LevelButtonText(int level) {
  return FormatText(Translator::Translate("Ур. {0}"), std::vector<std::string>{EnemyScript::GetTextFromLvl(level)});
}

std::string UIEnemyScript::HitPointsText(double hitPoints) {
  // Whole digits while they are short; late levels' numbers (8e19 at the last) in the
  // short form every other number takes, so the text stays inside the bar.
  const double whole = std::trunc(hitPoints) + 0.0;
  // 99999.9 is cut to 99999 and printed in full, while 100000 goes to the short form, as do
  // infinity and NaN. The zero added above turns a negative zero, as from -0.4, into a plain one,
  // so the text is "0" and not "-0".
  if (std::isfinite(whole) && std::fabs(whole) < kPlainHitPointsBelow) {
    char hp[32];
    std::snprintf(hp, sizeof hp, "%.0f", whole);
    return hp;
  }
  return HelperStringConverter::GetStringFromFloat(static_cast<float>(hitPoints));
}

std::string UIEnemyScript::ColorCode(const Color& c) {
  // The clamp keeps each channel within two hex digits: 0.5 gives 127.5, rounded to 128 and
  // printed as 80, and 1.7 gives FF.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // Exactly the hash, six digits and the terminator, which holds only because the channels are
  // clamped.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// Regen and armour are listed while their live value is above zero, and change from the plain
// colour to green or magenta while the matching timer runs. The two chances are tested on the base
// stats instead, so their lines stay even when the live value drops to zero.
std::string UIEnemyScript::InfoText(const EnemyScript& enemy, const std::string& plain) {
  const EnemyStats& m = enemy.ModifyStats;
  std::string info;
  if (m.Regen > 0)
    info = Translator::Translate("Реген: ") +
           Colored(enemy.RemainingTimeAced > 0 ? "#22cc22" : plain, HelperStringConverter::GetStringFromFloat(m.Regen));
  if (m.Armor > 0)
    info += "\n" + Translator::Translate("Броня: ") +
            Colored(enemy.RemainingTimeShiner > 0 ? "#cc22cc" : plain, HelperStringConverter::GetStringFromFloat(m.Armor));
  // Whether a line shows is the level's own nature; what it shows is the live value.
  if (enemy.BaseStats.ChanceGum > 0)
    info += "\n" + Translator::Translate("Отскок: ") + HelperStringConverter::GetStringFromFloat(m.ChanceGum) + "%";
  if (enemy.BaseStats.ChanceMiss > 0)
    info += "\n" + Translator::Translate("Промахи: ") + HelperStringConverter::GetStringFromFloat(m.ChanceMiss) + "%";
  return info;
}

void UIEnemyScript::Start() {
  if (!Enemy) return;
  // The handlers capture this local pointer, not the panel, so giving Enemy another value after
  // Start would not redirect the buttons.
  EnemyScript* enemy = Enemy;
  if (ButtonPrev) ButtonPrev->onClick.Subscribe([enemy] { enemy->PrevLvl(); });
  if (ButtonNext) ButtonNext->onClick.Subscribe([enemy] { enemy->NextLvl(); });
  restart_ = Enemy->SubscribeRestart([this] { Refresh(); });
  // The controller's catch-up may have restarted the enemy before we listened.
  Refresh();
}

void UIEnemyScript::OnDestroy() {
  // The restart handler captures this panel, so it must be dropped before the panel goes. An enemy
  // that is already destroyed is left alone, and an id of 0 means that Start never subscribed.
  if (Enemy && restart_ && !Enemy->IsDestroyed()) Enemy->UnsubscribeRestart(restart_);
  restart_ = 0;
}

void UIEnemyScript::Refresh() {
  if (!Enemy) return;
  // The captions name the neighbouring levels: at level 5 the buttons show 4 and 6. A restart
  // calls this again, which keeps them in step with the enemy.
  ShowLevelButton(ButtonPrev, Enemy->IsCanGoOnPrevLvl(), Enemy->Lvl - 1);
  ShowLevelButton(ButtonNext, Enemy->IsCanGoOnNextLvl(), Enemy->Lvl + 1);
}

// The bar's place and value and the income panel are set every frame, while each text is rebuilt
// only when its ShownInputs reports a change. Whatever a text reads must therefore be passed to
// its Changed call, or the label would keep an old value.
void UIEnemyScript::Update() {
  if (!Enemy) return;
  if (HPBar) {
    // Without a sizer the height stays 0 and the bar sits on the enemy's centre; with a fitted
    // height of 2 it sits 1.3 above.
    float height = 0;
    if (const RelativeSizer* sizer = Enemy->gameObject().GetComponent<RelativeSizer>())
      height = sizer->CurrentBounds.size().y;
    HPBar->transform().SetPosition(Enemy->transform().position() + Vector3(0, kHPBarLift * height, 0));
    const float hp = static_cast<float>(Enemy->HitPoints);
    const float max = static_cast<float>(Enemy->MaxHitPoints);
    // A maximum of zero, as before any hit points are set, shows an empty bar instead of dividing
    // by zero.
    HPBar->SetValue(max > 0 ? hp / max : 0);
  }
  if (HPBarText && hitPointsShown_.Changed(Enemy->HitPoints))
    HPBarText->text = HitPointsText(Enemy->HitPoints) + " HP";
  const EnemyStats& m = Enemy->ModifyStats;
  // Everything InfoText reads.
  if (EnemyInfo && infoShown_.Changed(m, Enemy->BaseStats.ChanceGum > 0, Enemy->BaseStats.ChanceMiss > 0,
                                      Enemy->RemainingTimeAced > 0, Enemy->RemainingTimeShiner > 0, EnemyInfo->color))
    EnemyInfo->text = InfoText(*Enemy, ColorCode(EnemyInfo->color));
  if (TextWorth && worthShown_.Changed(m.Wotrh))
    TextWorth->text = "+" + HelperStringConverter::GetStringFromFloat(m.Wotrh);
  if (TextIncome && incomeShown_.Changed(m.Income))
    TextIncome->text = "+" + HelperStringConverter::GetStringFromFloat(m.Income);
  if (PanelIncome) PanelIncome->SetActive(m.Income > 0);
  const PlayerController* pc = PlayerController::MyPlayer;
  // Whether a player exists is passed as an input of its own, because a missing player and a
  // player at level 0 give the same number but different texts: only the second has the record
  // line.
  if (TextLevel && levelShown_.Changed(Enemy->Lvl, pc ? pc->Lvl : 0, pc != nullptr)) {
    std::string text = FormatText(Translator::Translate("Уровень {0}"), std::vector<std::string>{EnemyScript::GetTextFromLvl(Enemy->Lvl)});
    if (pc)
      // The player's level is the highest the enemy may be sent to; a fresh game is at 0.
      text += "\n" + FormatText(Translator::Translate("Рекорд: {0}"),
                                std::vector<std::string>{std::to_string(std::max(pc->Lvl, Enemy->Lvl))});
    TextLevel->text = text;
  }
}

void UIEnemyScript::RemapReferences(const CloneMap& map) {
  ButtonNext = map.Map(ButtonNext);
  ButtonPrev = map.Map(ButtonPrev);
  EnemyInfo = map.Map(EnemyInfo);
  HPBar = map.Map(HPBar);
  HPBarText = map.Map(HPBarText);
  TextWorth = map.Map(TextWorth);
  TextIncome = map.Map(TextIncome);
  PanelIncome = map.Map(PanelIncome);
  TextLevel = map.Map(TextLevel);
}
