// Change tracking and the flattening cache of vector shapes.
#include "platform/shapes/VectorShape.h"

#include <utility>

const std::vector<QuadraticSegment>& VectorShape::segments(std::size_t path) const {
  // Static because a reference is returned, which must stay valid after the call.
  static const std::vector<QuadraticSegment> kNone;
  return path < paths_.size() ? paths_[path].segments : kNone;
}

// The setters call this only after storing a differing value; old polylines stay in the cache,
// marked stale, until the next Tessellate.
void VectorShape::Changed(bool geometry) {
  ++revision_;
  if (geometry) {
    ++geometryRevision_;
    cacheValid_ = false;
  }
}

void VectorShape::SetFillColor(const Color& c) {
  if (fillColor_ == c) return;
  fillColor_ = c;
  Changed(false);
}

void VectorShape::SetOutlineColor(const Color& c) {
  if (outlineColor_ == c) return;
  outlineColor_ = c;
  Changed(false);
}

void VectorShape::SetOutlineWidth(float width) {
  if (outlineWidth_ == width) return;
  outlineWidth_ = width;
  Changed(false);
}

void VectorShape::SetPaths(std::vector<ShapePath> paths) {
  if (paths_ == paths) return;
  paths_ = std::move(paths);
  Changed(true);
}

void VectorShape::SetSegments(std::vector<QuadraticSegment> segments, std::size_t path) {
  // An index past the end counts as a change even with no segments: index 2 on an empty shape
  // leaves three open paths.
  if (path < paths_.size() && paths_[path].segments == segments) return;
  if (path >= paths_.size()) paths_.resize(path + 1);
  paths_[path].segments = std::move(segments);
  Changed(true);
}

// A request of 0.3 flattens at 0.25; a later 0.9 (rounded to 0.5) reuses that, while 0.2 (rounded
// to 0.125) flattens again. The returned reference is the cache itself, so a later re-flattening
// changes what it shows.
const ShapeTessellation& VectorShape::Tessellate(float tolerance) const {
  const float rounded = RoundTolerance(tolerance);
  // A coarser request is served by the finer polylines already made; only a finer one,
  // or new paths, need the work again.
  if (cacheValid_ && cache_.tolerance <= rounded) return cache_;
  cache_.polylines.clear();
  cache_.polylines.reserve(paths_.size());
  for (const ShapePath& p : paths_) cache_.polylines.push_back(TessellatePath(p, rounded));
  cache_.tolerance = rounded;
  cacheValid_ = true;
  ++tessellationCount_;
  return cache_;
}
