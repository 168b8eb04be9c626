// SceneRenderer: one pass over the live objects gathers what is drawn, a sort puts it in
// sorting order, and each item becomes one or a few Renderer calls.
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "platform/shapes/VectorShape.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// An object's own placement in the world: position, turn about z, and scale.
Affine2D ObjectToWorld(const Transform& t) {
  // The product applies right to left: scale first, then the turn, then the move. In another order
  // the position would itself be scaled or turned about the world's origin. Only z rotation and
  // the x and y parts are used.
  const Vector3 p = t.position();
  const Vector3 s = t.lossyScale();
  return Affine2D::Translation(p.x, p.y) * Affine2D::Rotation(t.worldRotationZ() * kDegToRad) *
         Affine2D::Scaling(s.x, s.y);
}

// The sorting order of the sprite an effect belongs to (its own object's or the nearest
// parent's), so a projectile's trail draws with the projectile.
int OwnerOrder(const GameObject& o) {
  // The walk starts at the object itself, so its own sprite wins over a parent's; with no sprite
  // up to the root the effect sorts at 0.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const auto* s = t->gameObject().GetComponent<SpriteRenderer>()) return s->sortingOrder;
  return 0;
}

}  // namespace

Affine2D SceneRenderer::WorldToScreen(const Camera& camera, const Screen& screen) {
  const float k = camera.WorldPerPixel(screen);
  // Written as !(k > 0) so that NaN is caught along with zero and negatives; everything then
  // collapses to one point instead of dividing by zero.
  if (!(k > 0)) return Affine2D::Scaling(0, 0);
  const Vector3 c = camera.transform().position();
  const float inv = 1.0f / k;
  // The camera's position lands on the screen's centre, and the negative y scale turns world-up
  // into screen-down. With 800 by 600 pixels, k = 0.01 and the camera at (2, 1), inv is 100 and
  // the world point (2, 1) gives x = 200 + 400 - 200 = 400, y = -100 + 300 + 100 = 300.
  return {inv, 0, 0, -inv, screen.width * 0.5f - c.x * inv, screen.height * 0.5f + c.y * inv};
}

// Runs gather, sort, draw and sweep in that order between BeginFrame and EndFrame. Without a main
// camera the frame is cleared to black and the world is skipped, but both hooks still run.
void SceneRenderer::Render(Engine& engine, const Screen& screen, Renderer& renderer) {
  stats_ = {};
  Camera* camera = engine.mainCamera();
  const Color clear = camera ? camera->backgroundColor : Color::Black();
  renderer.BeginFrame(screen.width, screen.height, clear);
  if (behindWorld) behindWorld(renderer, screen);

  if (camera) {
    // The items hold bare component pointers, so the list is refilled each time the world is drawn
    // and read only within this call.
    items_.clear();
    std::uint32_t seq = 0;
    for (GameObject* o : engine.scene().Objects()) {
      if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
      for (const auto& c : o->components()) {
        if (!c->enabled() || c->IsDestroyed()) continue;
        const Component* comp = c.get();
        if (const auto* s = dynamic_cast<const SpriteRenderer*>(comp)) {
          items_.push_back({s->sortingOrder, 0, seq++, Kind::Sprite, comp});
        } else if (const auto* t = dynamic_cast<const TextMesh*>(comp)) {
          if (!t->text.empty()) items_.push_back({t->sortingOrder, 0, seq++, Kind::Text, comp});
        } else if (const auto* p = dynamic_cast<const ParticleSystem*>(comp)) {
          // The sub-order of -1 puts the effect before everything else of the same order, not just
          // its own sprite: an effect owned by a sprite at order 5 sorts as (5, -1), ahead of each
          // (5, 0).
          if (!p->particles().empty()) items_.push_back({OwnerOrder(*o), -1, seq++, Kind::Particles, comp});
        } else if (const auto* v = dynamic_cast<const VectorShape*>(comp)) {
          if (!v->paths().empty()) items_.push_back({v->sortingOrder, 0, seq++, Kind::Shape, comp});
        }
      }
    }
    // std::sort is not stable, but seq differs for each item, so no two compare equal and
    // overlapping items of one order keep the same stacking from frame to frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.sub != b.sub) return a.sub < b.sub;
      return a.seq < b.seq;
    });
    const Affine2D worldToScreen = WorldToScreen(*camera, screen);
    const float k = camera->WorldPerPixel(screen);
    const float pixelsPerUnit = k > 0 ? 1.0f / k : 0;
    for (const Item& item : items_) {
      switch (item.kind) {
        case Kind::Sprite:
          DrawSprite(*item.component, worldToScreen, renderer);
          break;
        case Kind::Text:
          DrawTextMesh(*item.component, worldToScreen, renderer);
          break;
        case Kind::Particles:
          DrawParticles(*item.component, worldToScreen, pixelsPerUnit, renderer);
          break;
        case Kind::Shape:
          DrawShape(*item.component, worldToScreen, renderer);
          break;
      }
    }
    // Must follow the drawing loop, since drawing a shape is what marks its cache entry as seen.
    SweepShapeCache();
  }

  if (overWorld) overWorld(renderer, screen);
  renderer.EndFrame();
}

