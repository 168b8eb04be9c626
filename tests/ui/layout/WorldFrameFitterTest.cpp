// The world's design frame kept in view: the camera grows on narrow screens and keeps the
// design height on wide ones, and grounded objects keep their place from the lower-left
// corner of the view, refitted whenever the engine announces a new screen.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/layout/WorldFrameFitter.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "support/EngineFixture.h"

namespace {

TEST(WorldFrameFitter, KeepsTheDesignFrameInViewAndTheGroundAtTheLowerLeft) {
  struct Case {
    const char* name;
    int w, h;
    float ortho;
    Vector3 cannon;
  };
  const Case cases[] = {
      {"design shape", 720, 1280, 10, {-3.2f, -5.5f, 0}},
      {"narrow phone", 480, 1200, 14.0625f, {-3.2f, -9.5625f, 0}},
      {"tablet", 1536, 2048, 10, {-5.075f, -5.5f, 0}},
  };
  EngineFixture f;
  GameObject& cam = f.scene().CreateObject("Camera");
  Camera& camera = cam.AddComponent<Camera>();
  GameObject& cannon = f.scene().CreateObject("Cannon");
  cannon.transform().SetLocalPosition({-3.2f, -5.5f, 0});
  auto& fitter = cam.AddComponent<WorldFrameFitter>();
  fitter.CameraRef = &camera;
  fitter.Grounded = {&cannon};
  f.scene().Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.engine.SetScreen(c.w, c.h, {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.ortho);
    EXPECT_NEAR(cannon.transform().localPosition().x, c.cannon.x, 1e-4);
    EXPECT_NEAR(cannon.transform().localPosition().y, c.cannon.y, 1e-4);
    // The design frame's width always fits.
    EXPECT_GE(2 * camera.orthographicSize * static_cast<float>(c.w) / static_cast<float>(c.h), 11.25f - 1e-4f);
  }
}

}  // namespace
