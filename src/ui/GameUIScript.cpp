// The window manager: the widget rule, panel showing and hiding, modal windows, tutorial
// hands, the background and music cross-fade, and the short-lived feedback objects.
#include "ui/GameUIScript.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsSystem.h"
#include "core/CalculatedStats.h"
#include "core/PlayerController.h"
#include "core/PrefsExtension.h"
#include "localisation/LocalizedText.h"
#include "localisation/Translator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/UIHitDamageScript.h"
#include "ui/UIMagnetResource.h"
#include "ui/UIModalWindowScript.h"
#include "ui/UIRewardRequestScript.h"
#include "ui/UISparkle.h"
#include "ui/UIUpgradeTableScript.h"

// Turns button presses and game events into what the player sees and hears: panels, question
// windows, hint hands, flying icons, texts and sparkles. The Press methods go through one shared
// flag, IsShowAnyWidget, and then call a Show method, which either clones a template onto the
// front canvas or reveals a standing panel; DestroyAllWidgets() undoes both kinds and clears the
// flag. Update() polls that flag for the dimming and advances the fade that ChangeEnemyLvl()
// restarts. Objects that may vanish in the meantime, such as windows and flying texts, are
// remembered by id and looked up again before use.
GameUIScript* GameUIScript::Instance = nullptr;

namespace {

// How long a hand opened through ShowHand() stays; the upgrade hand does not use it.
constexpr float kHandSeconds = 8;
constexpr int kSparkles = 10;
constexpr std::size_t kMaxFlyOffs = 8;
// Measured from the previous text, not from the first of the burst, so a steady quick stream keeps
// cycling through the lines.
constexpr double kBurstSeconds = 0.2;
constexpr int kBurstLines = 3;
constexpr float kBurstLineHeight = 0.45f;  // world units
// Used twice: as the wait before the first icon and as the gap between icons.
constexpr float kSpawnInterval = 0.02f;

// Skips null and destroyed objects, so callers can pass optional references without checking them.
void SetShown(GameObject* o, bool shown) {
  if (o && !o->IsDestroyed()) o->SetActive(shown);
}

void LogLine(Engine& engine, const char* line) { engine.log.Trace(line); }

// Start() reads this key and SetMusicOn() writes it; renaming it would lose the player's stored
// choice.
constexpr const char* kMusicOnKey = "bMusicOn";

// A window's own caption stays unless the caller asks for another.
void SetCaption(Button* button, const std::string& caption) {
  if (!button || caption.empty()) return;
  if (TextLabel* label = button->gameObject().GetComponentInChildren<TextLabel>(true))
    LocalizedText::Show(*label, caption);
}

}  // namespace

// The first object constructed becomes the Instance; later ones, clones included, leave it in
// place.
GameUIScript::GameUIScript() {
  if (!Instance) Instance = this;
}

// Copies the scene references and fade settings only. Open widgets, window records and flying
// texts belong to the original and are not taken over. A new reference field has to be added to
// this list by hand, or clones will get its default value.
GameUIScript::GameUIScript(const GameUIScript& other)
    : Behaviour<GameUIScript>(other),
      UIOneStat(other.UIOneStat),
      UITableUpgrade(other.UITableUpgrade),
      UIShop(other.UIShop),
      UIShopEmerald(other.UIShopEmerald),
      UIShopAds(other.UIShopAds),
      UIBoosterStatistics(other.UIBoosterStatistics),
      UIBank(other.UIBank),
      UISettings(other.UISettings),
      UIRating(other.UIRating),
      CanvasRef(other.CanvasRef),
      CanvasFrontRef(other.CanvasFrontRef),
      UIRewardRequest(other.UIRewardRequest),
      UIButtonBank(other.UIButtonBank),
      PanelDim(other.PanelDim),
      ModalWindow(other.ModalWindow),
      ModalWindowOneButton(other.ModalWindowOneButton),
      PanelMainUIRef(other.PanelMainUIRef),
      BackgroundOld(other.BackgroundOld),
      BackgroundNew(other.BackgroundNew),
      Music1(other.Music1),
      Music2(other.Music2),
      AlphaBackground(other.AlphaBackground),
      SpeedBackGround(other.SpeedBackGround),
      TutorialHandUpgrade(other.TutorialHandUpgrade),
      TutorialHandNextLevel(other.TutorialHandNextLevel),
      TutorialHandShop(other.TutorialHandShop),
      TutorialHandAdsShop(other.TutorialHandAdsShop),
      MoneyForSpawn(other.MoneyForSpawn),
      TargetForMoney(other.TargetForMoney),
      CrystallForSpawn(other.CrystallForSpawn),
      TargetForCrystall(other.TargetForCrystall),
      AdsCoinForSpawn(other.AdsCoinForSpawn),
      TargetForAdsCoin(other.TargetForAdsCoin),
      FlyOffText(other.FlyOffText),
      SparkleForSpawn(other.SparkleForSpawn),
      PurchaseSound(other.PurchaseSound) {
  if (!Instance) Instance = this;
}

