// The desktop window loop, run on SDL's offscreen video driver and its dummy audio
// device, so it needs no display: frames run with the window's size and safe area, a
// mouse press reaches the world object under it, and closing the window saves the game.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/desktop/window/WindowLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/art/ArtRegistry.h"
#include "support/EngineFixture.h"

namespace {

// Records presses on its collider.
class Pressable : public Behaviour<Pressable> {
 public:
  int presses = 0;
  void OnMouseDown() override { ++presses; }
};

// What the windows draw and play: no pictures (every sprite is the placeholder) and one
// quiet hum of a tenth of a second.
const ArtRegistry kPictures;
const ClipLibrary& Clips() {
  static const ClipLibrary clips = [] {
    ClipLibrary l;
    AudioClip hum;
    hum.samples.assign(2205, 0.25f);
    l.Add("Test/Hum", hum);
    return l;
  }();
  return clips;
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

struct WindowFixture : EngineFixture {
  ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  // Drawing in software all the way: a GPU driver loaded just for a test leaves its
  // allocations behind for the leak checker.
  ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
  ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
  Camera* camera = nullptr;
  WindowFixture() {
    GameObject& cam = scene().CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 5;
    engine.SetMainCamera(camera);
  }
};

}  // namespace

TEST(WindowLoop, RunsFramesAtTheWindowsSizeWithTheSafeAreaInProportion) {
  WindowFixture f;
  f.scene().Load();
  int closes = 0;
  WindowLoopOptions o;
  o.width = 400;
  o.height = 600;
  o.safeArea = {60, 30, 0, 0};
  o.maxFrames = 5;
  o.onClose = [&] { ++closes; };
  std::string error;
  ASSERT_EQ(RunWindowLoop(f.engine, kPictures, Clips(), o, &error), 0) << error;
  EXPECT_EQ(f.engine.time.frameCount, 5);
  EXPECT_EQ(closes, 1);
  // The window may have been shrunk to fit the (virtual) display; it keeps its shape,
  // and the notch keeps its share of the height.
  const Screen& s = f.engine.screen;
  EXPECT_NEAR(static_cast<float>(s.width) / static_cast<float>(s.height), 400.0f / 600.0f, 0.01f);
  EXPECT_NEAR(s.safeArea.y, 60.0f * static_cast<float>(s.height) / 600.0f, 0.5f);
  EXPECT_NEAR(s.safeArea.y + s.safeArea.height, static_cast<float>(s.height) * (1 - 30.0f / 600.0f), 0.5f);
}

TEST(WindowLoop, AMousePressReachesTheObjectUnderItAndClosingSavesOnce) {
  WindowFixture f;
  GameObject& target = f.scene().CreateObject("Target");
  auto& collider = target.AddComponent<Collider>();
  collider.radius = 1;
  auto& pressable = target.AddComponent<Pressable>();
  auto& music = target.AddComponent<AudioSource>();
  music.clip = "Test/Hum";
  music.loop = true;
  music.playOnAwake = true;
  f.scene().Load();

  // At the third frame a click lands on the window's middle, where the camera looks; at
  // the fifth the player closes the window.
  f.engine.OnBeforeFrame.Subscribe([&f] {
    const std::int64_t frame = f.engine.time.frameCount;
    SDL_Event e{};
    if (frame == 2 || frame == 3) {
      e.type = frame == 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = 0;
      e.button.x = f.engine.screen.width / 2;
      e.button.y = f.engine.screen.height / 2;
      SDL_PushEvent(&e);
    }
    if (frame == 5) {
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  });
  int saves = 0;
  WindowLoopOptions o;
  o.width = 300;
  o.height = 500;
  o.maxFrames = 100;
  o.onClose = [&] { ++saves; };
  std::string error;
  ASSERT_EQ(RunWindowLoop(f.engine, kPictures, Clips(), o, &error), 0) << error;
  EXPECT_EQ(pressable.presses, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_LT(f.engine.time.frameCount, 10);  // closed, not run out
}

TEST(WindowLoop, WithoutADisplayItSaysSoInsteadOfDrawingNowhere) {
  EngineFixture f;
  ScopedEnv video{"SDL_VIDEODRIVER", nullptr};
  ScopedEnv x11{"DISPLAY", nullptr};
  ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
  f.scene().Load();
  int saves = 0;
  WindowLoopOptions o;
  o.maxFrames = 3;
  o.onClose = [&] { ++saves; };
  std::string error;
  EXPECT_EQ(RunWindowLoop(f.engine, kPictures, Clips(), o, &error), 2);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(saves, 0);  // nothing ran, nothing to save
}

// A landscape window plays in a phone-shaped column in its middle: the game's screen is
// the column, a click at the window's middle lands at the column's middle, and Escape
// reaches the game as the back key.
TEST(WindowLoop, AWideWindowPlaysInAColumnAndEscapeIsTheBackKey) {
  WindowFixture f;
  GameObject& target = f.scene().CreateObject("Target");
  auto& collider = target.AddComponent<Collider>();
  collider.radius = 0.2f;
  auto& pressable = target.AddComponent<Pressable>();
  f.scene().Load();
  int backs = 0;
  f.engine.keyHandler = [&backs](Key k) { backs += k == Key::Back ? 1 : 0; };
  int windowWidth = 0, windowHeight = 0;
  f.engine.OnBeforeFrame.Subscribe([&] {
    const std::int64_t frame = f.engine.time.frameCount;
    SDL_Event e{};
    if (frame == 1) SDL_GetWindowSize(SDL_GetWindowFromID(1), &windowWidth, &windowHeight);
    if (frame == 2 || frame == 3) {
      e.type = frame == 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = windowWidth / 2;
      e.button.y = windowHeight / 2;
      SDL_PushEvent(&e);
    }
    if (frame == 4) {
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&e);
    }
  });
  WindowLoopOptions o;
  o.width = 800;
  o.height = 400;
  o.maxFrames = 7;
  std::string error;
  ASSERT_EQ(RunWindowLoop(f.engine, kPictures, Clips(), o, &error), 0) << error;
  const Screen& s = f.engine.screen;
  EXPECT_NEAR(static_cast<float>(s.width) / static_cast<float>(s.height), 0.75f, 0.01f);
  EXPECT_EQ(pressable.presses, 1) << "the window's middle is the column's";
  EXPECT_EQ(backs, 1);
}