void SceneRenderer::DrawSprite(const Component& c, const Affine2D& worldToScreen, Renderer& r) {
  // The cast is unchecked; it relies on Render having set the item's kind from a dynamic_cast. The
  // other draw methods rely on the same.
  const auto& s = static_cast<const SpriteRenderer&>(c);
  if (s.sprite.empty() || s.color.a <= 0) return;
  // The picture's unit square, y downwards, onto the sprite's box centred on the object.
  const float w = s.flipX ? -s.size.x : s.size.x;
  // Centres the unit square, then sizes it with y turned up. For a size of 2 by 1 the picture's
  // top-left (0, 0) becomes (-0.5, -0.5), then (-1, 0.5) in object space; with flipX it becomes
  // (1, 0.5), which mirrors the picture.
  const Affine2D unit =
      ObjectToWorld(s.transform()) * Affine2D::Scaling(w, -s.size.y) * Affine2D::Translation(-0.5f, -0.5f);
  r.DrawImage(r.Image(s.sprite), worldToScreen * unit, s.color);
  ++stats_.sprites;
}

void SceneRenderer::DrawTextMesh(const Component& c, const Affine2D& worldToScreen, Renderer& r) {
  const auto& t = static_cast<const TextMesh&>(c);
  if (t.color.a <= 0 || !(t.characterSize > 0)) return;
  TextSpan span{t.text, t.color, FontFace::Regular};
  TextStyle style;
  style.size = t.characterSize;
  style.wrap = false;
  // A box width of 0 makes the block take the text's own size, which the centring below needs in
  // text_.width and text_.height.
  LayoutText(r.fonts(), &span, 1, style, 0, 0, text_);
  // Centred on the object, in world units, y downwards inside the block.
  const Affine2D block = ObjectToWorld(t.transform()) * Affine2D::Scaling(1, -1) *
                         Affine2D::Translation(-text_.width * 0.5f, -text_.height * 0.5f);
  r.DrawText(text_, worldToScreen * block, 1);
  ++stats_.texts;
}

void SceneRenderer::DrawParticles(const Component& c, const Affine2D& worldToScreen, float pixelsPerUnit, Renderer& r) {
  const auto& p = static_cast<const ParticleSystem&>(c);
  dots_.clear();
  // Half the particle size in pixels: size 0.2 at 100 pixels per unit gives a radius of 10. The
  // object's scale does not enter.
  const float radius = p.size * 0.5f * pixelsPerUnit;
  for (const ParticleSystem::Particle& q : p.particles()) {
    // A lifetime of zero or less counts as fully aged, which avoids the division and shows
    // endColor.
    const float life = q.lifetime > 0 ? p.AgeOf(q) / q.lifetime : 1;
    const Vector3 here = p.PositionOf(q);
    const Point2 at = worldToScreen.Apply(here.x, here.y);
    dots_.push_back({at.x, at.y, radius, Color::Lerp(p.startColor, p.endColor, life)});
  }
  r.DrawParticles(dots_.data(), dots_.size());
  ++stats_.particleSystems;
  stats_.particles += static_cast<std::int32_t>(dots_.size());
}

// The reference points into shapes_, so it holds only until the next call adds an entry or the
// sweep removes some; DrawShape uses it at once.
const PathData& SceneRenderer::ShapePathData(const VectorShape& shape) {
  const ObjectId id = shape.gameObject().id();
  for (ShapeEntry& e : shapes_) {
    if (e.shape == &shape && e.object == id) {
      e.seen = true;
      if (e.geometry != shape.geometryRevision()) {
        BuildPath(shape, e.path);
        e.geometry = shape.geometryRevision();
      }
      return e.path;
    }
  }
  // The entry goes in with an empty path, which is then built in place, so the curves are not
  // copied into the cache.
  shapes_.push_back({&shape, id, shape.geometryRevision(), true, {}});
  BuildPath(shape, shapes_.back().path);
  return shapes_.back().path;
}

void SceneRenderer::BuildPath(const VectorShape& shape, PathData& out) {
  out.Clear();
  for (const ShapePath& path : shape.paths()) {
    bool first = true;
    Vector3 last;
    for (const QuadraticSegment& s : path.segments) {
      if (first) {
        // Only a path's first segment moves the pen; a later one that starts where the last ended
        // adds just its curve, keeping the outline joined.
        out.MoveTo(s.start.x, s.start.y);
      } else if (!(s.start == last)) {
        out.LineTo(s.start.x, s.start.y);  // a gap between segments is bridged
      }
      out.QuadTo(s.control.x, s.control.y, s.end.x, s.end.y);
      last = s.end;
      first = false;
    }
    // A path without segments adds nothing, so no Close is written without a MoveTo before it.
    if (path.closed && !first) out.Close();
  }
}

void SceneRenderer::SweepShapeCache() {
  // Shapes not drawn this frame (destroyed, hidden) leave the cache, so it holds at most
  // the shapes of one frame.
  std::erase_if(shapes_, [](const ShapeEntry& e) { return !e.seen; });
  // Cleared for the survivors, so that each must be drawn again next time to stay.
  for (ShapeEntry& e : shapes_) e.seen = false;
}

void SceneRenderer::DrawShape(const Component& c, const Affine2D& worldToScreen, Renderer& r) {
  const auto& v = static_cast<const VectorShape&>(c);
  const PathData& path = ShapePathData(v);
  // ShapePathData has already marked the entry as seen, so a shape with no curves stays cached
  // though it is neither drawn nor counted.
  if (path.empty()) return;
  // Open paths are outlines only: a fill would close them.
  bool anyClosed = false;
  for (const ShapePath& p : v.paths()) anyClosed = anyClosed || p.closed;
  PathStyle style;
  style.fill = anyClosed ? v.fillColor() : Color::Clear();
  style.outline = v.outlineColor();
  // Passed on unscaled, because PathStyle takes local units and the object's scale reaches the
  // backend in the matrix.
  style.outlineWidth = v.outlineWidth();
  r.DrawPath(path, worldToScreen * ObjectToWorld(v.transform()), style);
  ++stats_.shapes;
}
