// A small world for pixel tests: a 200 x 200 screen seen by a camera at the origin that
// shows 10 world units top to bottom (20 pixels a unit, world (0, 0) at pixel (100, 100)),
// a grey background, and test pictures (solid squares) beside the game's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/desktop/render/CairoFonts.h"
#include "platform/desktop/render/CairoRenderer.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UIRenderer.h"
#include "platform/render/art/ArtRegistry.h"
#include "scene/content/GameArt.h"
#include "support/EngineFixture.h"

// Draws a scene into memory and compares the resulting pixels with expected colours. The fixture's
// constructor wires the pictures, fonts, camera and renderers together; a test then adds objects,
// calls Draw, and reads the canvas. Both checks go through PixelAt and share Near as their idea of
// equal colours, so a frame must have been drawn before either is used.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// The stride counts bytes, so the row offset is added before the cast to 32-bit pixels. Alpha sits
// in the top byte, then red, green and blue: 0xFFFF0000 reads as opaque red. Nothing checks the
// range, so x and y must lie inside the canvas.
inline Rgba PixelAt(const CairoRenderer& canvas, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(canvas.pixels() + y * canvas.stride());
  const std::uint32_t v = row[x];
  return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255),
          static_cast<int>(v >> 24)};
}

// Within `tolerance` of the colour on every channel (0..255 against 0..1).
inline bool Near(const Rgba& p, const Color& c, int tolerance = 6) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, so a tolerance of 6 accepts 122 to
  // 134. Alpha is not compared.
  auto close = [&](int v, float f) { return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= tolerance; };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

inline ::testing::AssertionResult PixelIs(const CairoRenderer& canvas, int x, int y, const Color& c,
                                          int tolerance = 6) {
  const Rgba p = PixelAt(canvas, x, y);
  if (Near(p, c, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << p.r << "," << p.g << "," << p.b
                                       << " instead of " << static_cast<int>(c.r * 255) << ","
                                       << static_cast<int>(c.g * 255) << "," << static_cast<int>(c.b * 255);
}

inline ArtRecipe SolidSquare(const Color& c) {
  ArtRecipe r;
  r.width = r.height = 32;
  // The colour is captured by value because the recipe outlives the reference passed in.
  r.draw = [c](Painter& p) {
    p.MoveTo(0, 0);
    p.LineTo(32, 0);
    p.LineTo(32, 32);
    p.LineTo(0, 32);
    p.Close();
    p.Fill(Paint::Solid(c));
  };
  return r;
}

struct RenderFixture : EngineFixture {
  static constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color kRed{1, 0, 0, 1};
  static constexpr Color kBlue{0, 0, 1, 1};
  static constexpr Color kWhite{1, 1, 1, 1};

  // Declared before the fonts, whose initialiser writes its error here.
  std::string fontError;
  std::unique_ptr<CairoFonts> fonts = CairoFonts::Load(CairoFonts::DefaultDirectory(), &fontError);
  // Filled by a lambda called on the spot, so the registry is complete before the constructor body
  // hands it to the canvas.
  ArtRegistry art = [] {
    ArtRegistry r;
    AddGameArt(r);
    r.Add("Test/Red", SolidSquare({1, 0, 0, 1}));
    r.Add("Test/Blue", SolidSquare({0, 0, 1, 1}));
    r.Add("Test/White", SolidSquare({1, 1, 1, 1}));
    // Red on the left half, blue on the right: shows which way a picture faces.
    ArtRecipe split;
    split.width = 64;
    split.height = 32;
    split.draw = [](Painter& p) {
      p.MoveTo(0, 0);
      p.LineTo(32, 0);
      p.LineTo(32, 32);
      p.LineTo(0, 32);
      p.Close();
      p.Fill(Paint::Solid({1, 0, 0, 1}));
      p.MoveTo(32, 0);
      p.LineTo(64, 0);
      p.LineTo(64, 32);
      p.LineTo(32, 32);
      p.Close();
      p.Fill(Paint::Solid({0, 0, 1, 1}));
    };
    r.Add("Test/Split", split);
    // A frame: a red border 40 units wide around a blue middle, kept unstretched.
    ArtRecipe frame;
    frame.width = frame.height = 100;
    // 40 from each side of 100 leaves a middle from 40 to 60, which is exactly the blue square; as
    // fractions the cuts are 0.4 and 0.6.
    frame.slice = 40;
    frame.draw = [](Painter& p) {
      p.MoveTo(0, 0);
      p.LineTo(100, 0);
      p.LineTo(100, 100);
      p.LineTo(0, 100);
      p.Close();
      p.Fill(Paint::Solid({1, 0, 0, 1}));
      p.MoveTo(40, 40);
      p.LineTo(60, 40);
      p.LineTo(60, 60);
      p.LineTo(40, 60);
      p.Close();
      p.Fill(Paint::Solid({0, 0, 1, 1}));
    };
    r.Add("Test/Frame", frame);
    return r;
  }();
  std::unique_ptr<CairoRenderer> canvas;
  std::unique_ptr<FontTextMeasurer> measurer;
  // Members are destroyed in reverse order, so this goes before the measurer it was given, and the
  // measurer and canvas go before the fonts.
  std::unique_ptr<ScopedTextMeasurer> installed;
  SceneRenderer sceneRenderer;
  UIRenderer ui;
  Camera* camera = nullptr;

  RenderFixture() {
    // Without fonts these three pointers stay null, and Draw stops at its first assertion.
    if (fonts) {
      canvas = std::make_unique<CairoRenderer>(*fonts, art);
      canvas->SetRasterScale(1);
      measurer = std::make_unique<FontTextMeasurer>(*fonts);
      installed = std::make_unique<ScopedTextMeasurer>(*measurer);
    }
    engine.screen.Resize(200, 200);
    GameObject& cam = scene().CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    // Half the visible height: 10 units over 200 pixels.
    camera->orthographicSize = 5;
    camera->backgroundColor = kBackground;
    engine.SetMainCamera(camera);
    ui.AttachTo(sceneRenderer);
  }

  // Loads the scene and runs one frame the first time, then draws.
  void Draw() {
    // A failed ASSERT returns from Draw alone, and the calling test carries on.
    ASSERT_TRUE(fonts) << fontError;
    if (!scene().loaded()) scene().Load();
    // Runs on every call, so game time also advances between two draws; only the loading is done
    // once.
    Frames(1);
    ui.Build(engine);
    sceneRenderer.Render(engine, engine.screen, *canvas);
    ASSERT_EQ(canvas->lastError(), "");
  }

  // The path serves as both object name and picture key.
  GameObject& Sprite(const std::string& path, Vector3 position, Vector3 size, int order = 0,
                     Color color = Color::White()) {
    GameObject& o = scene().CreateObject(path);
    o.transform().SetLocalPosition(position);
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = path;
    s.size = size;
    s.sortingOrder = order;
    s.color = color;
    return o;
  }

  // How many pixels of a screen rectangle differ from the background.
  int Marked(int x0, int y0, int x1, int y1, int tolerance = 12) const {
    // The right and bottom edges are excluded. With the default tolerance, a pixel counts once any
    // colour channel leaves 116 to 140.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Near(PixelAt(*canvas, x, y), kBackground, tolerance) ? 0 : 1;
    return n;
  }
};
