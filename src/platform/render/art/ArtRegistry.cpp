// ArtRegistry lookups and the placeholder picture of unknown paths.
#include "platform/render/art/ArtRegistry.h"

// Maps picture paths to drawing recipes: a lookup tries exact names, then aliases, then the
// longest matching prefix, and yields null, not the placeholder built here, when all three miss.
ArtRegistry::ArtRegistry() {
  // Magenta and black squares with a cross: impossible to mistake for game art.
  placeholder_.width = 64;
  placeholder_.height = 64;
  placeholder_.draw = [](Painter& p) {
    const Color magenta{1, 0, 1, 1}, black{0, 0, 0, 1};
    p.MoveTo(0, 0);
    p.LineTo(64, 0);
    p.LineTo(64, 64);
    p.LineTo(0, 64);
    p.Close();
    p.Fill(Paint::Solid(magenta));
    // Squares whose column and row add up to an even number, 8 of the 16, gather in one path for a
    // single black fill.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if ((x + y) % 2 == 0) {
          const float fx = static_cast<float>(x) * 16, fy = static_cast<float>(y) * 16;
          p.MoveTo(fx, fy);
          p.LineTo(fx + 16, fy);
          p.LineTo(fx + 16, fy + 16);
          p.LineTo(fx, fy + 16);
          p.Close();
        }
    p.Fill(Paint::Solid(black));
    p.MoveTo(6, 6);
    p.LineTo(58, 58);
    p.MoveTo(58, 6);
    p.LineTo(6, 58);
    p.Stroke(Paint::Solid(Color{1, 1, 1, 1}), 5);
  };
}

void ArtRegistry::Add(std::string path, ArtRecipe recipe) { exact_[std::move(path)] = std::move(recipe); }

void ArtRegistry::AddPrefix(std::string prefix, ArtRecipe recipe) { prefixes_[std::move(prefix)] = std::move(recipe); }

bool ArtRegistry::AddAlias(std::string alias, std::string_view existing) {
  // Only exact names count as targets, so the recipe must be added first and an alias of an alias
  // is refused.
  if (exact_.find(existing) == exact_.end()) return false;
  // Keeps the name, not the recipe, so replacing the recipe later also shows through the alias.
  aliases_[std::move(alias)] = std::string(existing);
  return true;
}

const ArtRecipe* ArtRegistry::Find(std::string_view path) const {
  if (auto it = exact_.find(path); it != exact_.end()) return &it->second;
  if (auto a = aliases_.find(path); a != aliases_.end()) {
    if (auto it = exact_.find(a->second); it != exact_.end()) return &it->second;
  }
  const ArtRecipe* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, recipe] : prefixes_) {
    // For "a/b/c", prefix "a/b/" (4) beats "a/" (2) in either order; >= lets an empty prefix match
    // too.
    if (prefix.size() >= bestLength && path.substr(0, prefix.size()) == prefix) {
      best = &recipe;
      bestLength = prefix.size();
    }
  }
  return best;
}
