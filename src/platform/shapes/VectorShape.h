// VectorShape: a filled and outlined figure made of paths of quadratic curve segments,
// drawn at its object's transform. Every change bumps a revision, so the renderer redraws
// (and re-flattens) a shape only after it has changed, never merely because a frame passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/shapes/Tessellation.h"

class VectorShape : public Behaviour<VectorShape> {
 public:
  int sortingOrder = 0;  // higher draws later (on top), among sprites and texts alike

  const Color& fillColor() const { return fillColor_; }
  const Color& outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }  // local units; 0 draws no outline
  const std::vector<ShapePath>& paths() const { return paths_; }
  // One path's segments; an empty list for a path the shape does not have.
  const std::vector<QuadraticSegment>& segments(std::size_t path = 0) const;

  // Setting the value a shape already has is not a change: the visuals assign their
  // colours and curves every frame, and a still face must cost nothing to draw.
  void SetFillColor(const Color& c);
  void SetOutlineColor(const Color& c);
  void SetOutlineWidth(float width);
  void SetPaths(std::vector<ShapePath> paths);
  // Replaces one path's segments, adding open paths up to that index if needed.
  void SetSegments(std::vector<QuadraticSegment> segments, std::size_t path = 0);

  // Grows with every change of how the shape looks: compare with the one last drawn.
  std::uint64_t revision() const { return revision_; }
  // Grows only when the paths change: colours and widths need no new flattening.
  std::uint64_t geometryRevision() const { return geometryRevision_; }

  // The paths flattened to polylines within `tolerance` local units. The result is kept
  // until the paths change or a finer tolerance is asked for; the tolerance is rounded
  // down to a power of two first, so a shape whose on-screen size drifts a little each
  // frame (the enemy's grow-in) is not flattened again every frame.
  const ShapeTessellation& Tessellate(float tolerance) const;
  // How many times the paths were actually flattened (the cache's misses).
  std::int32_t tessellationCount() const { return tessellationCount_; }

 private:
  void Changed(bool geometry);

  Color fillColor_ = Color::White();
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0;
  std::vector<ShapePath> paths_;
  std::uint64_t revision_ = 1;
  std::uint64_t geometryRevision_ = 1;

  mutable ShapeTessellation cache_;
  mutable bool cacheValid_ = false;
  mutable std::int32_t tessellationCount_ = 0;
};