// Only the registered object clears the pointer, so destroying a clone does not unregister the
// original.
GameUIScript::~GameUIScript() {
  if (Instance == this) Instance = nullptr;
}

// Callers announce ahead of their early returns, so a listener hears of a request even when a
// missing template means nothing appears. With no listener the record is not built.
void GameUIScript::Announce(const char* operation, const std::string& text, int number, Vector3 position) {
  if (!OnRequest.Empty()) OnRequest.Invoke({operation, text, number, position});
}

// Lists start empty for this run, and a store without the music key counts as music on.
void GameUIScript::Start() {
  AllWidgets.clear();
  CellViewList.clear();
  bMusicOn_ = PrefsExtension::GetBool(engine().prefs(), kMusicOnKey, true);
}

void GameUIScript::SetMusicOn(bool on) {
  // Update() reads this field each frame, so the volume follows without further calls. If saving
  // fails the choice still holds for this run, and the failure is only logged.
  bMusicOn_ = on;
  // A switch the player flips is kept at once, not at the next autosave.
  PrefsExtension::SetBool(engine().prefs(), kMusicOnKey, on);
  if (!engine().prefs().Save()) engine().log.Exception("GameUIScript: the music switch could not be stored");
}

void GameUIScript::Update() {
  const float dt = engine().time.deltaTime;
  // The fade runs from 0 to 1 and stops there; at a SpeedBackGround of 0.5 it takes two seconds.
  AlphaBackground = std::min(AlphaBackground + dt * SpeedBackGround, 1.0f);
  if (BackgroundNew) BackgroundNew->color = {1, 1, 1, AlphaBackground};
  PlayerController* pc = PlayerController::MyPlayer;
  // The sound switch mutes every source, whatever set it (the settings panel, the save
  // loaded at the start, a save brought in); each keeps its own volume for when it is on.
  const bool sound = pc ? pc->bSoundOn : true;
  // Searching the scene for sources is done only when the switch has changed, not every frame.
  if (soundApplied_ != (sound ? 1 : 0)) {
    soundApplied_ = sound ? 1 : 0;
    for (AudioSource* source : scene().FindObjectsOfType<AudioSource>(true)) source->mute = !sound;
  }
  // The music switch silences just the two tapes by volume, while the sound switch also mutes all
  // sources found above.
  const bool soundOn = sound && bMusicOn_;
  AudioSource* current = CurrentTape == 1 ? Music1 : Music2;
  AudioSource* other = CurrentTape == 1 ? Music2 : Music1;
  // The two volumes add up to 1 while music is on: at a fade of 0.25 the new tape plays at 0.25
  // and the old one at 0.75.
  if (current) current->volume = soundOn ? AlphaBackground : 0;
  if (other) other->volume = soundOn ? 1 - AlphaBackground : 0;
  // The bank button shows only while there is income to collect; without a controller it stays as
  // it was.
  if (UIButtonBank && pc) SetShown(UIButtonBank, pc->IncomeMoney > 0);
  if (PanelDim) SetShown(PanelDim, IsShowAnyWidget);
}

// ---- The widget rule ------------------------------------------------------------------

void GameUIScript::PressShop() {
  // The shared rule of the panel buttons: if anything is open, the press only closes it, and a
  // second press is needed to open this panel.
  Announce("PressShop");
  if (IsShowAnyWidget) return DestroyAllWidgets();
  IsShowAnyWidget = true;
  ShowShop();
}

