// UILayer: a root of UI elements drawn over the world, laid out on a reference resolution
// of 1080 x 1920 scaled to the screen by its width or its height. Layers draw in sort
// order (lower first) and the topmost takes the pointer first. The layer also sits in
// the world so that its elements' world positions line up with the camera's view.
//
// The layout is kept, not redone: a pass places again only the elements marked since the
// last one (their setters, their Transform, their components, activation or parent mark
// them), and the whole layer only when the screen, the safe area or the layer changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/Vector3.h"
#include "platform/ui/Vector2.h"

class Camera;
class Engine;
class Slider;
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
  // Places what changed since the last pass: the marked elements, or everything when the
  // screen changed. Nothing to do costs a few comparisons.
  void LayOutChanges();
  // The next pass places the whole layer, for a change nothing else announces.
  void MarkAllDirty() { needsFull_ = true; }
  // Whether the screen, the safe area or the layer's own settings changed since the last
  // full pass (a moved camera only moves the layer in the world).
  bool ScreenChanged() const;
  // The elements placed by the last layout, in drawing order (parents before children,
  // earlier siblings first). An element taken off since has left an empty (null) slot
  // until the next pass.
  const std::vector<RectTransform*>& elements() const { return elements_; }
  // Elements placed by passes so far, for tests and benchmarks.
  std::uint64_t placements() const { return placements_; }

  // The scene's active layers, lowest sort order first (ties: the earlier enabled first).
  static void ActiveLayers(const Scene& scene, std::vector<UILayer*>& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;
  struct Parent;
  struct Seen {
    int width = -1, height = -1;
    Vector2 referenceResolution;
    Match match = Match::Width;
    Rect safeArea;
    const Camera* camera = nullptr;
    Vector3 cameraAt;
    float worldPerPixel = 0;
    Vector3 parentScale;
  };
  Seen Look() const;
  void PlaceRoot(RectTransform& own);
  void Place(RectTransform& rt, const Parent& parent, std::vector<RectTransform*>& out);
  void PlaceChildren(RectTransform& rt, const Parent& me, std::vector<RectTransform*>& out);
  void PlaceAgain(RectTransform& rt);
  static Parent ContextOf(RectTransform& rt);
  std::size_t IndexOf(const RectTransform& rt) const;
  std::size_t InsertionIndex(const RectTransform& parent, const RectTransform& child) const;
  // From the elements: one asks to be placed again, one leaves the list, one goes for good.
  void Mark(RectTransform& rt);
  void Remove(RectTransform& rt);
  void Forget(RectTransform& rt);
  void ForgetPlaced(RectTransform& rt);
  void ClearLists();
  void CloseHoles();
  void DriveFill(const RectTransform& slider, const Slider& s);
  void Unregister();

  std::vector<RectTransform*> elements_;
  std::vector<RectTransform*> dirty_;
  std::vector<RectTransform*> scratch_;
  std::size_t holes_ = 0;  // emptied slots of elements_, closed by the next pass
  Seen seen_;
  bool needsFull_ = true;
  std::uint64_t placements_ = 0;
  float scale_ = 1;
  Vector2 size_;
  std::uint64_t order_ = 0;  // when it was enabled, for ties of sortOrder
  bool registered_ = false;
};

// Brings every active layer of the engine's scene up to date, placing only what changed.
// Readers of the UI (the pointer routing, the draw list, the raycast) call it first; the
// installed input also runs it after every frame, so Transforms of UI elements are current
// for the game's code. Costs next to nothing when nothing changed.
void LayoutUI(Engine& engine);
// The next LayoutUI places every layer of the scene whole: for a change of the screen's
// shape or safe area announced by the platform.
void MarkUILayoutDirty(Engine& engine);

// A new live layer object with its rect transform.
UILayer& CreateUILayer(Scene& scene, std::string name, int sortOrder = 0);
