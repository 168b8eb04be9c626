// Assets: ownership, lookup by name, the frame's end and the store.
#include "platform/ecs/Assets.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace ecs {

// Keeps the assets in order of registration and, beside them, a list of those that are saved
// variables, so that saving and loading need not search or cast. Values travel as text: SaveTo
// writes a variable's text under its key, and LoadFrom reads it back after checking the stored
// type. EndFrame and LoadSaved apply these to the auto-saved variables.
void Assets::Register(std::unique_ptr<GlobalAsset> asset) {
  asset->assets_ = this;
  if (auto* variable = dynamic_cast<SavedVariable*>(asset.get())) variables_.push_back(variable);
  assets_.push_back(std::move(asset));
}

GlobalAsset* Assets::Find(std::string_view name) const {
  for (const auto& a : assets_)
    if (a->name() == name) return a.get();
  return nullptr;
}

// Saving comes before NextFrame, which ends the frame that changed() is asked about. With no store
// the assets still move on.
void Assets::EndFrame(Prefs* prefs) {
  if (prefs) {
    for (SavedVariable* v : variables_)
      if (v->autoSave && v->CanBeAutoSaved() && v->changed()) SaveTo(*prefs, *v);
  }
  for (const auto& a : assets_) a->NextFrame();
}

void Assets::LoadSaved(const Prefs& prefs, Log& log) {
  for (SavedVariable* v : variables_)
    if (v->autoSave && v->CanBeAutoSaved() && prefs.HasKey(v->key)) LoadFrom(prefs, *v, log);
}

void Assets::SaveTo(Prefs& prefs, SavedVariable& variable) {
  prefs.SetString(variable.key, variable.SaveText());
  variable.MarkSaved();
}

bool Assets::LoadFrom(const Prefs& prefs, SavedVariable& variable, Log& log) {
  const auto type = prefs.TypeOf(variable.key);
  // A missing key returns false without a log entry, unlike a wrong type or a text that fails to
  // load.
  if (!type) return false;
  if (*type != Prefs::Type::String) {
    log.Debug("[GlobalVariable] " + variable.key + ": the store holds a " + Prefs::TypeName(*type) +
              ", not a text; the value stays as it was");
    return false;
  }
  std::string error;
  if (!variable.LoadText(prefs.GetString(variable.key), &error)) {
    log.Debug("[GlobalVariable] " + variable.key + ": the stored text does not load (" + error +
              "); the value stays as it was");
    return false;
  }
  return true;
}

}  // namespace ecs
