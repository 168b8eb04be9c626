// BotPlayer: errands as lists of steps, one press a frame. A press is made only where a
// finger could make it: on a button that is on the screen, takes presses and is the
// topmost thing under its centre; a list is dragged until the button is in view.
#include "scene/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIInput.h"
#include "shop/AdsCoinShopPerk.h"
#include "shop/IBuyable.h"
#include "shop/Inventory.h"
#include "shop/InventoryItem.h"
#include "ui/CellViewScript.h"
#include "ui/GameUIScript.h"
#include "ui/ItemShowAdsScript.h"
#include "ui/RatingScript.h"
#include "ui/StarFlushScript.h"
#include "ui/UIAdsQuest.h"
#include "ui/UIBankScript.h"
#include "ui/UIEnemyScript.h"
#include "ui/UIModalWindowScript.h"
#include "ui/UIOneStatScript.h"
#include "ui/UIPlayerScript.h"
#include "ui/UIRewardRequestScript.h"
#include "ui/UIShopAdsItemScript.h"
#include "ui/UIShopItemScript.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kDecisionFrames = 30;      // an idle player looks round twice a second
constexpr int kStepTimeoutFrames = 180;  // a button that does not come within 3 s is given up
// A drag is held still this long before the finger lifts, so the list barely glides on.
constexpr int kHoldFrames = 40;
constexpr int kSettleFrames = 60;
constexpr int kMaxDragsPerPress = 8;
constexpr float kDragStartPixels = 16;  // past the UI's drag threshold
constexpr double kRetreatSeconds = 30;  // a fight this long goes one level down
constexpr double kWallSeconds = 120;    // before the level retreated from is tried again
constexpr float kBankShare = 0.5f;      // of its capacity, when the bank is worth a visit
constexpr float kPillShare = 0.9f;      // of the maximum temperature, when a pill is taken
constexpr int kMaxUpgradesPerVisit = 500;

ScrollView* EnclosingScroll(const RectTransform& rt) {
  for (RectTransform* r = rt.parentRect(); r; r = r->parentRect())
    if (ScrollView* view = r->gameObject().GetComponent<ScrollView>()) return view;
  return nullptr;
}

// Whether a press at the point reaches `target`: the topmost element there is the target
// or lies inside it, with nothing else that takes presses in between.
bool Reaches(Engine& engine, const RectTransform& target, float x, float y) {
  static std::vector<RectTransform*> hits;
  UIRaycast(engine, x, y, hits);
  for (RectTransform* r = hits.empty() ? nullptr : hits.front(); r; r = r->parentRect()) {
    if (r == &target) return true;
    const UIElementParts& p = r->parts();
    if ((p.button && p.button->isActiveAndEnabled()) || (p.pointer && p.pointer->isActiveAndEnabled())) return false;
  }
  return false;
}

template <class T>
T* Find(Engine& engine) {
  return engine.scene().FindObjectOfType<T>();
}

}  // namespace

BotPlayer::BotPlayer(Engine& engine, const GameSceneParts& parts, BotSettings settings)
    : engine_(engine), parts_(parts), settings_(settings), shopper_(settings.strategy) {
  if (parts_.enemy) restart_ = parts_.enemy->SubscribeRestart([this] { fightStart_ = frame_; });
}

BotPlayer::~BotPlayer() {
  if (parts_.enemy && restart_ && !parts_.enemy->IsDestroyed()) parts_.enemy->UnsubscribeRestart(restart_);
  for (auto& [stat, id] : upgradeHooks_) stat->UnsubscribeUpgrade(id);
}

// The HUD and the enemy panel live as long as the scene.
UIPlayerScript* BotPlayer::Hud() {
  if (!hud_) hud_ = Find<UIPlayerScript>(engine_);
  return hud_;
}

UIEnemyScript* BotPlayer::EnemyPanel() {
  if (!enemyPanel_) enemyPanel_ = Find<UIEnemyScript>(engine_);
  return enemyPanel_;
}

// ---- Presses ---------------------------------------------------------------------------

void BotPlayer::Tap(float x, float y) {
  engine_.QueuePointer({PointerPhase::Press, x, y});
  engine_.QueuePointer({PointerPhase::Release, x, y});
}

