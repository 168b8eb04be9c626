// The Cairo backend on its own: picture lookup and placeholders, caches that stay
// bounded however long the game runs, clipping, picture parts and the PNG file.
#include "platform/desktop/render/CairoRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/desktop/render/RenderFixture.h"
#include "support/ScratchDir.h"

namespace {

// The unit square onto a screen rectangle.
Affine2D Box(float x, float y, float w, float h) { return Affine2D::Translation(x, y) * Affine2D::Scaling(w, h); }

struct Canvas {
  std::string error;
  std::unique_ptr<CairoFonts> fonts = CairoFonts::Load(CairoFonts::DefaultDirectory(), &error);
  RenderFixture pictures;  // for its registry of test pictures
  std::unique_ptr<CairoRenderer> r;
  Canvas() {
    if (fonts) {
      r = std::make_unique<CairoRenderer>(*fonts, pictures.art);
      r->SetRasterScale(1);
    }
  }
};

}  // namespace

TEST(CairoRenderer, SamePathSameImageAndPrefixedPathsShareOnePicture) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  const ImageId red = c.r->Image("Test/Red");
  EXPECT_EQ(c.r->Image("Test/Red"), red);
  EXPECT_NE(c.r->Image("Test/Blue"), red);
  EXPECT_EQ(c.r->Image("Images/Projectile/Mini1"), c.r->Image("Images/Projectile/Mini4"));
  EXPECT_EQ(c.r->Image("Images/Nope"), c.r->Image("Images/AlsoNope"));  // both the placeholder
}

TEST(CairoRenderer, UnknownPathsNeverGrowThePictureTables) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  c.r->BeginFrame(32, 32, Color::Black());
  for (int i = 0; i < 5000; ++i)
    c.r->DrawImage(c.r->Image("Images/Generated" + std::to_string(i)), Box(0, 0, 8, 8), Color::White());
  c.r->EndFrame();
  EXPECT_EQ(c.r->imageCount(), 1u);  // the placeholder alone
  EXPECT_LE(c.r->namedPaths(), CairoRenderer::kMaxNamedPaths);
}

TEST(CairoRenderer, TintedCopiesStayBoundedAndAreReused) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  const ImageId white = c.r->Image("Test/White");
  for (int frame = 0; frame < 300; ++frame) {
    c.r->BeginFrame(16, 16, Color::Black());
    const float t = static_cast<float>(frame) / 300.0f;
    c.r->DrawImage(white, Box(0, 0, 16, 16), {1, t, 1 - t, 1});  // a tint fading every frame
    c.r->EndFrame();
  }
  EXPECT_LE(c.r->tintedCount(), CairoRenderer::kMaxTinted);
  const std::size_t bytes = c.r->cacheBytes();
  for (int frame = 0; frame < 50; ++frame) {
    c.r->BeginFrame(16, 16, Color::Black());
    c.r->DrawImage(white, Box(0, 0, 16, 16), {1, 0.5f, 0.5f, 1});  // one tint, drawn again and again
    c.r->EndFrame();
  }
  EXPECT_LE(c.r->cacheBytes(), bytes);
}

TEST(CairoRenderer, PicturesFollowTheFrameSizeInQuarterSteps) {
  struct Case {
    int height;
    float scale;
  };
  const Case cases[] = {{1280, 1}, {1300, 1}, {1920, 1.5f}, {2560, 2}, {200, 0.5f}, {20000, 3}};
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  c.r->SetRasterScale(0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.height);
    c.r->BeginFrame(8, k.height, Color::Black());
    c.r->DrawImage(c.r->Image("Test/Red"), Box(0, 0, 8, 8), Color::White());
    c.r->EndFrame();
    EXPECT_FLOAT_EQ(c.r->rasterScale(), k.scale);
    EXPECT_EQ(c.r->rasterisedCount(), 1u);  // the old resolution's copy is gone
  }
}

