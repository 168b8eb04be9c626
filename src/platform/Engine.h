// Engine: the services every component reaches (time, random numbers, the local clock,
// the preference store, the logs, the screen, the application's facts) and the frame
// loop that drives the scene. Everything runs on the one thread that calls Frame().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Accessibility.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveTransfer.h"
#include "platform/Screen.h"
#include "platform/Time.h"

// What a component only points at stays a name here, so touching the scene, the store,
// the camera or an SDK does not rebuild every file that reads the time.
class AdMediationSdk;
class AppMetricsSdk;
class Camera;
class Clock;
class Collider;
class GameAnalyticsSdk;
class Prefs;
class Scene;
class UIFocus;

// Facts about the running application the game asks for.
struct Application {
  std::string systemLanguage = "en";  // "ru" or "en", from the device
  std::string identifier;  // in the stores; the front end names it
  std::string version;  // the build's version, as the front end that starts the game knows it
  SaveTransfer saveTransfer;  // the save's ways in and out of the game this front end offers
  bool developerMode = false;  // started for testers (`--dev`, the page's ?dev=1)
  // The device's own display wishes (a browser's prefers-reduced-motion and
  // prefers-contrast: more), which turn the game's switches on until the player sets them.
  bool prefersReducedMotion = false;
  bool prefersHighContrast = false;
  std::vector<std::string> openedUrls;  // what OpenURL was asked to open
  std::function<void(const std::string&)> urlOpener;
  void OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    if (urlOpener) urlOpener(url);
  }
};

class Engine {
 public:
  Engine(Clock& clock, Prefs& prefs, std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time time;
  Random random;
  Log log;
  Screen screen;
  Application application;
  Accessibility accessibility;
  Resources resources{Resources::DefaultRoot()};
  PointerState pointer;

  Clock& clock() const { return *clock_; }
  Prefs& prefs() const { return *prefs_; }
  Scene& scene() { return *scene_; }

  // The SDKs the game talks to; the ad service can be replaced by a working stand-in.
  GameAnalyticsSdk& gameAnalytics() const { return *gameAnalytics_; }
  AppMetricsSdk& appMetrics() const { return *appMetrics_; }
  AdMediationSdk& ads() { return *ads_; }
  void SetAds(std::unique_ptr<AdMediationSdk> ads);

  // The camera that turns taps into world points; the first Camera in the scene if unset.
  void SetMainCamera(Camera* camera) { mainCamera_ = camera; }
  Camera* mainCamera();

  // Queued now, delivered at the next frame boundary.
  void QueuePointer(const PointerEvent& e) { pointerQueue_.push_back(e); }
  // The UI layer sees every pointer event first; true means it took the event and the
  // world behind it must not.
  std::function<bool(const PointerEvent&)> uiPointerHandler;

  // Queued now, delivered to keyHandler at the next frame boundary, after the pointers.
  void QueueKey(Key key) { keyQueue_.push_back(key); }
  std::function<void(Key)> keyHandler;
  // Whether the back key would close something now; a page keeps the browser's back
  // gesture for the game only while it would.
  std::function<bool()> backClosesSomething;
  // The keyboard's focus over the UI, once InstallUIFocus has put it in; it lives as long
  // as the engine's handlers do.
  UIFocus* uiFocus = nullptr;

  // Hooks at the frame boundaries, for SDK stand-ins and the platform's own services.
  Event<> OnBeforeFrame;
  Event<> OnAfterFrame;

  // The front end's screen now (a window resized, a phone turned, a notch given). The game
  // hears OnScreenChanged at once when this differs from what it last heard. A `screen`
  // written directly is heard at the start of the next frame instead.
  void SetScreen(int width, int height, const Rect& safeArea);
  // Once per change of the screen's size or safe area, before the frame that shows it: the
  // one place layout that depends on the screen hooks into, rather than polling it.
  Event<> OnScreenChanged;

  // One frame: realSeconds of the wall clock (or of a simulated one) since the last.
  void Frame(float realSeconds);

 private:
  void DeliverPointer(const PointerEvent& e);
  void NoticeScreenChange();

  Clock* clock_;
  Prefs* prefs_;
  std::unique_ptr<GameAnalyticsSdk> gameAnalytics_;
  std::unique_ptr<AppMetricsSdk> appMetrics_;
  std::unique_ptr<AdMediationSdk> ads_;
  std::unique_ptr<Scene> scene_;
  Camera* mainCamera_ = nullptr;
  std::vector<PointerEvent> pointerQueue_;
  std::vector<Key> keyQueue_;
  Screen heardScreen_;  // the screen as OnScreenChanged last announced it
  Collider* pressed_ = nullptr;
  std::uint64_t pressedObject_ = 0;  // the pressed collider's object, by its ObjectId
};
