// CairoPainter: the Painter vocabulary of the game's pictures, drawn with Cairo.
#pragma once

#include "platform/render/art/Painter.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CairoPainter : public Painter {
 public:
  explicit CairoPainter(cairo_t* cr) : cr_(cr) {}

  void Save() override;
  void Restore() override;
  void Translate(float x, float y) override;
  void Scale(float sx, float sy) override;
  void Rotate(float radians) override;
  void MoveTo(float x, float y) override;
  void LineTo(float x, float y) override;
  void QuadTo(float cx, float cy, float x, float y) override;
  void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
  void Arc(float cx, float cy, float r, float a0, float a1) override;
  void Close() override;
  void Fill(const Paint& paint, bool keep) override;
  void Stroke(const Paint& paint, float width, bool keep) override;

 private:
  void SetSource(const Paint& paint);
  cairo_t* cr_;
};

// A new ARGB image of `width` by `height` pixels holding the recipe drawn to fill it.
struct ArtRecipe;
cairo_surface_t* RasteriseRecipe(const ArtRecipe& recipe, int width, int height);
