/*
 * Builds the scene and its services, then advances the game one frame at a time. Frame sets the
 * clock first, so starts, input handlers and updates all read the same time, and delivers queued
 * input before the updates. A press remembers its collider and that object's id across frames, and
 * the release looks the id up before using the pointer.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Scene.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"

Engine::Engine(Clock& clock, Prefs& prefs, std::uint64_t seed)
    : random(seed),
      clock_(&clock),
      prefs_(&prefs),
      gameAnalytics_(std::make_unique<GameAnalyticsSdk>()),
      appMetrics_(std::make_unique<AppMetricsSdk>()),
      ads_(std::make_unique<AdMediationSdk>()),
      scene_(std::make_unique<Scene>(*this, time)) {}

// The scene goes first: its components' OnDestroy may still read the engine's services.
Engine::~Engine() { scene_.reset(); }

void Engine::SetAds(std::unique_ptr<AdMediationSdk> ads) { ads_ = std::move(ads); }

Camera* Engine::mainCamera() {
  if (mainCamera_ && !mainCamera_->IsDestroyed()) return mainCamera_;
  mainCamera_ = scene_->FindObjectOfType<Camera>();
  return mainCamera_;
}

void Engine::SetScreen(int width, int height, const Rect& safeArea) {
  screen.width = width;
  screen.height = height;
  screen.safeArea = safeArea;
  NoticeScreenChange();
}

void Engine::NoticeScreenChange() {
  if (screen == heardScreen_) return;
  // Recorded before the handlers run, so one that calls SetScreen with the same values does not
  // set off another round.
  heardScreen_ = screen;
  OnScreenChanged.Invoke();
}

void Engine::Frame(float realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;  // a clock that ran backwards, or NaN
  OnBeforeFrame.Invoke();
  NoticeScreenChange();
  time.unscaledDeltaTime = realSeconds;
  // With maximumDeltaTime 0.1 and timeScale 2, a 0.5 s frame moves time by 0.2 but unscaledTime by
  // the full 0.5.
  const float clipped = std::min(realSeconds, time.maximumDeltaTime);
  time.deltaTime = clipped * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += realSeconds;
  time.frameCount += 1;

  Scene& s = *scene_;
  s.RunStarts();

  std::vector<PointerEvent> events;
  // Input queued by a handler lands in the emptied member queue and waits for the next frame,
  // leaving this loop's vector untouched.
  events.swap(pointerQueue_);
  for (const PointerEvent& e : events) DeliverPointer(e);
  std::vector<Key> keys;
  keys.swap(keyQueue_);
  for (Key k : keys)
    if (keyHandler) keyHandler(k);

  s.RunUpdates();
  s.scheduler().Run(time.time, time.frameCount);
  s.physics().Step();
  s.RunLateUpdates();
  s.FlushDestroyed();
  // Looked up by id, since after the flush the pointer may refer to a freed collider.
  if (pressed_ && !s.FindById(pressedObject_)) pressed_ = nullptr;
  OnAfterFrame.Invoke();
}

void Engine::DeliverPointer(const PointerEvent& e) {
  pointer.x = e.x;
  pointer.y = e.y;
  if (e.phase == PointerPhase::Press) pointer.down = true;
  if (e.phase == PointerPhase::Release) pointer.down = false;

  if (uiPointerHandler && uiPointerHandler(e)) return;
  Camera* cam = mainCamera();
  if (!cam) return;
  const Vector3 world = cam->ScreenToWorldPoint(screen, e.x, e.y);
  auto notify = [](Collider& c, auto member) {
    GameObject& o = c.gameObject();
    // Indexed, with the size read again each turn, because a callback may add components and
    // reallocate the vector.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      Component* comp = o.components()[i].get();
      if (comp->isActiveAndEnabled()) (comp->*member)();
    }
  };
  if (e.phase == PointerPhase::Press) {
    pressed_ = scene_->physics().ColliderAt(world);
    pressedObject_ = pressed_ ? pressed_->gameObject().id() : 0;
    if (pressed_) notify(*pressed_, &Component::OnMouseDown);
  } else if (e.phase == PointerPhase::Release) {
    Collider* was = pressed_;
    pressed_ = nullptr;
    if (was && scene_->FindById(pressedObject_)) {
      notify(*was, &Component::OnMouseUp);
      // Dragging off the collider before letting go gives OnMouseUp alone.
      if (scene_->physics().ColliderAt(world) == was) notify(*was, &Component::OnMouseUpAsButton);
    }
  }
}
