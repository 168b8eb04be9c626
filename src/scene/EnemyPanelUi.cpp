// The enemy panel, its level buttons and the enemy's hit-point bar.
#include "scene/EnemyPanelUi.h"

#include "combat/EnemyScript.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/SceneUi.h"
#include "scene/UiBuilder.h"
#include "ui/UIEnemyScript.h"
#include "ui/layout/RelativeSizer.h"

namespace {

// The enemy panel's level buttons: an arrow at the outer side and the level ("Lvl 4").
Button& LevelButton(UiBuilder& b, RectTransform& rt, bool next) {
  b.Picture(rt, "Images/UI/Button", kButtonColor);
  Button& button = rt.gameObject().AddComponent<Button>();
  RectTransform& arrow = b.Pinned("Arrow", &rt.transform(), {next ? 1.0f : 0.0f, 0.5f}, {next ? -8.0f : 8.0f, 0}, {52, 52});
  b.Picture(arrow, next ? "Images/UI/ArrowRight" : "Images/UI/ArrowLeft", Color::White(), false);
  RectTransform& text = b.Element("Text", &rt.transform());
  text.StretchToParent(next ? 10 : 60, 8, next ? 60 : 10, 8);
  b.Text(text, "", 40).wrap = false;
  return button;
}

}  // namespace

UIEnemyScript& BuildEnemyPanel(UiBuilder& b, SceneUi& ui, Transform* hudT) {
  Transform* mainT = &ui.mainLayer->transform();

  // The enemy panel: level buttons, reward and income, the stats, the hit-point bar.
  auto& enemyPanel = b.Top("EnemyPanel", hudT, 0, 270, 1080, 360).gameObject().AddComponent<UIEnemyScript>();
  Transform* enemyT = &enemyPanel.transform();
  enemyPanel.Enemy = &ui.enemy;
  enemyPanel.ButtonPrev = &LevelButton(b, b.Top("ButtonPrev", enemyT, 20, 0, 200, 110), false);
  enemyPanel.ButtonNext = &LevelButton(b, b.Top("ButtonNext", enemyT, 860, 0, 200, 110), true);
  RectTransform& worth = b.Top("PanelWorth", enemyT, 240, 5, 290, 100);
  b.Picture(b.Top("WorthIcon", &worth.transform(), 0, 10, 80, 80), "Images/UI/Money", Color::White(), false);
  enemyPanel.TextWorth = &UiBuilder::Rimmed(b.Text(b.Top("TextWorth", &worth.transform(), 90, 10, 200, 80), "", 42,
                                                   TextLabel::Alignment::Left));
  enemyPanel.TextWorth->wrap = false;
  // What the number is: the money a kill of this enemy pays.
  TextLabel& worthCaption = UiBuilder::Rimmed(b.Text(b.Top("TextWorthCaption", &worth.transform(), 90, 82, 200, 42),
                                                     "за победу", 26, TextLabel::Alignment::Left, true));
  worthCaption.wrap = false;
  RectTransform& income = b.Top("PanelIncome", enemyT, 550, 5, 290, 100);
  enemyPanel.PanelIncome = &income.gameObject();
  b.Picture(b.Top("IncomeIcon", &income.transform(), 0, 10, 80, 80), "Images/UI/Income", Color::White(), false);
  enemyPanel.TextIncome = &UiBuilder::Rimmed(b.Text(b.Top("TextIncome", &income.transform(), 90, 10, 200, 80), "",
                                                    42, TextLabel::Alignment::Left));
  enemyPanel.TextIncome->wrap = false;
  RectTransform& info = b.Top("EnemyInfo", enemyT, 20, 130, 520, 220);
  enemyPanel.EnemyInfo = &UiBuilder::Rimmed(b.Text(info, "", 38, TextLabel::Alignment::Left));
  enemyPanel.EnemyInfo->color = kInfoColor;
  enemyPanel.EnemyInfo->verticalAlignment = TextLabel::VerticalAlignment::Top;
  // The enemy's level over the player's best, on the right across from the stats.
  RectTransform& level = b.Top("TextLevel", enemyT, 670, 125, 360, 110);
  enemyPanel.TextLevel = &UiBuilder::Rimmed(b.Text(level, "", 38, TextLabel::Alignment::Right));
  enemyPanel.TextLevel->bold = true;
  enemyPanel.TextLevel->verticalAlignment = TextLabel::VerticalAlignment::Top;
  // On a squat screen or under a deep notch the enemy comes down, its bar clear of it.
  if (RelativeSizer* sizer = ui.enemy.gameObject().GetComponent<RelativeSizer>()) {
    sizer->KeepBelow = &level.gameObject();
    sizer->Headroom = UIEnemyScript::kHPBarLift - 0.5f;
    sizer->HeadroomUnits = 22 + 12;  // half the bar, and a gap
  }
  // The hit-point bar follows the enemy in the world, outside the safe area's layout.
  RectTransform& hpBar = b.Centered("HPBar", mainT, 0, 0, 360, 44);
  enemyPanel.HPBar = &b.Gauge(hpBar, {0.85f, 0.15f, 0.15f, 1}, nullptr);
  enemyPanel.HPBar->SetValue(1);
  enemyPanel.HPBarText = &UiBuilder::Rimmed(b.Text(b.Stretched("HPBarText", &hpBar.transform()), "", 32));
  enemyPanel.HPBarText->bold = true;
  enemyPanel.HPBarText->wrap = false;
  return enemyPanel;
}