BotPlayer::Act BotPlayer::Press(Button* button) {
  if (!button || button->IsDestroyed() || !button->isActiveAndEnabled() || !button->IsInteractable())
    return Act::Wait;
  const RectTransform* rt = RectTransform::Of(button->gameObject());
  if (!rt || !rt->placed()) return Act::Wait;
  const Rect& r = rt->screenRect();
  const float x = r.centerX(), y = r.centerY();
  if (ScrollView* view = EnclosingScroll(*rt)) {
    const Rect& v = RectTransform::Of(view->gameObject())->screenRect();
    // The whole button in view, so a press at its centre is one a finger would make.
    const float slack = 2;
    if (r.y < v.y - slack || r.y + r.height > v.y + v.height + slack) {
      if (++dragsThisStep_ > kMaxDragsPerPress) return Act::Fail;
      StartDrag(*view, *rt);
      return Act::Wait;
    }
  }
  if (x < 0 || y < 0 || x > static_cast<float>(engine_.screen.width) || y > static_cast<float>(engine_.screen.height))
    return Act::Wait;  // a panel still sliding in
  if (!Reaches(engine_, *rt, x, y)) return Act::Wait;
  Tap(x, y);
  return Act::Pressed;
}

// The finger goes down where the list and its target meet in the middle, moves the target
// to the middle of the view and stays there until the list has come to rest.
void BotPlayer::StartDrag(ScrollView& view, const RectTransform& target) {
  const Rect& v = RectTransform::Of(view.gameObject())->screenRect();
  const float limit = 0.8f * v.height;
  const float dy = std::clamp(v.centerY() - target.screenRect().centerY(), -limit, limit);
  const float x = v.centerX(), y0 = v.centerY() - dy / 2, y1 = v.centerY() + dy / 2;
  engine_.QueuePointer({PointerPhase::Press, x, y0});
  engine_.QueuePointer({PointerPhase::Move, x, y0 + (dy > 0 ? kDragStartPixels : -kDragStartPixels)});
  engine_.QueuePointer({PointerPhase::Move, x, y1});
  drag_ = Drag{true, 0, 0, x, y1, view.gameObject().id()};
}

bool BotPlayer::Drive(Drag& drag) {
  if (drag.heldFrames < kHoldFrames) {
    ++drag.heldFrames;
    return true;
  }
  if (drag.heldFrames == kHoldFrames) {
    ++drag.heldFrames;
    engine_.QueuePointer({PointerPhase::Release, drag.endX, drag.endY});
    return true;
  }
  const GameObject* o = engine_.scene().FindById(drag.view);
  const ScrollView* view = o ? o->GetComponent<ScrollView>() : nullptr;
  if (view && drag.settleFrames < kSettleFrames && std::fabs(view->velocity.y) > 1.0f) {
    ++drag.settleFrames;
    return true;
  }
  drag.active = false;
  return false;
}

// ---- The frame ---------------------------------------------------------------------------

void BotPlayer::BeforeFrame() {
  ++frame_;
  // The stats exist from the controller's start step, the first frame.
  if (upgradeHooks_.empty() && parts_.controller)
    for (OneStat* s : parts_.controller->AllStats)
      upgradeHooks_.emplace_back(s, s->SubscribeUpgrade([this] { ++upgrades_; }));
  if (drag_.active && Drive(drag_)) return;
  if (!errand_.empty()) return RunErrand();
  tapCredit_ += settings_.tapsPerSecond * kFrameSeconds * engine_.time.timeScale;
  // Between looks round the player only taps; looking round costs searches of the scene.
  if (frame_ >= nextDecision_) {
    nextDecision_ = frame_ + kDecisionFrames;
    if (AnswerDialogs() || TidyUp()) return;
    if (StartErrand()) return RunErrand();
    if (ChangeLevel()) return;
  }
  TapCannon();
}

// The player watches the temperature bar: a tap at the maximum would overheat the cannon
// for six seconds, so that tap is let go instead.
void BotPlayer::TapCannon() {
  float x = 0, y = 0;
  if (!CannonScreenPoint(engine_, parts_, x, y)) return;
  const CannonScript* cannon = parts_.cannon;
  const PlayerController* pc = parts_.controller;
  const bool hot = cannon && pc && !pc->AllStats.empty() &&
                   (cannon->OverheatingTime > 0 || cannon->CurrentTemperature >= pc->GetMaxTemperature());
  while (tapCredit_ >= 1) {
    tapCredit_ -= 1;
    if (!hot) Tap(x, y);
  }
}

