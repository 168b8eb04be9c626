// Renderer: what a drawing backend offers the scene renderer. Everything is in screen
// pixels (y downwards) after the transform each call carries; images are named by the
// game's sprite paths and held by the backend. A backend may draw at once (Cairo) or
// record the calls into a command buffer and hand them over once per frame (a browser).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/Screen.h"
#include "platform/Vector3.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Text.h"

using ImageId = std::int32_t;

// A soft round dot of a particle effect, already in screen pixels.
struct ParticleDot {
  float x = 0, y = 0, radius = 1;
  Color color = Color::White();
};

// A path of straight and quadratic segments in the shape's local units.
struct PathData {
  enum class Verb : std::uint8_t { MoveTo, LineTo, QuadTo, Close };
  std::vector<Verb> verbs;
  std::vector<float> points;  // MoveTo/LineTo: x, y; QuadTo: cx, cy, x, y

  void Clear() {
    verbs.clear();
    points.clear();
  }
  void MoveTo(float x, float y) { Push(Verb::MoveTo, {x, y}); }
  void LineTo(float x, float y) { Push(Verb::LineTo, {x, y}); }
  void QuadTo(float cx, float cy, float x, float y) {
    verbs.push_back(Verb::QuadTo);
    points.insert(points.end(), {cx, cy, x, y});
  }
  void Close() { verbs.push_back(Verb::Close); }
  bool empty() const { return verbs.empty(); }

 private:
  void Push(Verb v, std::initializer_list<float> p) {
    verbs.push_back(v);
    points.insert(points.end(), p);
  }
};

struct PathStyle {
  Color fill = Color::White();  // alpha 0: no fill
  Color outline = Color::Black();
  float outlineWidth = 0;  // local units; 0: no outline
  bool evenOdd = false;    // fill rule for paths that cut holes
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // A frame of `width` by `height` pixels, first filled with `clear`.
  virtual void BeginFrame(int width, int height, const Color& clear) = 0;
  // The frame is complete (a window shows it, a file may be written from it).
  virtual void EndFrame() = 0;

  // The image drawn under a sprite path. Unknown paths give a visible placeholder, never
  // an error; the same path always gives the same id.
  virtual ImageId Image(std::string_view spritePath) = 0;
  // The picture's size in its recipe's units, and the border that a frame keeps unstretched.
  struct ImageInfo {
    float width = 1, height = 1;
    float slice = 0;  // 0: the whole picture stretches
  };
  virtual ImageInfo Info(ImageId image) = 0;

  // Draws the part `source` of the image (in fractions of its size, (0,0)-(1,1) the whole
  // picture, y downwards) onto the unit square mapped by `unitToScreen`. The image's
  // colours are multiplied by `tint`, and its alpha by the tint's alpha.
  virtual void DrawImage(ImageId image, const Affine2D& unitToScreen, const Color& tint,
                         const Rect& source = {0, 0, 1, 1}) = 0;
  // A framed picture cut three by three: the screen cuts (whole pixels, so neighbouring
  // pieces meet without a seam) and the same cuts in the picture, in fractions of its size.
  struct SlicedPicture {
    float xs[4], ys[4];
    float us[4], vs[4];
  };
  // The nine pieces, each as DrawImage draws it; a backend may keep them composed at their
  // drawn size and copy that instead (a list of equal cards is one picture drawn many times).
  virtual void DrawSliced(ImageId image, const SlicedPicture& s, const Color& tint) {
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const float w = s.xs[i + 1] - s.xs[i], h = s.ys[j + 1] - s.ys[j];
        if (!(w > 0) || !(h > 0)) continue;
        DrawImage(image, Affine2D::Translation(s.xs[i], s.ys[j]) * Affine2D::Scaling(w, h), tint,
                  {s.us[i], s.vs[j], s.us[i + 1] - s.us[i], s.vs[j + 1] - s.vs[j]});
      }
  }
  virtual void FillRect(const Rect& screenRect, const Color& color) = 0;
  virtual void DrawParticles(const ParticleDot* dots, std::size_t count) = 0;
  virtual void DrawPath(const PathData& path, const Affine2D& localToScreen, const PathStyle& style) = 0;
  // A laid-out block; `opacity` multiplies every run's alpha.
  virtual void DrawText(const TextBlock& block, const Affine2D& blockToScreen, float opacity) = 0;

  // A layer the backend may keep between frames. When it kept the layer last drawn under
  // `key`, DrawKeptLayer draws that picture and returns true, and the caller skips the
  // layer's calls; otherwise they go between BeginKeptLayer and EndKeptLayer, which draws
  // them as usual and may keep the result. Backends that keep nothing draw as they come.
  virtual bool DrawKeptLayer(std::uint64_t /*key*/) { return false; }
  virtual void BeginKeptLayer(std::uint64_t /*key*/) {}
  virtual void EndKeptLayer() {}

  // Nested clipping to screen rectangles or to a closed path (intersected with the
  // enclosing clip); each push has its pop.
  virtual void PushClip(const Rect& screenRect) = 0;
  virtual void PushClipPath(const PathData& path, const Affine2D& localToScreen) = 0;
  virtual void PopClip() = 0;

  // The metrics text is laid out with, the same the backend draws with.
  virtual const FontMetrics& fonts() const = 0;
};
