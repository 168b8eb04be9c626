// Haptics: kind names and the haptics map's texts.
#include "kit/core/Haptics.h"

#include <cmath>

#include "kit/core/AssetJson.h"
#include "platform/Json.h"
#include "platform/ecs/Assets.h"

namespace kit {

// Gives haptic kinds their names and converts the haptics map to display text, to stored text and
// back. The display text uses HapticTypeName, while Save writes the kind as a number, which Load
// checks before casting. Keys are assets, stored by name and looked up again in the registry of
// the variable being loaded.
std::string HapticTypeName(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    case HapticTypes::RigidImpact: return "RigidImpact";
    case HapticTypes::SoftImpact: return "SoftImpact";
    case HapticTypes::None: return "None";
  }
  // Reached by a value outside the named kinds, which shows as its number: 42 gives "42".
  return std::to_string(static_cast<std::int32_t>(type));
}

std::string DictionaryText(const HapticsDictionary& dictionary) {
  std::string out = "{";
  bool first = true;
  for (const auto& [asset, setup] : dictionary) {
    if (!first) out += ", ";
    first = false;
    out += (asset ? asset->name() : std::string("None")) + ": " + HapticTypeName(setup.hapticTypes) +
           " Android:" + (setup.Android ? "True" : "False") + " iOS:" + (setup.iOS ? "True" : "False");
  }
  return out + "}";
}

std::string VariableHapticsDictionary::Save() const {
  return SaveDictionary(
      Value(), [](const ecs::GlobalAsset* key) { return AssetReference(key); },
      [](const HapticsSetup& s) {
        json::Value item = json::Value::Object();
        // Stored as the enumerator's number, so renumbering HapticTypes would change what texts
        // already saved mean.
        item.Set("hapticTypes", static_cast<int>(s.hapticTypes));
        item.Set("Android", s.Android);
        item.Set("iOS", s.iOS);
        return item;
      });
}

std::optional<HapticsDictionary> VariableHapticsDictionary::Load(const std::string& text, std::string* error) const {
  const ecs::Assets* registry = assets();
  return LoadDictionary<HapticsDictionary>(
      *this, text, error,
      [registry](const json::Value& k, ecs::GlobalAsset*& key, std::string& why) {
        if (!ResolveAssetReference(k, registry, key, &why)) return false;
        // A null reference resolves successfully to no asset, so it needs its own refusal here: an
        // entry must have a key.
        if (!key) why = "a key names no asset";
        return key != nullptr;
      },
      [](const json::Value& v, HapticsSetup& s, std::string& why) {
        if (const json::Value* kind = v.Find("hapticTypes")) {
          const double n = kind->AsNumber();
          // Accepts whole numbers from 0 up to None's value, both included; 2.5 fails the floor
          // test. The cast below relies on this check.
          if (!kind->IsNumber() || n != std::floor(n) || n < 0 || n > static_cast<double>(HapticTypes::None)) {
            why = "\"hapticTypes\" is not a haptic kind";
            return false;
          }
          s.hapticTypes = static_cast<HapticTypes>(static_cast<int>(n));
        }
        // Each name is paired with the address of the field it fills, so both flags share one
        // check. A missing flag leaves its field as it was, while one that is not a boolean fails
        // the load.
        for (auto [key, flag] : {std::pair<const char*, bool*>{"Android", &s.Android}, {"iOS", &s.iOS}}) {
          if (const json::Value* b = v.Find(key)) {
            if (!b->IsBool()) {
              why = std::string("\"") + key + "\" is not true or false";
              return false;
            }
            *flag = b->AsBool();
          }
        }
        return true;
      });
}

}  // namespace kit