void GameUIScript::PressShopEmerald() {
  Announce("PressShopEmerald");
  if (IsShowAnyWidget) return DestroyAllWidgets();
  IsShowAnyWidget = true;
  ShowShopEmerald();
}

void GameUIScript::PressShopAds() {
  Announce("PressShopAds");
  if (IsShowAnyWidget) return DestroyAllWidgets();
  IsShowAnyWidget = true;
  ShowShopAds();
}

void GameUIScript::PressBoosterStatistics() {
  Announce("PressBoosterStatistics");
  if (IsShowAnyWidget) return DestroyAllWidgets();
  IsShowAnyWidget = true;
  ShowBoosterStatistics();
}

void GameUIScript::PressUpgradeTable() {
  Announce("PressUpgradeTable");
  // No early return here, unlike the other buttons: the hand pointing at the upgrades has to go
  // whether the press opened or closed the table.
  if (IsShowAnyWidget) {
    DestroyAllWidgets();
  } else {
    IsShowAnyWidget = true;
    ShowUpgradeTable();
  }
  EndTutorialUpgrade();
}

void GameUIScript::PressBank() {
  Announce("PressBank");
  if (IsShowAnyWidget) return DestroyAllWidgets();
  IsShowAnyWidget = true;
  ShowBank();
}

void GameUIScript::PressSettings() {
  Announce("PressSettings");
  if (IsShowAnyWidget) return DestroyAllWidgets();
  IsShowAnyWidget = true;
  ShowSettings();
}

void GameUIScript::PressRewardRequest() {
  Announce("PressRewardRequest");
  // This request replaces whatever is open instead of merely closing it. The flag is set
  // afterwards because DestroyAllWidgets() clears it.
  if (IsShowAnyWidget) DestroyAllWidgets();
  IsShowAnyWidget = true;
  ShowRewardRequest();
}

// Clones listed in AllWidgets are destroyed, while the standing panels are only hidden so they can
// be shown again. Modal windows and the rating panel are not in the list and stay open.
void GameUIScript::DestroyAllWidgets() {
  LogLine(engine(), "DestroyAllWidgets()");
  Announce("DestroyAllWidgets");
  for (GameObject* w : AllWidgets)
    if (w && engine().scene().FindById(w->id()) == w && !w->IsDestroyed()) scene().Destroy(*w);
  AllWidgets.clear();
  IsShowAnyWidget = false;
  // Until the first opening this field still points at the template, which must be left alone;
  // passing null makes SetShown() skip it.
  SetShown(UITableUpgrade && !UITableUpgrade->isTemplate() ? UITableUpgrade : nullptr, false);
  SetShown(UIShop, false);
  SetShown(UIShopAds, false);
  SetShown(UIBoosterStatistics, false);
  // This panel is not deactivated: its pivot moves it far off to the side, and ShowShopEmerald()
  // brings it back by restoring the centre.
  if (UIShopEmerald)
    if (RectTransform* rt = RectTransform::Of(*UIShopEmerald)) rt->SetPivot({-50, 0.5f});
}

// ---- Show operations ------------------------------------------------------------------

GameObject* GameUIScript::PlaceOnFront(const GameObject& templ) {
  // Cloned straight under the layer: the clone keeps the template's local layout.
  Transform* front = CanvasFrontRef ? &CanvasFrontRef->transform() : nullptr;
  // The scene owns the clone. The caller decides whether it goes into AllWidgets, and so whether
  // closing all widgets removes it.
  return &scene().Instantiate(templ, front);
}

void GameUIScript::ShowShop() {
  Announce("ShowShop");
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->MenuOpen("Shop");
  SetShown(UIShop, true);
  // Opening the shop is what the hand asked for, so it goes now instead of waiting for its timer.
  EndTutorialShop();
}

void GameUIScript::ShowShopEmerald() {
  Announce("ShowShopEmerald");
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->MenuOpen("ShopEmerald");
  if (UIShopEmerald)
    if (RectTransform* rt = RectTransform::Of(*UIShopEmerald)) rt->SetPivot({0.5f, 0.5f});
}

