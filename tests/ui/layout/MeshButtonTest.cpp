// World buttons: a tap on the collider presses, unless UI lies over it or it is off.
#include "platform/Scene.h"
#include "ui/layout/MeshButton.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "support/EngineFixture.h"

namespace {

// Puts a collider of radius 2 and a UI panel under the same pixel, the screen centre, so a single
// tap position can test either one; the tests choose between them by switching the panel on or
// off.
struct MeshButtonTest : ::testing::Test, EngineFixture {
  MeshButtonTest() {
    engine.screen.Resize(720, 1280);
    scene().CreateObject("Camera").AddComponent<Camera>();
    GameObject& o = scene().CreateObject("WorldButton");
    auto& c = o.AddComponent<Collider>();
    c.radius = 2;
    button = &o.AddComponent<MeshButton>();
    button->onClick.Subscribe([this] { ++clicks; });
    UILayer& layer = CreateUILayer(scene(), "Canvas");
    RectTransform& panel = CreateUIElement(scene(), "Panel", &layer.transform());
    panel.SetSizeDelta({200, 200});
    image = &panel.gameObject().AddComponent<Image>();
    InstallUIInput(engine);
    scene().Load();
    Frames(1);
  }
  // Queues both phases before running one frame, so press and release are handled together. (360,
  // 640) is the middle of the 720 x 1280 screen.
  void TapCentre() {
    engine.QueuePointer({PointerPhase::Press, 360, 640});
    engine.QueuePointer({PointerPhase::Release, 360, 640});
    Frames(1);
  }
  MeshButton* button = nullptr;
  Image* image = nullptr;
  int clicks = 0;
};

TEST_F(MeshButtonTest, TapThroughUiOrWhileOffDoesNothing) {
  struct Case {
    bool panel, interactable;
    // Expected count for the case, compared with the fixture's running `clicks`.
    int clicks;
  };
  // The last case, with no panel and the button on, must give 1: it proves the tap reaches the
  // collider, so the zeros before it come from the panel and the switch, not from a miss.
  for (const Case c : {Case{true, true, 0}, Case{false, false, 0}, Case{false, true, 1}}) {
    // All cases share one fixture, so the count restarts for each.
    clicks = 0;
    image->gameObject().SetActive(c.panel);
    button->interactable = c.interactable;
    TapCentre();
    EXPECT_EQ(clicks, c.clicks) << c.panel << c.interactable;
  }
}

// Sets the pointer directly and runs no frame, so the answer has to follow the current position:
// over the panel at x = 360, beside it at x = 10.
TEST_F(MeshButtonTest, PointerOverUiIsAskedWhereThePointerIs) {
  engine.pointer.x = 360;
  engine.pointer.y = 640;
  EXPECT_TRUE(button->IsPointerOverUI());
  engine.pointer.x = 10;
  EXPECT_FALSE(button->IsPointerOverUI());
}

}  // namespace