void BotPlayer::RunErrand() {
  // A purchase's question and a reward's notice are answered on the way.
  if (AnswerDialogs()) return;
  while (!errand_.empty()) {
    const Act act = errand_.front()();
    if (act == Act::Wait) {
      if (++stepFrames_ > kStepTimeoutFrames) {
        ++errandsFailed_;
        errand_.clear();
      }
      return;
    }
    errand_.pop_front();
    stepFrames_ = 0;
    dragsThisStep_ = 0;
    if (act == Act::Fail) {
      ++errandsFailed_;
      errand_.clear();
      return;
    }
    // Steps a step asked for come right after it.
    errand_.insert(errand_.begin(), next_.begin(), next_.end());
    next_.clear();
    if (act == Act::Pressed) return;  // one press a frame
  }
}

void BotPlayer::Errand(std::vector<Step> steps) {
  errand_.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
  stepFrames_ = 0;
  dragsThisStep_ = 0;
  tapCredit_ = 0;  // no taps while the menus are open
}

BotPlayer::Step BotPlayer::PressStep(std::function<Button*()> find) {
  return [this, find = std::move(find)] { return Press(find()); };
}

BotPlayer::Step BotPlayer::WaitStep(std::function<bool()> done) {
  return [done = std::move(done)] { return done() ? Act::Done : Act::Wait; };
}

BotPlayer::Step BotPlayer::DoStep(std::function<void()> action) {
  return [action = std::move(action)] {
    action();
    return Act::Done;
  };
}

// ---- Dialogs and stray panels --------------------------------------------------------------

bool BotPlayer::AnswerDialogs() {
  // The question windows (the newest on top of the others) and the rating dialog; whichever
  // lies on top is answered first.
  Button* answers[2] = {};
  if (parts_.ui) {
    const auto& windows = parts_.ui->openWindows();
    if (!windows.empty())
      if (GameObject* o = engine_.scene().FindById(windows.back().object))
        if (auto* modal = o->GetComponentInChildren<UIModalWindowScript>(true)) answers[0] = modal->BtnYes;
  }
  if (RatingScript* rating = Find<RatingScript>(engine_)) answers[1] = rating->ButtonCancel;
  if (!answers[0] && !answers[1]) {
    dialogFrames_ = 0;
    return false;
  }
  for (Button* answer : answers)
    if (answer && Press(answer) == Act::Pressed) return true;
  if (++dialogFrames_ > kStepTimeoutFrames) {
    // Cannot be answered: play on underneath rather than stand still.
    ++errandsFailed_;
    dialogFrames_ = 0;
    return false;
  }
  return true;
}

bool BotPlayer::TidyUp() {
  Button* close = nullptr;
  if (auto* one = Find<UIOneStatScript>(engine_)) {
    close = one->ButtonCancel;
  } else if (auto* gift = Find<UIRewardRequestScript>(engine_)) {
    close = gift->ButtonCancel;
  } else if (parts_.ui && parts_.ui->IsShowAnyWidget) {
    // Any navigation button closes the open panel.
    if (UIPlayerScript* hud = Hud()) close = hud->ButtonUpgrade;
  }
  if (!close) {
    tidyFrames_ = 0;
    return false;
  }
  if (Press(close) == Act::Wait && ++tidyFrames_ > kStepTimeoutFrames) {
    ++errandsFailed_;
    tidyFrames_ = 0;
    return false;
  }
  return true;
}

// ---- Errands ------------------------------------------------------------------------------

bool BotPlayer::StartErrand() {
  PlayerController& pc = *parts_.controller;
  UIPlayerScript* hud = Hud();
  if (!hud || pc.AllStats.empty()) return false;
  if (TakeGiftStar() || WatchFreeCrystals(*hud) || ClaimAdsQuest(*hud)) return true;
  OneStat* stat = shopper_.NextStat(pc);
  wanted_ = stat;
  return CollectBank(*hud, stat) || BuyStat(stat) || BuyItem(*hud) || BuyPerk(*hud) || TakeCoolingPill(*hud);
}

BotPlayer::Step BotPlayer::NavStep(UIPlayerScript& hud, Button* UIPlayerScript::*button) {
  UIPlayerScript* h = &hud;
  return PressStep([h, button] { return h->*button; });
}

void BotPlayer::ThereAndBack(UIPlayerScript& hud, Button* UIPlayerScript::*nav, std::function<Button*()> find) {
  Errand({NavStep(hud, nav), PressStep(std::move(find)), NavStep(hud, nav)});
}