TEST(CairoRenderer, PrewarmDrawsEveryRegisteredPictureOnce) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  c.r->SetRasterScale(0);
  c.r->Prewarm(640);
  EXPECT_FLOAT_EQ(c.r->rasterScale(), 0.5f);
  std::size_t registered = 0;
  c.pictures.art.ForEachPath([&](const std::string&, const ArtRecipe&) { ++registered; });
  // One picture for each path drawn, aliases included in theirs.
  EXPECT_EQ(c.r->rasterisedCount(), registered);
  const std::size_t bytes = c.r->cacheBytes();
  c.r->BeginFrame(360, 640, Color::Black());
  c.r->DrawImage(c.r->Image("Images/Cannon"), Box(0, 0, 100, 70), Color::White());
  c.r->EndFrame();
  // Nothing drawn again from its recipe; an upright picture keeps one copy at its drawn
  // size, which the next frames reuse, and a turned one is resampled as it lies.
  EXPECT_EQ(c.r->rasterisedCount(), registered);
  EXPECT_EQ(c.r->sizedCount(), 1u);
  EXPECT_EQ(c.r->cacheBytes(), bytes + 100 * 70 * 4);
  c.r->BeginFrame(360, 640, Color::Black());
  c.r->DrawImage(c.r->Image("Images/Cannon"), Box(20.4f, 30.6f, 100, 70), Color::White());
  c.r->DrawImage(c.r->Image("Images/Cannon"), Affine2D::Rotation(0.3f) * Box(0, 0, 100, 70), Color::White());
  c.r->EndFrame();
  EXPECT_EQ(c.r->sizedCount(), 1u);
  EXPECT_EQ(c.r->cacheBytes(), bytes + 100 * 70 * 4);
}

TEST(CairoRenderer, PartOfAPictureFillsTheWholeTarget) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  c.r->BeginFrame(40, 20, Color::Black());
  c.r->DrawImage(c.r->Image("Test/Split"), Box(0, 0, 40, 20), Color::White(), {0.5f, 0, 0.5f, 1});  // the blue half
  c.r->EndFrame();
  EXPECT_TRUE(PixelIs(*c.r, 3, 10, {0, 0, 1, 1}));
  EXPECT_TRUE(PixelIs(*c.r, 36, 10, {0, 0, 1, 1}));
}

// A framed picture on whole pixels is composed once at its drawn size and copied, pixel
// for pixel what its nine pieces drawn one by one give; equal cards share one copy, and
// one off whole pixels or of another size is drawn, or kept, as its own.
TEST(CairoRenderer, AFramedPictureIsComposedOnceAndLooksAsItsPiecesDrawnOneByOne) {
  Canvas kept, pieces;
  ASSERT_TRUE(kept.r && pieces.r) << kept.error;
  const auto sliced = [](float x, float y, float w, float h) {
    return Renderer::SlicedPicture{{x, x + 20, x + w - 20, x + w}, {y, y + 20, y + h - 20, y + h}, {0, 0.4f, 0.6f, 1},
                                   {0, 0.4f, 0.6f, 1}};
  };
  const Color tints[] = {Color::White(), {0.5f, 1, 1, 0.6f}};
  for (const Color& tint : tints) {
    SCOPED_TRACE(tint.a);
    for (CairoRenderer* r : {kept.r.get(), pieces.r.get()}) {
      r->BeginFrame(200, 120, {0.2f, 0.3f, 0.2f, 1});
      for (float y : {0.0f, 60.0f}) {
        const Renderer::SlicedPicture card = sliced(10, y, 150, 50);
        if (r == kept.r.get())
          r->DrawSliced(r->Image("Test/Frame"), card, tint);
        else
          r->Renderer::DrawSliced(r->Image("Test/Frame"), card, tint);
      }
      r->EndFrame();
    }
    int worst = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) {
        const Rgba a = PixelAt(*kept.r, x, y), b = PixelAt(*pieces.r, x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      }
    EXPECT_LE(worst, 2);
  }
  EXPECT_EQ(kept.r->composedCount(), 2u) << "one copy per tint, shared by both cards";
  kept.r->BeginFrame(200, 120, Color::Black());
  kept.r->DrawSliced(kept.r->Image("Test/Frame"), sliced(10.5f, 0, 150, 50), Color::White());  // off whole pixels
  kept.r->DrawSliced(kept.r->Image("Test/Frame"), sliced(0, 0, 120, 50), Color::White());     // another size
  kept.r->EndFrame();
  EXPECT_EQ(kept.r->composedCount(), 3u);
  EXPECT_TRUE(PixelIs(*kept.r, 5, 25, {1, 0, 0, 1}));
  EXPECT_TRUE(PixelIs(*kept.r, 60, 25, {0, 0, 1, 1}));
}

