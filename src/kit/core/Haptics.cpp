// Haptics: kind names and the haptics map's texts.
#include "kit/core/Haptics.h"

#include <cmath>

#include "kit/core/AssetJson.h"
#include "platform/Json.h"
#include "platform/ecs/Assets.h"

namespace kit {

// Gives haptic kinds their names and converts the haptics map to display text and to and from
// stored JSON. Display text uses kind names, whereas the stored form uses the kinds' numbers and
// the assets' names. Save and Load mirror each other through the parallel lists keyData and
// valueData, and Load returns either a fully checked map or nothing but a reason.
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
  // Reached by a number cast to the type without being one of its kinds, so 12 gives "12".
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
  HapticsDictionary dictionary = Value();
  // Fills the two lists from the map's entries; the loops below read the lists, not the map.
  dictionary.OnBeforeSerialize();
  json::Value keys = json::Value::Array();
  for (const ecs::GlobalAsset* k : dictionary.keyData) keys.Push(AssetReference(k));
  json::Value values = json::Value::Array();
  for (const HapticsSetup& s : dictionary.valueData) {
    json::Value item = json::Value::Object();
    // Stored as a number, so renumbering the enumeration would change the meaning of texts already
    // saved.
    item.Set("hapticTypes", static_cast<int>(s.hapticTypes));
    item.Set("Android", s.Android);
    item.Set("iOS", s.iOS);
    values.Push(std::move(item));
  }
  return DictionaryText(std::move(keys), std::move(values));
}

std::optional<HapticsDictionary> VariableHapticsDictionary::Load(const std::string& text, std::string* error) const {
  auto fail = [error](std::string why) -> std::optional<HapticsDictionary> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  json::Value root;
  const json::Value* keys = nullptr;
  const json::Value* values = nullptr;
  std::size_t paired = 0;
  std::string why, surplus;
  if (!ReadDictionaryText(text, root, keys, values, paired, surplus, &why)) return fail(why);

  HapticsDictionary out;
  for (std::size_t i = 0; i < paired; ++i) {
    const json::Value& k = keys->Items()[i];
    ecs::GlobalAsset* asset = nullptr;
    std::string why;
    if (!ResolveAssetReference(k, assets(), asset, &why)) return fail(why);
    // Resolving a null reference succeeds with no asset, so a null key has to be refused
    // separately here.
    if (!asset) return fail("a key names no asset");
    out.keyData.push_back(asset);
  }
  for (std::size_t i = 0; i < paired; ++i) {
    const json::Value& v = values->Items()[i];
    if (!v.IsObject()) return fail("a value is not an object");
    HapticsSetup s;
    // A missing kind keeps the setup's default, Selection.
    if (const json::Value* kind = v.Find("hapticTypes")) {
      const double n = kind->AsNumber();
      // Accepts whole numbers from 0 to 9, None included: 4 becomes LightImpact, while 4.5, -1 and
      // 10 are refused. Checking before the cast keeps values outside the enumeration out of the
      // map.
      if (!kind->IsNumber() || n != std::floor(n) || n < 0 || n > static_cast<double>(HapticTypes::None))
        return fail("\"hapticTypes\" is not a haptic kind");
      s.hapticTypes = static_cast<HapticTypes>(static_cast<int>(n));
    }
    // Pairs each JSON key with the member it fills, so both flags share one check. An absent flag
    // stays false, and a number such as 1 is refused, not read as true.
    for (auto [key, flag] : {std::pair<const char*, bool*>{"Android", &s.Android}, {"iOS", &s.iOS}}) {
      if (const json::Value* b = v.Find(key)) {
        if (!b->IsBool()) return fail(std::string("\"") + key + "\" is not true or false");
        *flag = b->AsBool();
      }
    }
    out.valueData.push_back(s);
  }
  // Called once both lists are filled, because it works from the pairs they form.
  out.OnAfterDeserialize();
  NoteSurplus(*this, surplus);
  return out;
}

}  // namespace kit