bool BotPlayer::TakeGiftStar() {
  Engine& engine = engine_;
  if (!Find<StarFlushScript>(engine)) return false;
  Errand({PressStep([&engine] {
            auto* star = Find<StarFlushScript>(engine);
            return star ? star->ButtonStarAds : nullptr;
          }),
          PressStep([&engine] {
            auto* gift = Find<UIRewardRequestScript>(engine);
            return gift ? gift->ButtonWatch : nullptr;
          })});
  return true;
}

bool BotPlayer::WatchFreeCrystals(UIPlayerScript& hud) {
  PlayerController& pc = *parts_.controller;
  Engine& engine = engine_;
  if (!(pc.CountEmeraldAds > 0 && (pc.bNoAds != 0 || engine.ads().IsRewardedVideoAvailable()))) return false;
  ThereAndBack(hud, &UIPlayerScript::ButtonSpecial, [&engine] {
    auto* offer = Find<ItemShowAdsScript>(engine);
    return offer ? offer->Btn : nullptr;
  });
  return true;
}

bool BotPlayer::ClaimAdsQuest(UIPlayerScript& hud) {
  PlayerController& pc = *parts_.controller;
  Engine& engine = engine_;
  if (!(pc.CountAdsQuest >= pc.AdsQuestCapacity && pc.AdsQuestFinished == 0)) return false;
  ThereAndBack(hud, &UIPlayerScript::ButtonShopAds, [&engine] {
    auto* quest = Find<UIAdsQuest>(engine);
    return quest ? quest->BtnFinishQuest : nullptr;
  });
  return true;
}

// When the bank is nearly full, or it pays for the stat the money alone does not.
bool BotPlayer::CollectBank(UIPlayerScript& hud, const OneStat* stat) {
  PlayerController& pc = *parts_.controller;
  Engine& engine = engine_;
  const float price = stat ? stat->GetCost(stat->Lvl) : 0;
  const bool bankFull = pc.BankCapacity > 0 && pc.BankMoney >= kBankShare * pc.BankCapacity;
  const bool bankPays = stat && pc.BankMoney > 0 && pc.Money < price && pc.Money + pc.BankMoney >= price;
  if (!bankFull && !bankPays) return false;
  ThereAndBack(hud, &UIPlayerScript::ButtonBank, [&engine] {
    auto* bank = Find<UIBankScript>(engine);
    return bank ? bank->ButtonGetCash : nullptr;
  });
  return true;
}

bool BotPlayer::BuyStat(OneStat* stat) {
  if (!stat || !stat->IsCanUpgrade()) return false;
  BuyStats(stat);
  return true;
}

// A purchase counts once the store has taken its price: the question answered, no window
// left open.
bool BotPlayer::BuyItem(UIPlayerScript& hud) {
  PlayerController& pc = *parts_.controller;
  Engine& engine = engine_;
  IBuyable* item = shopper_.NextItem(pc);
  if (!item) return false;
  auto crystals = std::make_shared<std::int32_t>(pc.Emerald);
  Errand({NavStep(hud, &UIPlayerScript::ButtonShop), PressStep([&engine, item] {
            for (UIShopItemScript* cell : engine.scene().FindObjectsOfType<UIShopItemScript>())
              if (cell->Item == item) return cell->Btn;
            return static_cast<Button*>(nullptr);
          }),
          WaitStep([this] { return !parts_.ui || parts_.ui->openWindows().empty(); }),
          DoStep([this, &pc, crystals] {
            if (pc.Emerald < *crystals) ++items_;
          }),
          NavStep(hud, &UIPlayerScript::ButtonShop)});
  return true;
}

bool BotPlayer::BuyPerk(UIPlayerScript& hud) {
  PlayerController& pc = *parts_.controller;
  Engine& engine = engine_;
  AdsCoinShopPerk* perk = shopper_.NextPerk(pc);
  if (!perk) return false;
  auto coins = std::make_shared<std::int32_t>(pc.AdsCoin);
  Errand({NavStep(hud, &UIPlayerScript::ButtonShopAds), PressStep([&engine, perk] {
            for (UIShopAdsItemScript* cell : engine.scene().FindObjectsOfType<UIShopAdsItemScript>())
              if (cell->Item == perk) return cell->Btn;
            return static_cast<Button*>(nullptr);
          }),
          WaitStep([this] { return !parts_.ui || parts_.ui->openWindows().empty(); }),
          DoStep([this, &pc, coins] {
            if (pc.AdsCoin < *coins) ++perks_;
          }),
          NavStep(hud, &UIPlayerScript::ButtonShopAds)});
  return true;
}