void GameUIScript::ShowShopAds() {
  Announce("ShowShopAds");
  SetShown(UIShopAds, true);
  EndTutorialAdsShop();
}

void GameUIScript::ShowBoosterStatistics() {
  Announce("ShowBoosterStatistics");
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->MenuOpen("BoosterStatistics");
  SetShown(UIBoosterStatistics, true);
}

void GameUIScript::ShowUpgradeTable() {
  LogLine(engine(), "ShowUpgradeTable()");
  Announce("ShowUpgradeTable");
  if (!UITableUpgrade) return;
  // The first opening swaps the template reference for a clone, which later openings reuse.
  // Counter is raised only at the end, so this branch runs once.
  if (Counter == 0) UITableUpgrade = PlaceOnFront(*UITableUpgrade);
  // Needed on later openings too, since DestroyAllWidgets() hides the table and does not destroy
  // it.
  UITableUpgrade->SetActive(true);
  // The frame of the press shows the cells filled in, not the template's empty placeholders.
  if (auto* table = UITableUpgrade->GetComponent<UIUpgradeTableScript>()) table->Build();
  ++Counter;
}

void GameUIScript::ShowBank() {
  LogLine(engine(), "ShowBank()");
  Announce("ShowBank");
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->MenuOpen("Bank");
  if (UIBank) AllWidgets.push_back(PlaceOnFront(*UIBank));
  if (PanelMainUIRef) PanelMainUIRef->raycastTarget = true;
}

void GameUIScript::ShowSettings() {
  LogLine(engine(), "ShowSettings()");
  Announce("ShowSettings");
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->MenuOpen("Settings");
  if (UISettings) AllWidgets.push_back(PlaceOnFront(*UISettings));
  if (PanelMainUIRef) PanelMainUIRef->raycastTarget = true;
}

void GameUIScript::ShowRating() {
  LogLine(engine(), "ShowRating()");
  Announce("ShowRating");
  // Left out of AllWidgets, so DestroyAllWidgets() does not close it.
  if (UIRating) PlaceOnFront(*UIRating);
}

void GameUIScript::ShowRewardRequest() {
  Announce("ShowRewardRequest");
  PlayerController* pc = PlayerController::MyPlayer;
  // The amounts come from the controller, so without one there is nothing to offer and no panel is
  // made.
  if (!UIRewardRequest || !pc) return;
  const float seconds = pc->GetRewardValueSeconds();
  const CalculatedStats best = pc->CalculationMoneyPerSecBestOpp();
  GameObject* panel = PlaceOnFront(*UIRewardRequest);
  AllWidgets.push_back(panel);
  // Both amounts are a rate times the reward's duration: 600 seconds at 12 money per second offer
  // 7200. They are fixed when the panel opens.
  if (auto* request = panel->GetComponentInChildren<UIRewardRequestScript>(true))
    request->Show(seconds * best.MoneyPerSec, seconds * best.IncomePerSec, 0, 0);
}

// ---- Tutorial hands -------------------------------------------------------------------

void GameUIScript::ShowHand(GameObject* hand, const char* endKey, void (GameUIScript::*end)()) {
  // Showing comes first, then the delayed hide is queued under endKey, the name by which
  // CancelInvoke() could drop it.
  SetShown(hand, true);
  // A second showing adds a second hide; whichever comes first hides the hand.
  Invoke(endKey, kHandSeconds, [this, end] { (this->*end)(); });
}

