// How the kit's stored texts name other assets: by the asset's name (null for none),
// resolved back through the registry that owns the variable being loaded.
#pragma once

#include <string>

#include "platform/Json.h"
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

}  // namespace kit
