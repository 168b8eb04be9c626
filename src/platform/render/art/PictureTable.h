// PictureTable: the game's pictures numbered as every backend numbers them. Id 0 is the
// placeholder, which every unknown path gets; paths that share a recipe (a prefix rule)
// share an id, so the picture is drawn once; and the table of names stays bounded however
// many unknown names come, so a stream of them cannot grow it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/art/ArtRegistry.h"

class PictureTable {
 public:
  static constexpr std::size_t kMaxNamedPaths = 512;

  explicit PictureTable(const ArtRegistry& art);

  // The same path always gives the same id; a new recipe takes the next id (size() grows).
  ImageId Find(std::string_view spritePath);
  // The recipe of an id; ids out of range are the placeholder's.
  const ArtRecipe& Recipe(ImageId id) const { return *recipes_[static_cast<std::size_t>(Valid(id))]; }
  ImageId Valid(ImageId id) const {
    return id < 0 || static_cast<std::size_t>(id) >= recipes_.size() ? 0 : id;
  }

  std::size_t size() const { return recipes_.size(); }
  std::size_t namedPaths() const { return byPath_.size(); }

 private:
  const ArtRegistry& art_;
  std::vector<const ArtRecipe*> recipes_;  // 0 is the placeholder
  std::map<std::string, ImageId, std::less<>> byPath_;
};