void GameUIScript::ShowTutorialUpgrade() {
  Announce("ShowTutorialUpgrade");
  // This hand waits for the press that opens the upgrades: eight seconds were easily
  // missed while the player was busy tapping the cannon.
  CancelInvoke("EndTutorialUpgrade");
  SetShown(TutorialHandUpgrade, true);
}
void GameUIScript::ShowTutorialNextLevel() {
  Announce("ShowTutorialNextLevel");
  ShowHand(TutorialHandNextLevel, "EndTutorialNextLevel", &GameUIScript::EndTutorialNextLevel);
}
void GameUIScript::ShowTutorialShop() {
  Announce("ShowTutorialShop");
  ShowHand(TutorialHandShop, "EndTutorialShop", &GameUIScript::EndTutorialShop);
}
void GameUIScript::ShowTutorialAdsShop() {
  Announce("ShowTutorialAdsShop");
  ShowHand(TutorialHandAdsShop, "EndTutorialAdsShop", &GameUIScript::EndTutorialAdsShop);
}
void GameUIScript::EndTutorialUpgrade() {
  Announce("EndTutorialUpgrade");
  SetShown(TutorialHandUpgrade, false);
}
void GameUIScript::EndTutorialNextLevel() {
  Announce("EndTutorialNextLevel");
  SetShown(TutorialHandNextLevel, false);
}
// Reached both from the timer and from ShowShop(). Hiding a hidden hand changes nothing, but
// listeners are told each time.
void GameUIScript::EndTutorialShop() {
  Announce("EndTutorialShop");
  SetShown(TutorialHandShop, false);
}
void GameUIScript::EndTutorialAdsShop() {
  Announce("EndTutorialAdsShop");
  SetShown(TutorialHandAdsShop, false);
}

// ---- Modal windows --------------------------------------------------------------------

void GameUIScript::OpenModal(GameObject* templ, const std::string& shown, LocalizedText::TextMaker remake,
                             AnswerDelegate Yes, AnswerDelegate No, bool twoButtons, const ModalLook& look) {
  // Missing answers become empty functions, so the window always receives something it can call.
  if (!Yes) Yes = [] {};
  if (!No) No = [] {};
  // Id 0 stands for a window without an object, which is what remains when there is no template.
  OpenWindow record{shown, 0};
  if (templ) {
    GameObject* window = PlaceOnFront(*templ);
    if (auto* modal = window->GetComponentInChildren<UIModalWindowScript>(true)) {
      modal->OnAnswerYes = std::move(Yes);
      // A one-button window has no second answer to wire, so No is dropped.
      if (twoButtons) modal->OnAnswerNo = std::move(No);
      if (modal->MessageText) {
        // A maker is handed to the label, which can produce the text again in a new language; a
        // finished string is shown unchanged and then registered with Keep().
        if (remake) {
          LocalizedText::Show(*modal->MessageText, std::move(remake));
        } else {
          modal->MessageText->text = shown;
          LocalizedText::Keep(*modal->MessageText);
        }
      }
      // The caller's title wins; otherwise two buttons mean a confirmation and one button a
      // message.
      if (modal->TextTitle)
        LocalizedText::Show(*modal->TextTitle,
                            !look.title.empty() ? look.title : twoButtons ? "Подтверждение" : "Сообщение");
      SetCaption(modal->BtnYes, look.yes);
      if (twoButtons) SetCaption(modal->BtnNo, look.no);
    }
    // An id instead of a pointer, because the window can be destroyed long before the record is
    // next read.
    record.object = window->id();
  }
  // Recorded even when nothing could be shown, so openWindows() still lists the request.
  windows_.push_back(std::move(record));
}

// A plain message shows as given and is translated after a language change, when the
// table holds it; a made one is made again.
void GameUIScript::CreateModalWindow(const std::string& text, AnswerDelegate Yes, AnswerDelegate No,
                                     const ModalLook& look) {
  // The four public variants differ only in template, button count and text source; OpenModal()
  // does the work for them all.
  Announce("CreateModalWindow", text);
  OpenModal(ModalWindow, text, nullptr, std::move(Yes), std::move(No), true, look);
}

void GameUIScript::CreateModalWindowOneButton(const std::string& text, AnswerDelegate Yes, const ModalLook& look) {
  Announce("CreateModalWindowOneButton", text);
  // The null No is replaced by an empty function inside OpenModal().
  OpenModal(ModalWindowOneButton, text, nullptr, std::move(Yes), nullptr, false, look);
}

void GameUIScript::CreateModalWindow(LocalizedText::TextMaker text, AnswerDelegate Yes, AnswerDelegate No,
                                     const ModalLook& look) {
  // Made once before the maker is moved away; the same string serves the announcement and the
  // window record.
  const std::string shown = text();
  Announce("CreateModalWindow", shown);
  OpenModal(ModalWindow, shown, std::move(text), std::move(Yes), std::move(No), true, look);
}

