// The advertising event map's stored text and display text.
#include "kit/core/EventAssets.h"

#include "kit/core/AssetJson.h"
#include "platform/Json.h"

namespace kit {

// Turns the advertising event map into display text and into stored text, and reads the stored
// text back. Save and Load supply only the rules for one key and one value; SaveDictionary and
// LoadDictionary handle the lists around them. An event is stored by its asset name, so Load needs
// the registry to find the pointer again.
std::string DictionaryText(const StringAdsEvent& dictionary) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, container] : dictionary) {
    if (!first) out += ", ";
    first = false;
    // An entry without an event reads "shop: None Rewarded:False".
    out += key + ": " + (container.advertisingEvent ? container.advertisingEvent->name() : std::string("None")) +
           " Rewarded:" + (container.rewarded ? "True" : "False");
  }
  return out + "}";
}

std::string AdEventDictionary::Save() const {
  return SaveDictionary(
      Value(), [](const std::string& key) { return json::Value(key); },
      [](const AdContainer& c) {
        json::Value item = json::Value::Object();
        item.Set("advertisingEvent", AssetReference(c.advertisingEvent));
        item.Set("rewarded", c.rewarded);
        return item;
      });
}

std::optional<StringAdsEvent> AdEventDictionary::Load(const std::string& text, std::string* error) const {
  const ecs::Assets* registry = assets();
  return LoadDictionary<StringAdsEvent>(
      *this, text, error,
      [](const json::Value& k, std::string& key, std::string& why) {
        if (!k.IsString()) {
          why = "a key is not a text";
          return false;
        }
        key = k.AsString();
        return true;
      },
      [registry](const json::Value& v, AdContainer& c, std::string& why) {
        // A missing or null reference loads as no event, but a name that does not resolve fails
        // the whole load.
        if (const json::Value* ref = v.Find("advertisingEvent"))
          if (!ResolveAssetReference(*ref, registry, c.advertisingEvent, &why)) return false;
        // When absent, the flag keeps AdContainer's default, false.
        if (const json::Value* rewarded = v.Find("rewarded")) {
          if (!rewarded->IsBool()) {
            why = "\"rewarded\" is not true or false";
            return false;
          }
          c.rewarded = rewarded->AsBool();
        }
        return true;
      });
}

}  // namespace kit
