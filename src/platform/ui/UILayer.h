// UILayer: a root of UI elements drawn over the world, laid out on a reference resolution
// of 1080 x 1920 scaled to the screen by its width or its height. Layers draw in sort
// order (lower first) and the topmost takes the pointer first. The layer also sits in
// the world so that its elements' world positions line up with the camera's view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/ui/Vector2.h"

class Camera;
class Engine;
class RectTransform;
class Scene;

class UILayer final : public Behaviour<UILayer> {
 public:
  enum class Match { Width, Height };

  UILayer() = default;
  UILayer(const UILayer& other);
  ~UILayer() override;

  Vector2 referenceResolution{1080, 1920};
  // Which screen side the reference side is scaled to: a taller screen matched by width
  // gets a taller layer, one matched by height a narrower one.
  Match match = Match::Width;
  int sortOrder = 0;
  // Whose world the elements' Transforms live in; null: the engine's main camera, and
  // with no camera at all, screen pixels with y upwards from the lower-left corner.
  Camera* worldCamera = nullptr;

  // Screen pixels per layer unit for a screen.
  float ScaleFactor(const Screen& screen) const;
  // As of the last layout.
  float scaleFactor() const { return scale_; }
  // The layer's size in its units, as of the last layout.
  Vector2 size() const { return size_; }

  // Places every active element under the layer for the engine's current screen.
  void Layout();
  // The elements placed by the last layout, in drawing order (parents before children,
  // earlier siblings first).
  const std::vector<RectTransform*>& elements() const { return elements_; }

  // The scene's active layers, lowest sort order first (ties: the earlier enabled first).
  static void ActiveLayers(const Scene& scene, std::vector<UILayer*>& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parent;
  void Place(RectTransform& rt, const Parent& parent);
  void PlaceChildren(RectTransform& rt, const Parent& me);
  void Unregister();

  std::vector<RectTransform*> elements_;
  float scale_ = 1;
  Vector2 size_;
  std::uint64_t order_ = 0;  // when it was enabled, for ties of sortOrder
  bool registered_ = false;
};

// Lays out every active layer of the engine's scene. Readers of the UI (the pointer
// routing, the draw list, the raycast) call it first; the installed input also runs it
// after every frame, so Transforms of UI elements are current for the game's code.
void LayoutUI(Engine& engine);

// A new live layer object with its rect transform.
UILayer& CreateUILayer(Scene& scene, std::string name, int sortOrder = 0);
