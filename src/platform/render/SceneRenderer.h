// SceneRenderer: turns what the scene holds into Renderer calls, reading and never
// changing it. The world seen by the main camera comes first (sprites, 3D texts, particle
// effects and vector shapes in sorting order), then the UI layers on top.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Screen.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"

class Engine;
class Camera;
class Component;
class VectorShape;

class SceneRenderer {
 public:
  // World units to screen pixels for the camera on that screen.
  static Affine2D WorldToScreen(const Camera& camera, const Screen& screen);

  // Draws one frame of the engine's scene at `screen`'s size.
  void Render(Engine& engine, const Screen& screen, Renderer& renderer);

  // Drawn between the camera's clear and the world (pictures behind everything), and
  // after the world (the UI layers). The UI toolkit's drawing is attached here.
  std::function<void(Renderer&, const Screen&)> behindWorld;
  std::function<void(Renderer&, const Screen&)> overWorld;

  struct Stats {
    std::int32_t sprites = 0, texts = 0, particleSystems = 0, particles = 0, shapes = 0;
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  enum class Kind : std::uint8_t { Sprite, Text, Particles, Shape };
  struct Item {
    int order;
    int sub;            // within one sorting order: particles just under their sprite
    std::uint32_t seq;  // scene order, the last tie-break
    Kind kind;
    const Component* component;
  };

  void DrawSprite(const Component& c, const Affine2D& worldToScreen, Renderer& r);
  void DrawTextMesh(const Component& c, const Affine2D& worldToScreen, Renderer& r);
  void DrawParticles(const Component& c, const Affine2D& worldToScreen, float pixelsPerUnit, Renderer& r);
  void DrawShape(const Component& c, const Affine2D& worldToScreen, Renderer& r);

  // A shape's curves as a path, rebuilt only when its geometry changed.
  struct ShapeEntry {
    const VectorShape* shape;
    std::uint64_t object;  // the owner's id: a freed shape's address may come back
    std::uint64_t geometry;
    bool seen;
    PathData path;
  };
  const PathData& ShapePathData(const VectorShape& shape);
  static void BuildPath(const VectorShape& shape, PathData& out);
  void SweepShapeCache();
  std::vector<ShapeEntry> shapes_;

  std::vector<Item> items_;
  std::vector<ParticleDot> dots_;
  TextBlock text_;
  PathData path_;
  Stats stats_;
};
