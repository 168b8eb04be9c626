// The advertising event map's stored text and display text.
#include "kit/core/EventAssets.h"

#include "kit/core/AssetJson.h"
#include "platform/Json.h"

namespace kit {

// Converts the advertising event map to display text and to and from its stored JSON. Saving
// flattens the map into parallel key and value lists, with events written by asset name. Loading
// checks both lists, resolves the names through the registry and rebuilds the map from them. The
// first problem found ends the load with a reason and no partial map.
std::string DictionaryText(const StringAdsEvent& dictionary) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, container] : dictionary) {
    if (!first) out += ", ";
    first = false;
    out += key + ": " + (container.advertisingEvent ? container.advertisingEvent->name() : std::string("None")) +
           " Rewarded:" + (container.rewarded ? "True" : "False");
  }
  return out + "}";
}

std::string AdEventDictionary::Save() const {
  StringAdsEvent dictionary = Value();
  // Brings keyData and valueData up to date before they are read below. It works on a local copy
  // because Save is const.
  dictionary.OnBeforeSerialize();
  json::Value keys = json::Value::Array();
  for (const auto& k : dictionary.keyData) keys.Push(k);
  json::Value values = json::Value::Array();
  for (const auto& c : dictionary.valueData) {
    json::Value item = json::Value::Object();
    item.Set("advertisingEvent", AssetReference(c.advertisingEvent));
    item.Set("rewarded", c.rewarded);
    values.Push(std::move(item));
  }
  return DictionaryText(std::move(keys), std::move(values));
}

std::optional<StringAdsEvent> AdEventDictionary::Load(const std::string& text, std::string* error) const {
  auto fail = [error](std::string why) -> std::optional<StringAdsEvent> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // `keys` and `values` will point into this tree, so it has to outlive both loops.
  json::Value root;
  const json::Value* keys = nullptr;
  const json::Value* values = nullptr;
  std::size_t paired = 0;
  std::string why, surplus;
  if (!ReadDictionaryText(text, root, keys, values, paired, surplus, &why)) return fail(why);

  StringAdsEvent out;
  // Only the first `paired` entries are looked at: with three keys and two values, the third key
  // is not even checked for being a text.
  for (std::size_t i = 0; i < paired; ++i) {
    const json::Value& k = keys->Items()[i];
    if (!k.IsString()) return fail("a key is not a text");
    out.keyData.push_back(k.AsString());
  }
  for (std::size_t i = 0; i < paired; ++i) {
    const json::Value& v = values->Items()[i];
    if (!v.IsObject()) return fail("a value is not an object");
    AdContainer c;
    // Both a missing reference and a null one leave the container without an event; a name that
    // cannot be resolved fails the whole load.
    if (const json::Value* ref = v.Find("advertisingEvent")) {
      std::string why;
      if (!ResolveAssetReference(*ref, assets(), c.advertisingEvent, &why)) return fail(why);
    }
    if (const json::Value* rewarded = v.Find("rewarded")) {
      if (!rewarded->IsBool()) return fail("\"rewarded\" is not true or false");
      c.rewarded = rewarded->AsBool();
    }
    out.valueData.push_back(c);
  }
  // Needs both lists complete and of equal length, with entry i of one belonging to entry i of the
  // other.
  out.OnAfterDeserialize();
  // Logged last, so a text that was refused reports only its error.
  NoteSurplus(*this, surplus);
  return out;
}

}  // namespace kit
