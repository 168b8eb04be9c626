/*
 * Turns sprite paths into small picture ids by looking up the recipe and reusing the index of one
 * already held.
 */
#include "platform/render/art/PictureTable.h"

PictureTable::PictureTable(const ArtRegistry& art) : art_(art) { recipes_.push_back(&art_.Placeholder()); }

ImageId PictureTable::Find(std::string_view spritePath) {
  if (auto it = byPath_.find(spritePath); it != byPath_.end()) return it->second;
  const ArtRecipe* recipe = art_.Find(spritePath);
  ImageId id = 0;
  if (recipe) {
    for (std::size_t i = 1; i < recipes_.size(); ++i)
      if (recipes_[i] == recipe) id = static_cast<ImageId>(i);
    if (id == 0) {
      recipes_.push_back(recipe);
      id = static_cast<ImageId>(recipes_.size() - 1);
    }
  }
  // Past the cap an unknown path still gets 0 but is not remembered; a path with a recipe is
  // stored regardless.
  if (recipe || byPath_.size() < kMaxNamedPaths) byPath_.emplace(std::string(spritePath), id);
  return id;
}
