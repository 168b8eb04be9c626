// BotPlayer: a simulated player on the real scene. It plays only through the pointer
// input, as a finger would: it taps the cannon at a steady rate, moves the enemy up a
// level while it can and back down when a fight drags on, answers every dialog, takes
// the gift star and the free-crystal videos, claims the ads quest, collects the bank and
// buys what its strategy chooses by opening the panels and pressing their buttons.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Event.h"
#include "scene/BotShopper.h"
#include "scene/GameScene.h"

class Button;
class Engine;
class GameObject;
class RectTransform;
class ScrollView;
class UIEnemyScript;
class UIOneStatScript;
class UIPlayerScript;
class OneStat;

struct BotSettings {
  BotStrategy strategy = BotStrategy::Cheapest;
  double tapsPerSecond = 5;  // on the cannon, per second of play
};

class BotPlayer {
 public:
  // Starts watching the game; the scene must be loaded.
  BotPlayer(Engine& engine, const GameSceneParts& parts, BotSettings settings);
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  // Queues this frame's presses. Call it before every frame the game plays, and not while
  // an advert is on screen (a finger cannot reach the game under it).
  void BeforeFrame();

  std::int32_t upgradesBought() const { return upgrades_; }
  std::int32_t itemsBought() const { return items_; }
  std::int32_t perksBought() const { return perks_; }
  // Errands given up because a button could not be reached (a fault of the bot or the UI).
  std::int32_t errandsFailed() const { return errandsFailed_; }
  // The stat upgrade the strategy wanted when the player last looked round, affordable or
  // not: what a player who cannot buy it is saving for. Null when it wants none.
  const OneStat* wantedStat() const { return wanted_; }

 private:
  enum class Act { Wait, Pressed, Done, Fail };
  using Step = std::function<Act()>;
  struct Drag {
    bool active = false;
    int heldFrames = 0;
    int settleFrames = 0;
    float endX = 0, endY = 0;
    std::uint64_t view = 0;  // the scroll view's object
  };

  UIPlayerScript* Hud();
  UIEnemyScript* EnemyPanel();

  // One press on a button, through the UI input at its centre, once it is on screen, takes
  // presses and is not covered; scrolls its list first when it lies outside the view.
  Act Press(Button* button);
  void Tap(float x, float y);
  bool Drive(Drag& drag);
  void StartDrag(ScrollView& view, const RectTransform& target);

  void RunErrand();
  bool AnswerDialogs();
  bool TidyUp();
  // Looks round for the next errand, the most pressing first, and starts it; false when
  // there is none and the player taps on.
  bool StartErrand();
  bool TakeGiftStar();
  bool WatchFreeCrystals(UIPlayerScript& hud);
  bool ClaimAdsQuest(UIPlayerScript& hud);
  bool CollectBank(UIPlayerScript& hud, const OneStat* stat);
  bool BuyStat(OneStat* stat);
  bool BuyItem(UIPlayerScript& hud);
  bool BuyPerk(UIPlayerScript& hud);
  bool TakeCoolingPill(UIPlayerScript& hud);
  bool ChangeLevel();
  void TapCannon();

  void Errand(std::vector<Step> steps);
  Step PressStep(std::function<Button*()> find);
  Step WaitStep(std::function<bool()> done);
  Step DoStep(std::function<void()> action);
  // A press on one of the HUD's navigation buttons.
  Step NavStep(UIPlayerScript& hud, Button* UIPlayerScript::*button);
  // Into a panel by its navigation button, one press there, and out by the same button.
  void ThereAndBack(UIPlayerScript& hud, Button* UIPlayerScript::*nav, std::function<Button*()> find);
  void BuyStats(OneStat* first);
  Step UpgradeStep(OneStat* stat);
  Step DecideStep(OneStat* stat);
  UIOneStatScript* PanelOf(const OneStat* stat) const;

  Engine& engine_;
  GameSceneParts parts_;
  BotSettings settings_;
  BotShopper shopper_;

  std::int64_t frame_ = 0;
  std::int64_t nextDecision_ = 0;
  double tapCredit_ = 0;
  std::deque<Step> errand_;
  std::vector<Step> next_;  // steps the running step asks for, to come right after it
  int stepFrames_ = 0;
  int dialogFrames_ = 0;  // looks spent on a dialog that cannot be answered
  int tidyFrames_ = 0;    // and on a panel that cannot be closed
  int upgradesThisVisit_ = 0;
  Drag drag_;
  int dragsThisStep_ = 0;

  std::int64_t fightStart_ = 0;
  std::int32_t wall_ = 0;            // the level the bot last retreated from
  std::int64_t wallUntil_ = 0;       // the frame it tries that level again
  std::int64_t purchasesAtWall_ = 0;  // purchases made when it retreated

  UIPlayerScript* hud_ = nullptr;
  UIEnemyScript* enemyPanel_ = nullptr;
  std::int32_t upgrades_ = 0, items_ = 0, perks_ = 0, errandsFailed_ = 0;
  OneStat* wanted_ = nullptr;
  SubscriptionId restart_ = 0;
  std::vector<std::pair<OneStat*, SubscriptionId>> upgradeHooks_;
};