// A cooling pill once the cannon runs hot, before it overheats.
bool BotPlayer::TakeCoolingPill(UIPlayerScript& hud) {
  PlayerController& pc = *parts_.controller;
  const CannonScript* cannon = parts_.cannon;
  const InventoryItem* pill = pc.Inv ? pc.Inv->FastCold.get() : nullptr;
  if (!(cannon && pill && pill->Count > 0 && !(cannon->OverheatingTime > 0) &&
        cannon->CurrentTemperature >= kPillShare * pc.GetMaxTemperature()))
    return false;
  Errand({NavStep(hud, &UIPlayerScript::ButtonFastCold)});
  return true;
}

// Into the upgrade table, then one level after another while the strategy wants them and
// they are affordable, each through the stat's own panel, and out again.
void BotPlayer::BuyStats(OneStat* first) {
  UIPlayerScript* hud = Hud();
  Errand({PressStep([hud] { return hud->ButtonUpgrade; }), UpgradeStep(first)});
  upgradesThisVisit_ = 0;
}

BotPlayer::Step BotPlayer::UpgradeStep(OneStat* stat) {
  return [this, stat] {
    Engine& engine = engine_;
    next_.push_back(PressStep([&engine, stat]() -> Button* {
      for (CellViewScript* c : engine.scene().FindObjectsOfType<CellViewScript>())
        if (c->CurrentStat == stat && c->started()) return c->gameObject().GetComponent<Button>();
      return nullptr;
    }));
    next_.push_back(PressStep([this, stat] {
      UIOneStatScript* p = PanelOf(stat);
      return p ? p->ButtonUpgrade : nullptr;
    }));
    next_.push_back(DecideStep(stat));
    return Act::Done;
  };
}

// After a level of `stat`: another level from the same panel, or the panel closed and the
// next stat's cell pressed, or the table closed.
BotPlayer::Step BotPlayer::DecideStep(OneStat* stat) {
  return [this, stat] {
    PlayerController& pc = *parts_.controller;
    OneStat* next = ++upgradesThisVisit_ < kMaxUpgradesPerVisit ? shopper_.NextStat(pc) : nullptr;
    UIOneStatScript* panel = PanelOf(stat);
    // The panel's button keeps the state of its last redraw, so it is asked as well.
    if (next == stat && stat->IsCanUpgrade() && panel && panel->ButtonUpgrade->IsInteractable()) {
      next_.push_back(PressStep([this, stat] {
        UIOneStatScript* p = PanelOf(stat);
        return p ? p->ButtonUpgrade : nullptr;
      }));
      next_.push_back(DecideStep(stat));
      return Act::Done;
    }
    next_.push_back(PressStep([this, stat] {
      UIOneStatScript* p = PanelOf(stat);
      return p ? p->ButtonCancel : nullptr;
    }));
    if (next && next->IsCanUpgrade()) {
      next_.push_back(UpgradeStep(next));
    } else {
      UIPlayerScript* hud = Hud();
      next_.push_back(PressStep([hud] { return hud->ButtonUpgrade; }));
    }
    return Act::Done;
  };
}

UIOneStatScript* BotPlayer::PanelOf(const OneStat* stat) const {
  for (UIOneStatScript* p : engine_.scene().FindObjectsOfType<UIOneStatScript>())
    if (p->Stat == stat) return p;
  return nullptr;
}

// ---- The enemy's level ----------------------------------------------------------------------

bool BotPlayer::ChangeLevel() {
  EnemyScript* enemy = parts_.enemy;
  UIEnemyScript* panel = EnemyPanel();
  if (!enemy || !panel) return false;
  const std::int64_t purchases = upgrades_ + items_ + perks_;
  const double fight = static_cast<double>(frame_ - fightStart_) / kFramesPerSecond;
  if (enemy->Lvl > 1 && fight > kRetreatSeconds) {
    const std::int32_t from = enemy->Lvl;
    if (Press(panel->ButtonPrev) != Act::Pressed) return false;
    wall_ = from;
    wallUntil_ = frame_ + static_cast<std::int64_t>(kWallSeconds * kFramesPerSecond);
    purchasesAtWall_ = purchases;
    return true;
  }
  if (!enemy->IsCanGoOnNextLvl()) return false;
  // The level it gave up on waits until the player is stronger or some time has passed.
  const bool blocked = enemy->Lvl + 1 >= wall_ && frame_ < wallUntil_ && purchases == purchasesAtWall_;
  if (blocked) return false;
  return Press(panel->ButtonNext) == Act::Pressed;
}