// The composed copies are held within a screen's worth of bytes, whatever their number:
// many small cards stay, a frame's size sets the budget, and the newest are kept.
TEST(CairoRenderer, ComposedPicturesStayWithinTheBytesOfOneFrame) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  const auto card = [](float x, float y, float w, float h) {
    return Renderer::SlicedPicture{{x, x + 10, x + w - 10, x + w}, {y, y + 10, y + h - 10, y + h}, {0, 0.4f, 0.6f, 1},
                                   {0, 0.4f, 0.6f, 1}};
  };
  for (const int width : {200, 400}) {
    SCOPED_TRACE(width);
    const int height = width * 6 / 10;
    const std::size_t frameBytes = static_cast<std::size_t>(width) * 4 * height;
    for (int frame = 0; frame < 2; ++frame) {
      c.r->BeginFrame(width, height, Color::Black());
      // 40 cards of other sizes: over four frames' worth at the smaller frame, one at the larger.
      for (int i = 0; i < 40; ++i)
        c.r->DrawSliced(c.r->Image("Test/Frame"), card(0, 0, 40 + static_cast<float>(i), 45), Color::White());
      c.r->EndFrame();
    }
    EXPECT_EQ(c.r->composedBudget(), frameBytes * CairoRenderer::kComposedScreens);
    EXPECT_LE(c.r->composedBytes(), c.r->composedBudget());
    if (width == 200) {
      EXPECT_LT(c.r->composedCount(), 40u) << "the oldest let go for the newest";
    } else {
      EXPECT_GT(c.r->composedCount(), 16u) << "more than a fixed count, when they fit";
    }
  }
}

TEST(CairoRenderer, ClipsLimitRectanglesImagesAndParticlesAndNest) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  c.r->BeginFrame(100, 100, Color::Black());
  c.r->PushClip({10, 10, 50, 50});
  c.r->PushClip({30, 30, 60, 60});  // together: 30..60
  c.r->FillRect({0, 0, 100, 100}, {1, 0, 0, 1});
  c.r->PopClip();
  const ParticleDot dot{60, 60, 20, {0, 0, 1, 1}};
  c.r->DrawParticles(&dot, 1);  // only its part inside 10..60
  c.r->PopClip();
  PathData triangle;
  triangle.MoveTo(70, 70);
  triangle.LineTo(100, 70);
  triangle.LineTo(100, 100);
  triangle.Close();
  c.r->PushClipPath(triangle, Affine2D::Identity());
  c.r->FillRect({60, 60, 40, 40}, {0, 1, 0, 1});
  c.r->PopClip();
  c.r->EndFrame();
  EXPECT_TRUE(PixelIs(*c.r, 45, 45, {1, 0, 0, 1}));
  EXPECT_TRUE(PixelIs(*c.r, 25, 45, Color::Black()));  // inside the outer clip only
  EXPECT_TRUE(PixelIs(*c.r, 55, 55, {0, 0, 1, 1}));
  EXPECT_TRUE(PixelIs(*c.r, 65, 65, Color::Black()));  // the dot beyond its clip
  EXPECT_TRUE(PixelIs(*c.r, 95, 75, {0, 1, 0, 1}));
  EXPECT_TRUE(PixelIs(*c.r, 75, 95, Color::Black()));  // the other side of the triangle
}

TEST(CairoRenderer, WritesTheFrameAsAPngFile) {
  Canvas c;
  ASSERT_TRUE(c.r) << c.error;
  ScratchDir dir;
  std::string error;
  EXPECT_FALSE(c.r->WritePng(dir.File("before.png"), &error));  // nothing drawn yet
  c.r->BeginFrame(30, 20, {0, 1, 0, 1});
  c.r->EndFrame();
  ASSERT_TRUE(c.r->WritePng(dir.File("frame.png"), &error)) << error;
  const std::string bytes = ReadBytes(dir.File("frame.png"));
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 30u);  // width, from the header chunk
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 20u);
  EXPECT_FALSE(c.r->WritePng(dir.File("missing/folder/frame.png"), &error));
  EXPECT_NE(error.find("missing/folder"), std::string::npos);
}