void GameUIScript::CreateModalWindowOneButton(LocalizedText::TextMaker text, AnswerDelegate Yes,
                                              const ModalLook& look) {
  const std::string shown = text();
  Announce("CreateModalWindowOneButton", shown);
  OpenModal(ModalWindowOneButton, shown, std::move(text), std::move(Yes), nullptr, false, look);
}

// Drops the records of windows that are finished. It is const so that the read accessor can call
// it, which requires windows_ to be mutable.
void GameUIScript::PruneWindows() const {
  Scene& s = scene();
  std::erase_if(windows_, [&](const OpenWindow& w) {
    // No object means there is nothing to look up, so such a record is kept.
    if (!w.object) return false;
    const GameObject* o = s.FindById(w.object);
    if (!o || o->IsDestroyed()) return true;
    const auto* modal = o->GetComponentInChildren<UIModalWindowScript>(true);
    // An answered window counts as closed even while its object is still in the scene. Without a
    // modal component, only the object's disappearance ends the record.
    return modal && modal->answered();
  });
}

// Pruning happens on reading, so the list is current at the call. The reference is to the live
// list, which later openings and reads change.
const std::vector<GameUIScript::OpenWindow>& GameUIScript::openWindows() const {
  PruneWindows();
  return windows_;
}

// ---- Tiers ----------------------------------------------------------------------------

std::string GameUIScript::GetSpriteBackgroundFromTier(int) const { return "Images/New_visual/background"; }
std::string GameUIScript::GetMusicFromTier(int) const { return "Audio/BackMusic1"; }

void GameUIScript::ChangeEnemyLvl(int NewLvl) {
  Announce("ChangeEnemyLvl", "", NewLvl);
  // Levels up to 4 are tier 1, levels from 5 are tier 2.
  const int tier = NewLvl >= 5 ? 2 : 1;
  // Going from level 5 to 6 stays in tier 2 and must not restart the fade or the music.
  if (tier == NewTierBackground) return;
  // The old tier has to be saved before it is overwritten, since the picture fading out is chosen
  // from it.
  OldTierBackground = NewTierBackground;
  NewTierBackground = tier;
  // Zero makes the new picture transparent and the new tape silent; Update() then brings both in.
  AlphaBackground = 0;
  if (BackgroundNew) BackgroundNew->sprite = GetSpriteBackgroundFromTier(NewTierBackground);
  if (BackgroundOld) BackgroundOld->sprite = GetSpriteBackgroundFromTier(OldTierBackground);
  // Alternates between 1 and 0, that is Music1 and Music2, so the tape that was playing keeps its
  // clip and fades out.
  CurrentTape = (CurrentTape + 1) % 2;
  if (AudioSource* tape = CurrentTape == 1 ? Music1 : Music2) {
    tape->clip = GetMusicFromTier(NewTierBackground);
    // Stopped and started again so that the new clip plays from its beginning.
    tape->Stop();
    tape->Play();
  }
}

// ---- Feedback -------------------------------------------------------------------------

void GameUIScript::SpawnResourceInUI(GameObject* Resource, GameObject* Target, const Vector3& Pos, int Count,
                                     float StartTime) {
  Announce("SpawnResourceInUI", "", Count, Pos);
  // The template gives the icon its look and size; the flights draw the copies.
  const Image* picture = Resource ? Resource->GetComponentInChildren<Image>(true) : nullptr;
  const RectTransform* shape = Resource ? RectTransform::Of(*Resource) : nullptr;
  // Without a picture, a positive count or a flight layer there is nothing to launch.
  if (!picture || Count <= 0 || !FlyingIcons) return;
  const Vector2 size = shape ? shape->sizeDelta() : Vector2{};
  // The launches are spread over later frames, in which the target may be destroyed, so its id is
  // kept and looked up for each icon. A missing target is passed on as null.
  const ObjectId target = Target ? Target->id() : 0;
  SequenceBuilder steps;
  steps.WaitSeconds(kSpawnInterval);
  steps.Repeat(Count, kSpawnInterval, [this, picture, size, target, Pos, StartTime](int) {
    // Checked again because this runs after the method has returned.
    if (FlyingIcons) FlyingIcons->Launch(*picture, size, target ? scene().FindById(target) : nullptr, Pos, StartTime);
  });
  StartSequence(steps.Build());
}

