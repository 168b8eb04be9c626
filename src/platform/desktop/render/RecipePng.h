// RecipePng: one picture recipe drawn into a PNG file of its own, at any pixel size, for
// pictures that leave the game (a launcher's icons).
#pragma once

#include <string>

struct ArtRecipe;

// The recipe drawn to fill `width` by `height` pixels, written to `path`; false, with the
// reason, when the file cannot be written.
bool WriteRecipePng(const ArtRecipe& recipe, int width, int height, const std::string& path, std::string* error);
