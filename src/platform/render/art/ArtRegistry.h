// ArtRegistry: the pictures our code draws, by the sprite paths the game loads. A recipe
// is a size and a drawing in Painter calls; a backend rasterises each one once. Paths
// nobody registered get a loud placeholder, so a missing picture shows instead of failing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/art/Painter.h"

struct ArtRecipe {
  // Size in pixels on the 720 x 1280 reference screen; backends may rasterise larger.
  int width = 64;
  int height = 64;
  // A frame or panel: the border, in the same units, that keeps its size when the
  // picture is stretched over a larger rectangle (0: the whole picture stretches).
  float slice = 0;
  std::function<void(Painter&)> draw;
};

class ArtRegistry {
 public:
  ArtRegistry();

  // Exact paths win over prefixes; among prefixes, the longest.
  void Add(std::string path, ArtRecipe recipe);
  void AddPrefix(std::string prefix, ArtRecipe recipe);
  // Another name for a path already added (the scene and the visuals may name one picture
  // in two ways); both names give the same recipe, drawn once.
  bool AddAlias(std::string alias, std::string_view existing);

  // Null for a path nobody registered.
  const ArtRecipe* Find(std::string_view path) const;
  const ArtRecipe& Placeholder() const { return placeholder_; }
  std::size_t size() const { return exact_.size() + prefixes_.size(); }  // aliases not counted
  template <class F>
  void ForEachPath(F&& f) const {
    for (const auto& [path, recipe] : exact_) f(path, recipe);
  }

 private:
  std::map<std::string, ArtRecipe, std::less<>> exact_;
  std::map<std::string, ArtRecipe, std::less<>> prefixes_;
  std::map<std::string, std::string, std::less<>> aliases_;
  ArtRecipe placeholder_;
};