void GameUIScript::CreateFlyOffText(const Vector3& Pos, const std::string& text, const Color& color, float Speed,
                                    float LifeTime, int fontSize) {
  Announce("CreateFlyOffText", text, 0, Pos);
  if (!FlyOffText) return;
  // Never a blur: at most kMaxFlyOffs at once (the oldest gives way), and texts that come
  // in quick succession start a line above each other.
  Scene& s = scene();
  // Texts that ended by themselves leave their ids behind; they are removed first so they do not
  // count towards the limit.
  std::erase_if(flyOffs_, [&s](ObjectId id) {
    const GameObject* o = s.FindById(id);
    return !o || o->IsDestroyed();
  });
  // Makes room before the new text is added: with 8 in flight the oldest goes, and the list is
  // back at 8 after the push.
  while (flyOffs_.size() >= kMaxFlyOffs) {
    if (GameObject* oldest = s.FindById(flyOffs_.front())) s.Destroy(*oldest);
    flyOffs_.erase(flyOffs_.begin());
  }
  const double now = engine().time.time;
  burst_ = now - lastFlyOff_ < kBurstSeconds ? (burst_ + 1) % kBurstLines : 0;
  lastFlyOff_ = now;
  Transform* layer = CanvasRef ? &CanvasRef->transform() : nullptr;
  GameObject& fly = s.Instantiate(*FlyOffText, layer);
  fly.transform().SetPosition(Pos + Vector3(0, kBurstLineHeight * static_cast<float>(burst_), 0));
  flyOffs_.push_back(fly.id());
  if (TextLabel* label = fly.GetComponentInChildren<TextLabel>(true)) {
    // A word flies for a second; a language change meanwhile translates it in flight.
    label->text = text;
    LocalizedText::Keep(*label);
    label->fontSize = static_cast<float>(fontSize);
    label->bold = true;  // with the template's rim, readable over the sky and the enemy
    label->color = color;
  }
  // Speed and lifetime are handed over per text, so one template serves slow and fast ones alike.
  if (auto* rise = fly.GetComponentInChildren<UIHitDamageScript>(true)) {
    rise->Speed = Speed;
    rise->LifeTime = LifeTime;
  }
}

void GameUIScript::CelebratePurchase(const Vector3& Pos, bool chime, GameObject* source) {
  Announce("CelebratePurchase", "", 0, Pos);
  const PlayerController* pc = PlayerController::MyPlayer;
  // Played before the sparkle check, so the chime does not depend on a sparkle template. As in
  // Update(), a missing controller counts as sound on.
  if (chime && PurchaseSound && (!pc || pc->bSoundOn)) PurchaseSound->Play();
  if (!SparkleForSpawn) return;
  // The panel holding the source: the element on the front layer it lies in.
  Transform* holder = CanvasRef ? &CanvasRef->transform() : nullptr;
  const Transform* front = CanvasFrontRef ? &CanvasFrontRef->transform() : nullptr;
  // Climbs from the source to the root and picks the ancestor directly under the front canvas, so
  // the sparkles belong to that panel. A source elsewhere, or none, leaves them on CanvasRef.
  for (Transform* t = source ? &source->transform() : nullptr; t && front; t = t->parent())
    if (t->parent() == front) holder = t;
  // A fixed star of directions, long and short in turn: the game's random numbers are
  // the combat's, and a purchase must not change what the next shots do.
  for (int i = 0; i < kSparkles; ++i) {
    GameObject* sparkle = &scene().Instantiate(*SparkleForSpawn, holder);
    sparkle->transform().SetPosition(Pos);
    if (auto* flight = sparkle->GetComponent<UISparkle>()) {
      // Sparkles are 36 degrees apart, and the 0.3 turns the star off the axes: the first flies at
      // 10.8 degrees, the second at 46.8.
      const float angle = (static_cast<float>(i) + 0.3f) * 6.2831853f / kSparkles;
      const float speed = i % 2 == 0 ? 4.5f : 2.8f;
      flight->Velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    }
  }
}
