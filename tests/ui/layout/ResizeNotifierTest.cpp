// Resize notification: silence while the watched rectangle keeps its size, one call per
// listener per change, and the canvas's sizer fitting its sprite again.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/layout/ResizeNotifier.h"

#include <gtest/gtest.h>

#include "platform/SpriteRenderer.h"
#include "platform/ui/UILayer.h"
#include "support/EngineFixture.h"
#include "ui/layout/RelativeSizer.h"

namespace {

TEST(ResizeNotifier, EachListenerHearsEachChangeOnce) {
  EngineFixture f;
  UILayer& layer = CreateUILayer(f.scene(), "Canvas");
  auto& notifier = layer.gameObject().AddComponent<ResizeNotifier>();
  int a = 0, b = 0;
  notifier.Subscribe([&] { ++a; });
  const SubscriptionId second = notifier.Subscribe([&] { ++b; });
  f.scene().Load();
  f.Frames(5);
  EXPECT_EQ(a, 0);
  f.engine.screen.Resize(1080, 2400);
  f.Frames(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  notifier.Unsubscribe(second);
  f.engine.screen.Resize(720, 1280);
  f.Frames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(ResizeNotifier, SizerOnTheCanvasFitsAgainAfterAResize) {
  EngineFixture f;
  f.engine.screen.Resize(1000, 2000);
  GameObject& canvas = f.scene().CreateObject("Canvas");
  canvas.transform().SetLocalScale({0.01f, 0.01f, 1});
  canvas.AddComponent<ResizeNotifier>();
  GameObject& o = f.scene().CreateObject("Sprite");
  o.AddComponent<SpriteRenderer>().size = {2, 1, 0};
  auto& sizer = o.AddComponent<RelativeSizer>();
  sizer.CanvasRef = &canvas;
  sizer.RelWidth = 0.5f;
  sizer.RelHeight = 0.5f;
  f.scene().Load();
  f.Frames(1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.5f);
  f.engine.screen.Resize(2000, 2000);  // 20 x 20 units: still width-limited, twice as wide
  f.Frames(2);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 5.0f);
}

}  // namespace
