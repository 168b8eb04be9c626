// How the kit's stored texts name other assets: by the asset's name (null for none),
// resolved back through the registry that owns the variable being loaded.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ecs/Assets.h"

namespace kit {

inline json::Value AssetReference(const ecs::GlobalAsset* asset) {
  return asset ? json::Value(asset->name()) : json::Value();
}

// Null gives nullptr. A name that is no asset of type A in the registry is an error.
template <class A>
bool ResolveAssetReference(const json::Value& reference, const ecs::Assets* assets, A*& out, std::string* error) {
  out = nullptr;
  if (reference.IsNull()) return true;
  if (!reference.IsString()) {
    if (error) *error = "an asset reference is not a name";
    return false;
  }
  ecs::GlobalAsset* found = assets ? assets->Find(reference.AsString()) : nullptr;
  out = dynamic_cast<A*>(found);
  if (!out) {
    if (error) *error = "no asset of the right kind is named \"" + reference.AsString() + "\"";
    return false;
  }
  return true;
}

// The stored text of a serialisable dictionary: {"dictionary":{"keyData":[…],"valueData":[…]}}.
inline std::string DictionaryText(json::Value keys, json::Value values) {
  json::Value inner = json::Value::Object();
  inner.Set("keyData", std::move(keys));
  inner.Set("valueData", std::move(values));
  json::Value root = json::Value::Object();
  root.Set("dictionary", std::move(inner));
  return json::Write(root);
}

// Reads that text into `root` and points `keys` and `values` at its two lists, which must
// be arrays; false with the reason in `error` otherwise. Lists of different lengths pair
// up to the shorter one's end: `paired` is how many entries that makes, and `surplus` says
// what was left over (empty when the lengths agree), for the loader to log.
inline bool ReadDictionaryText(const std::string& text, json::Value& root, const json::Value*& keys,
                               const json::Value*& values, std::size_t& paired, std::string& surplus,
                               std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string parseError;
  auto parsed = json::Parse(text, &parseError);
  if (!parsed) return fail(parseError);
  root = std::move(*parsed);
  const json::Value* inner = root.Find("dictionary");
  if (!inner || !inner->IsObject()) return fail("no \"dictionary\" object");
  keys = inner->Find("keyData");
  values = inner->Find("valueData");
  if (!keys || !keys->IsArray() || !values || !values->IsArray())
    return fail("the dictionary lacks its \"keyData\" and \"valueData\" lists");
  const std::size_t k = keys->Items().size(), v = values->Items().size();
  paired = std::min(k, v);
  surplus.clear();
  if (k != v)
    surplus = "\"keyData\" has " + std::to_string(k) + " entries but \"valueData\" has " + std::to_string(v) +
              "; the last " + std::to_string(k > v ? k - v : v - k) + (k > v ? " keys" : " values") +
              " pair with nothing and are ignored";
  return true;
}

// Notes the surplus of a dictionary text in the registry's log, under the asset's name.
inline void NoteSurplus(const ecs::GlobalAsset& asset, const std::string& surplus) {
  if (surplus.empty()) return;
  if (Log* log = asset.assets() ? asset.assets()->log() : nullptr) log->Debug("[" + asset.name() + "] " + surplus);
}

// A serialisable dictionary's stored text: its key and value lists as they are before
// serialising, each entry written by `keyJson` and `valueJson`.
template <class Dictionary, class KeyJson, class ValueJson>
std::string SaveDictionary(Dictionary dictionary, KeyJson keyJson, ValueJson valueJson) {
  dictionary.OnBeforeSerialize();
  json::Value keys = json::Value::Array();
  for (const auto& k : dictionary.keyData) keys.Push(keyJson(k));
  json::Value values = json::Value::Array();
  for (const auto& v : dictionary.valueData) values.Push(valueJson(v));
  return DictionaryText(std::move(keys), std::move(values));
}

// Reads such a text back for `asset`: `readKey(json, key, why)` and `readValue(object,
// value, why)` read one entry each and return false with the reason; a value that is not
// an object is refused before `readValue` sees it. The surplus of uneven lists is logged.
template <class Dictionary, class ReadKey, class ReadValue>
std::optional<Dictionary> LoadDictionary(const ecs::GlobalAsset& asset, const std::string& text, std::string* error,
                                         ReadKey readKey, ReadValue readValue) {
  auto fail = [error](std::string why) -> std::optional<Dictionary> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  json::Value root;
  const json::Value* keys = nullptr;
  const json::Value* values = nullptr;
  std::size_t paired = 0;
  std::string why, surplus;
  if (!ReadDictionaryText(text, root, keys, values, paired, surplus, &why)) return fail(why);

  Dictionary out;
  for (std::size_t i = 0; i < paired; ++i) {
    typename decltype(out.keyData)::value_type key{};
    if (!readKey(keys->Items()[i], key, why)) return fail(why);
    out.keyData.push_back(std::move(key));
  }
  for (std::size_t i = 0; i < paired; ++i) {
    const json::Value& v = values->Items()[i];
    if (!v.IsObject()) return fail("a value is not an object");
    typename decltype(out.valueData)::value_type value{};
    if (!readValue(v, value, why)) return fail(why);
    out.valueData.push_back(std::move(value));
  }
  out.OnAfterDeserialize();
  NoteSurplus(asset, surplus);
  return out;
}

}  // namespace kit
