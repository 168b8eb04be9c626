// SaveCheck: a throwaway game loads the save, and the save's key table answers.
#include "app/SaveCheck.h"

#include "core/PlayerController.h"
#include "core/SaveFormat.h"
#include "core/SaveKeys.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

struct SaveCheck::Game {
  explicit Game(const std::vector<Prefs::Entry>& entries) : clock(SystemClock().NowMillis()) {
    // The game's start writes into its store (cohorts drawn, the load's own save): a copy.
    prefs.ReplaceAll(entries);
    engine = std::make_unique<Engine>(clock, prefs);
    parts = BuildGameScene(*engine);
    engine->scene().Load();
    engine->Frame(0);  // the start steps: the stat table, the perks, the load
  }
  ManualClock clock;
  MemoryPrefs prefs;
  std::unique_ptr<Engine> engine;
  GameSceneParts parts;
};

SaveCheck::SaveCheck(const std::vector<Prefs::Entry>& entries) {
  save_.ReplaceAll(entries);
  game_ = std::make_unique<Game>(entries);
}

SaveCheck::~SaveCheck() = default;

std::optional<std::string> SaveCheck::Problem() const {
  if (!game_->parts.controller) return "the game could not be started to read it";
  return SaveKeys::Problem(*game_->parts.controller, save_);
}

std::optional<std::string> SaveCheck::Change(const std::string& key) const {
  if (!game_->parts.controller) return std::nullopt;
  const SaveKeys keys(*game_->parts.controller, save_);
  const SaveKey* k = keys.Find(key);
  return k ? keys.Change(save_, *k) : std::nullopt;
}

std::optional<std::string> SaveCheck::ProblemOf(const std::vector<Prefs::Entry>& entries) {
  // Too many keys are refused before a game is started to judge them.
  if (auto tooMany = SaveKeys::TooMany(entries.size())) return tooMany;
  // A newer game's save is refused as such, before its keys are judged by this game's.
  MemoryPrefs save;
  save.ReplaceAll(entries);
  std::string problem;
  if (SaveFormat::VersionOf(save) > SaveFormat::Current && !SaveFormat::Check(save, &problem)) return problem;
  return SaveCheck(entries).Problem();
}
