// GameUIScript: the root of the game's user interface, reached through Instance. It
// opens panels, modal windows and tutorial hands, follows the enemy's tier, and plays
// the short-lived feedback (flying resource icons, fly-off texts). Until the panels are
// built, each operation records what it was asked, so the game's callers can be tested.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

class GameObject;

using AnswerDelegate = std::function<void()>;

class GameUIScript : public Behaviour<GameUIScript> {
 public:
  static GameUIScript* Instance;

  GameUIScript();
  GameUIScript(const GameUIScript& other);
  ~GameUIScript() override;

  // Templates and HUD targets of the flying icons, from the scene.
  GameObject* MoneyForSpawn = nullptr;
  GameObject* TargetForMoney = nullptr;
  GameObject* CrystallForSpawn = nullptr;
  GameObject* TargetForCrystall = nullptr;
  GameObject* AdsCoinForSpawn = nullptr;
  GameObject* TargetForAdsCoin = nullptr;
  GameObject* FlyOffText = nullptr;

  void ShowRating();
  void ShowTutorialUpgrade();
  void ShowTutorialNextLevel();
  void ShowTutorialShop();
  void ShowTutorialAdsShop();
  void EndTutorialUpgrade();
  void EndTutorialNextLevel();
  void EndTutorialShop();
  void EndTutorialAdsShop();

  void CreateModalWindow(const std::string& text, AnswerDelegate Yes, AnswerDelegate No);
  void CreateModalWindowOneButton(const std::string& text, AnswerDelegate Yes);

  void ChangeEnemyLvl(int NewLvl);
  void SpawnResourceInUI(GameObject* Resource, GameObject* Target, const Vector3& Pos, int Count, float StartTime);
  void CreateFlyOffText(const Vector3& Pos, const std::string& text, const Color& color, float Speed, float LifeTime,
                        int fontSize);

  // What the UI root was asked to do, newest last (bounded).
  struct Request {
    std::string operation;  // the method's name
    std::string text;
    int number = 0;
    Vector3 position;
  };
  const std::vector<Request>& requests() const { return requests_; }
  int CountRequests(const std::string& operation) const;
  void ClearRequests() { requests_.clear(); }

  // The open modal windows' answers, oldest first; answering removes the window.
  struct OpenWindow {
    std::string text;
    AnswerDelegate yes;
    AnswerDelegate no;
  };
  const std::vector<OpenWindow>& openWindows() const { return windows_; }
  bool AnswerOldestWindow(bool yes);

 private:
  void Record(std::string operation, std::string text = {}, int number = 0, Vector3 position = {});
  std::vector<Request> requests_;
  std::vector<OpenWindow> windows_;
};
