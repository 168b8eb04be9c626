// UIEnemyScript: the enemy panel: the hit-point bar that follows the enemy, its stats
// with the live effects coloured, reward and income, the level buttons, and the enemy's
// level beside the highest the player has reached.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"
#include "ui/ShownInputs.h"

class Button;
class EnemyScript;
class GameObject;
class Slider;
class TextLabel;

class UIEnemyScript : public Behaviour<UIEnemyScript> {
 public:
  UIEnemyScript() = default;
  UIEnemyScript(const UIEnemyScript& other);

  // The hit-point bar's centre above the enemy's, as a share of the enemy's fitted height.
  static constexpr float kHPBarLift = 0.65f;

  Button* ButtonNext = nullptr;
  Button* ButtonPrev = nullptr;
  TextLabel* EnemyInfo = nullptr;
  Slider* HPBar = nullptr;
  EnemyScript* Enemy = nullptr;
  TextLabel* HPBarText = nullptr;
  TextLabel* TextWorth = nullptr;
  TextLabel* TextIncome = nullptr;
  GameObject* PanelIncome = nullptr;
  // "Level 5" over "Best: 7": the enemy's level and the player's.
  TextLabel* TextLevel = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Refresh();
  void RemapReferences(const CloneMap& map) override;

  // The info text for an enemy, with `plain` the label's own colour code.
  static std::string InfoText(const EnemyScript& enemy, const std::string& plain);
  // "#RRGGBB" of a colour, upper case.
  static std::string ColorCode(const Color& c);
  // Hit points as the bar shows them: truncated digits below kPlainHitPointsBelow, the
  // short number form from there on.
  static constexpr double kPlainHitPointsBelow = 100000;
  static std::string HitPointsText(double hitPoints);
  // A level button's caption: "Lvl 4".
  static std::string LevelButtonText(int level);

 private:
  SubscriptionId restart_ = 0;
  // Each text is made again only when what it shows changed.
  ShownInputs hitPointsShown_, infoShown_, worthShown_, incomeShown_, levelShown_;
};
