#include "ui/GameUIScript.h"

#include <algorithm>

GameUIScript* GameUIScript::Instance = nullptr;

GameUIScript::GameUIScript() {
  if (!Instance) Instance = this;
}

GameUIScript::GameUIScript(const GameUIScript& other) : Behaviour<GameUIScript>(other) {
  if (!Instance) Instance = this;
}

GameUIScript::~GameUIScript() {
  if (Instance == this) Instance = nullptr;
}

void GameUIScript::Record(std::string operation, std::string text, int number, Vector3 position) {
  requests_.push_back({std::move(operation), std::move(text), number, position});
  // Kept for inspection only; a long session must not grow with every kill.
  if (requests_.size() > 256) requests_.erase(requests_.begin(), requests_.begin() + 128);
}

int GameUIScript::CountRequests(const std::string& operation) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.operation == operation; }));
}

void GameUIScript::ShowRating() { Record("ShowRating"); }
void GameUIScript::ShowTutorialUpgrade() { Record("ShowTutorialUpgrade"); }
void GameUIScript::ShowTutorialNextLevel() { Record("ShowTutorialNextLevel"); }
void GameUIScript::ShowTutorialShop() { Record("ShowTutorialShop"); }
void GameUIScript::ShowTutorialAdsShop() { Record("ShowTutorialAdsShop"); }
void GameUIScript::EndTutorialUpgrade() { Record("EndTutorialUpgrade"); }
void GameUIScript::EndTutorialNextLevel() { Record("EndTutorialNextLevel"); }
void GameUIScript::EndTutorialShop() { Record("EndTutorialShop"); }
void GameUIScript::EndTutorialAdsShop() { Record("EndTutorialAdsShop"); }

void GameUIScript::CreateModalWindow(const std::string& text, AnswerDelegate Yes, AnswerDelegate No) {
  Record("CreateModalWindow", text);
  windows_.push_back({text, std::move(Yes), std::move(No)});
}

void GameUIScript::CreateModalWindowOneButton(const std::string& text, AnswerDelegate Yes) {
  Record("CreateModalWindowOneButton", text);
  windows_.push_back({text, std::move(Yes), nullptr});
}

bool GameUIScript::AnswerOldestWindow(bool yes) {
  if (windows_.empty()) return false;
  OpenWindow w = std::move(windows_.front());
  windows_.erase(windows_.begin());
  if (yes && w.yes) w.yes();
  if (!yes && w.no) w.no();
  return true;
}

void GameUIScript::ChangeEnemyLvl(int NewLvl) { Record("ChangeEnemyLvl", "", NewLvl); }

void GameUIScript::SpawnResourceInUI(GameObject*, GameObject*, const Vector3& Pos, int Count, float) {
  Record("SpawnResourceInUI", "", Count, Pos);
}

void GameUIScript::CreateFlyOffText(const Vector3& Pos, const std::string& text, const Color&, float, float, int) {
  Record("CreateFlyOffText", text, 0, Pos);
}
