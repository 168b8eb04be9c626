// The advertising event map's stored text and display text.
#include "kit/core/EventAssets.h"

#include "kit/core/AssetJson.h"
#include "platform/Json.h"

namespace kit {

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
  json::Value inner = json::Value::Object();
  inner.Set("keyData", std::move(keys));
  inner.Set("valueData", std::move(values));
  json::Value root = json::Value::Object();
  root.Set("dictionary", std::move(inner));
  return json::Write(root);
}

std::optional<StringAdsEvent> AdEventDictionary::Load(const std::string& text, std::string* error) const {
  auto fail = [error](std::string why) -> std::optional<StringAdsEvent> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string parseError;
  const auto root = json::Parse(text, &parseError);
  if (!root) return fail(parseError);
  const json::Value* inner = root->Find("dictionary");
  if (!inner || !inner->IsObject()) return fail("no \"dictionary\" object");
  const json::Value* keys = inner->Find("keyData");
  const json::Value* values = inner->Find("valueData");
  if (!keys || !keys->IsArray() || !values || !values->IsArray())
    return fail("the dictionary lacks its \"keyData\" and \"valueData\" lists");
  if (keys->Items().size() != values->Items().size())
    return fail("\"keyData\" has " + std::to_string(keys->Items().size()) + " entries but \"valueData\" has " +
                std::to_string(values->Items().size()));

  StringAdsEvent out;
  for (const auto& k : keys->Items()) {
    if (!k.IsString()) return fail("a key is not a text");
    out.keyData.push_back(k.AsString());
  }
  for (const auto& v : values->Items()) {
    if (!v.IsObject()) return fail("a value is not an object");
    AdContainer c;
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
  out.OnAfterDeserialize();
  return out;
}

}  // namespace kit
