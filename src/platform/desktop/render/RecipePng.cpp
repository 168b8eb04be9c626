// A recipe through Cairo's rasteriser into a PNG.
#include "platform/desktop/render/RecipePng.h"

#include <cairo.h>

#include "platform/desktop/render/CairoPainter.h"

// Rasterises the recipe and saves the surface as PNG, one status carrying a failure from either
// step into the error text.
bool WriteRecipePng(const ArtRecipe& recipe, int width, int height, const std::string& path, std::string* error) {
  cairo_surface_t* surface = RasteriseRecipe(recipe, width, height);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
  // Released before the result is examined, so success and failure both free it.
  cairo_surface_destroy(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(status);
  return false;
}
