// GameUIScript: the root of the game's user interface, reached through Instance. It keeps
// at most one navigation widget open, opens modal windows and tutorial hands, follows the
// enemy's tier with background and music, and plays flying icons and fly-off texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "localisation/LocalizedText.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"
#include "ui/UIRequest.h"

class AudioSource;
class GameObject;
class Image;
class UIMagnetResource;

using AnswerDelegate = std::function<void()>;

// What a question window says beyond its message: a title, and captions for its buttons
// when a plain yes and no would say less than the question ("Buy", "Cancel"). Written in
// Russian, translated when the window opens; empty parts take the window's own.
struct ModalLook {
  std::string title;
  std::string yes;
  std::string no;
};

class GameUIScript : public Behaviour<GameUIScript> {
 public:
  static GameUIScript* Instance;

  GameUIScript();
  GameUIScript(const GameUIScript& other);
  ~GameUIScript() override;

  GameObject* UIOneStat = nullptr;
  GameObject* UITableUpgrade = nullptr;
  GameObject* UIShop = nullptr;
  GameObject* UIShopEmerald = nullptr;
  GameObject* UIShopAds = nullptr;
  GameObject* UIBoosterStatistics = nullptr;
  GameObject* UIBank = nullptr;
  GameObject* UISettings = nullptr;
  GameObject* UIRating = nullptr;
  GameObject* CanvasRef = nullptr;
  GameObject* CanvasFrontRef = nullptr;
  GameObject* UIRewardRequest = nullptr;
  GameObject* UIButtonBank = nullptr;
  // Under the panels on the front layer: shown while a navigation widget is open, it dims
  // what lies behind the panel (the counters and the heat bar stay clear).
  GameObject* PanelDim = nullptr;
  GameObject* ModalWindow = nullptr;
  GameObject* ModalWindowOneButton = nullptr;
  Image* PanelMainUIRef = nullptr;
  Image* BackgroundOld = nullptr;
  Image* BackgroundNew = nullptr;
  AudioSource* Music1 = nullptr;
  AudioSource* Music2 = nullptr;
  int CurrentTape = 0;
  int OldTierBackground = 0;
  int NewTierBackground = 0;
  std::vector<GameObject*> AllWidgets;
  bool IsShowAnyWidget = false;
  float AlphaBackground = 1;
  float SpeedBackGround = 1;
  std::vector<GameObject*> CellViewList;
  GameObject* TutorialHandUpgrade = nullptr;
  GameObject* TutorialHandNextLevel = nullptr;
  GameObject* TutorialHandShop = nullptr;
  GameObject* TutorialHandAdsShop = nullptr;
  int Counter = 0;
  GameObject* MoneyForSpawn = nullptr;
  GameObject* TargetForMoney = nullptr;
  GameObject* CrystallForSpawn = nullptr;
  GameObject* TargetForCrystall = nullptr;
  GameObject* AdsCoinForSpawn = nullptr;
  GameObject* TargetForAdsCoin = nullptr;
  GameObject* FlyOffText = nullptr;
  // The resource icons in flight, drawn with the front layer under every panel and window
  // on it.
  UIMagnetResource* FlyingIcons = nullptr;
  // The purchase's greeting: a twinkle template (carrying a UISparkle) and its chime.
  GameObject* SparkleForSpawn = nullptr;
  AudioSource* PurchaseSound = nullptr;

  // The player's music switch (the settings panel), kept in the store under "bMusicOn":
  // the tapes play only while both it and the sound are on.
  bool IsMusicOn() const { return bMusicOn_; }
  void SetMusicOn(bool on);

  void Start() override;
  void Update() override;

  // Navigation: the HUD's buttons.
  void PressShop();
  void PressShopEmerald();
  void PressShopAds();
  void PressBoosterStatistics();
  void PressUpgradeTable();
  void PressBank();
  void PressSettings();
  void PressRewardRequest();

  void ShowShop();
  void ShowShopEmerald();
  void ShowShopAds();
  void ShowBoosterStatistics();
  void ShowUpgradeTable();
  void ShowBank();
  void ShowSettings();
  void ShowRewardRequest();
  void DestroyAllWidgets();

  void ShowRating();
  void ShowTutorialUpgrade();
  void ShowTutorialNextLevel();
  void ShowTutorialShop();
  void ShowTutorialAdsShop();
  void EndTutorialUpgrade();
  void EndTutorialNextLevel();
  void EndTutorialShop();
  void EndTutorialAdsShop();

  void CreateModalWindow(const std::string& text, AnswerDelegate Yes, AnswerDelegate No, const ModalLook& look = {});
  void CreateModalWindowOneButton(const std::string& text, AnswerDelegate Yes, const ModalLook& look = {});
  // A message made from translations and a value (a name, a price) is made again when the
  // language changes while the window is open; a plain text is translated again.
  void CreateModalWindow(LocalizedText::TextMaker text, AnswerDelegate Yes, AnswerDelegate No,
                         const ModalLook& look = {});
  void CreateModalWindowOneButton(LocalizedText::TextMaker text, AnswerDelegate Yes, const ModalLook& look = {});

  // Resource paths; the same picture and tape serve every tier for now.
  std::string GetSpriteBackgroundFromTier(int Tier) const;
  std::string GetMusicFromTier(int Tier) const;
  void ChangeEnemyLvl(int NewLvl);
  void SpawnResourceInUI(GameObject* Resource, GameObject* Target, const Vector3& Pos, int Count, float StartTime);
  void CreateFlyOffText(const Vector3& Pos, const std::string& text, const Color& color, float Speed, float LifeTime,
                        int fontSize);
  // A purchase went through: a burst of twinkles at a world position (the pressed button's
  // middle) and, unless the caller plays its own, the chime, if the sound is on. The
  // twinkles belong to the panel `source` lies in (drawn with it, under a window opened
  // over it, gone with it); without one, to the HUD, under every panel.
  void CelebratePurchase(const Vector3& Pos, bool chime = true, GameObject* source = nullptr);

  // Every operation above, announced as it is asked for (before it runs), to whoever
  // listens; a clone starts with no listeners.
  Event<const UIRequest&> OnRequest;

  // The modal windows still open, oldest first (the newest lies on top). A window made
  // without a template (a scene without the UI) lives here only, unanswerable.
  struct OpenWindow {
    std::string text;
    std::uint64_t object = 0;  // the window's object, 0 without a template
  };
  const std::vector<OpenWindow>& openWindows() const;

 private:
  bool bMusicOn_ = true;
  // The sound setting last given to the scene's sources: -1 before the first frame.
  int soundApplied_ = -1;
  void Announce(const char* operation, const std::string& text = {}, int number = 0, Vector3 position = {});
  // `remake`, when given, makes `shown` again after a language change.
  void OpenModal(GameObject* templ, const std::string& shown, LocalizedText::TextMaker remake, AnswerDelegate Yes,
                 AnswerDelegate No, bool twoButtons, const ModalLook& look);
  GameObject* PlaceOnFront(const GameObject& templ);
  void ShowHand(GameObject* hand, const char* endKey, void (GameUIScript::*end)());
  void PruneWindows() const;

  mutable std::vector<OpenWindow> windows_;
  // The fly-off texts still rising, oldest first, and how many came in the current burst:
  // a fast cannon would otherwise stack them into one blur.
  std::vector<std::uint64_t> flyOffs_;
  int burst_ = 0;
  double lastFlyOff_ = -1;
};
