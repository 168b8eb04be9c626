// Assets: the registry that owns the global events and variables of a game, finds them
// by name (the reference form their stored texts use), closes each frame for all of
// them, and keeps the saved variables' texts in the preference store.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ecs/GlobalEvent.h"
#include "platform/ecs/GlobalVariable.h"

class Prefs;
class Log;

namespace ecs {

class Assets {
 public:
  Assets() = default;
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // Names are unique: a second asset of the same name is a wiring mistake.
  template <class A, class... Args>
  A& Create(std::string name, Args&&... args) {
    if (Find(name)) throw std::invalid_argument("an asset named '" + name + "' exists already");
    auto owned = std::make_unique<A>(std::move(name), std::forward<Args>(args)...);
    A& ref = *owned;
    Register(std::move(owned));
    return ref;
  }

  GlobalAsset* Find(std::string_view name) const;
  template <class A>
  A* FindAs(std::string_view name) const {
    return dynamic_cast<A*>(Find(name));
  }
  const std::vector<std::unique_ptr<GlobalAsset>>& All() const { return assets_; }

  // The end of a frame: writes the text of every auto-saved variable changed in it
  // (when a store is given), then lets every asset forget the frame's values.
  void EndFrame(Prefs* prefs);

  // Restores every auto-saved variable whose key the store holds. A text that does not
  // load is logged and the variable keeps its value.
  void LoadSaved(const Prefs& prefs, Log& log);

  // One variable, whether or not it saves itself.
  static void SaveTo(Prefs& prefs, SavedVariable& variable);
  static bool LoadFrom(const Prefs& prefs, SavedVariable& variable, Log& log);

  // Where the assets note what they let pass while loading (an entry ignored); none: silent.
  void SetLog(Log* log) { log_ = log; }
  Log* log() const { return log_; }

 private:
  void Register(std::unique_ptr<GlobalAsset> asset);

  std::vector<std::unique_ptr<GlobalAsset>> assets_;
  std::vector<SavedVariable*> variables_;
  Log* log_ = nullptr;
};

}  // namespace ecs
