// The browser's command buffer: every call of a frame becomes one command the page can
// play, pictures travel once as their recipes, unknown paths show the placeholder,
// collapsed maps record nothing, texts keep their UTF-8 and their layout's glyph
// positions, clips always balance, and a warm recorder stops growing its buffers.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/CanvasCommandRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/render/CanvasCommands.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UIRenderer.h"
#include "platform/render/art/ArtRegistry.h"
#include "platform/shapes/VectorShape.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayer.h"
#include "support/EngineFixture.h"

namespace {

namespace cw = canvas_words;

// Round advances, so glyph positions can be checked exactly.
class FixedFonts : public FontMetrics {
 public:
  // All the parts are sums of powers of two, so a float holds them exactly: a regular Latin letter
  // is 0.5, a Cyrillic one 0.625, and a bold Cyrillic one 0.6875, which at size 20 gives 13.75.
  float Advance(FontFace face, char32_t cp) const override {
    return (cp < 0x80 ? 0.5f : 0.625f) + (face == FontFace::Bold ? 0.0625f : 0.0f);
  }
  float Ascent(FontFace) const override { return 0.75f; }
  float Descent(FontFace) const override { return 0.25f; }
};

ArtRecipe Square(const Color& c, int side = 32) {
  ArtRecipe r;
  r.width = r.height = side;
  // Colour and side are captured by value because the recipe is drawn long after this function has
  // returned.
  r.draw = [c, side](Painter& p) {
    AddRoundedRect(p, 0, 0, static_cast<float>(side), static_cast<float>(side), 0);
    p.Fill(Paint::Solid(c));
  };
  return r;
}

ArtRegistry TestArt() {
  ArtRegistry art;
  art.Add("Test/Red", Square({1, 0, 0, 1}));
  // A side of its own, 48 against the default 32, so a mix-up of picture sizes shows in the tests.
  art.Add("Test/Blue", Square({0, 0, 1, 1}, 48));
  art.AddPrefix("Test/Any/", Square({0, 1, 0, 1}));
  return art;
}

// One command of a buffer: its opcode and the words it spans.
struct Command {
  // The index of the opcode word in the buffer. The size counts that word too, so the next command
  // starts at at + size.
  CanvasOp op;
  std::size_t at, size;
};

struct Decoded {
  std::vector<Command> commands;
  std::string error;  // empty when the page could play the whole buffer

  // Relies on the enum's order: the painter's opcodes start at PSave, while DefineImage and
  // EndImage lie below it and stay in the list.
  std::vector<CanvasOp> Ops(bool withPainter = false) const {
    std::vector<CanvasOp> ops;
    for (const Command& c : commands)
      if (withPainter || c.op < CanvasOp::PSave) ops.push_back(c.op);
    return ops;
  }
  // Keeps the order of the buffer, so element 0 is the first such command.
  std::vector<Command> Of(CanvasOp op) const {
    std::vector<Command> found;
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(found),
                 [op](const Command& c) { return c.op == op; });
    return found;
  }
};

// Splits a buffer into its commands by the layout in CanvasCommands.h, as the page reads it.
Decoded Decode(const std::vector<float>& w) {
  Decoded d;
  if (w.empty() || w[0] != kCanvasFormat) {
    d.error = "no format word";
    return d;
  }
  std::size_t i = 1;
  bool ended = false;
  // A count that is absent, negative or fractional turns into a huge one, so the dots or stops it
  // announces run past the end and get reported. An eighth of the maximum can still be multiplied
  // by the 7 words of a dot without wrapping round.
  auto count = [&](std::size_t at) {
    const float v = at < w.size() ? w[at] : -1;
    return v >= 0 && v == std::floor(v) ? static_cast<std::size_t>(v) : std::numeric_limits<std::size_t>::max() / 8;
  };
  // Steps over n verbs, each one word plus its coordinates: four for QuadTo, none for Close, two
  // for the others. Triangle() takes 3 + 3 + 5 + 1 = 12 words. The bound on at keeps a wrong count
  // from reading beyond the buffer.
  auto verbs = [&](std::size_t at, std::size_t n) {
    for (std::size_t k = 0; k < n && at < w.size(); ++k) {
      const auto v = static_cast<CanvasVerb>(static_cast<int>(w[at]));
      at += 1 + (v == CanvasVerb::QuadTo ? 4 : v == CanvasVerb::Close ? 0 : 2);
    }
    return at;
  };
  // The eighth word of a paint holds its number of stops, and the stops follow the fixed head.
  // Three stops of 5 words add 15 to the head.
  auto paint = [&](std::size_t at) { return at + cw::kPaintHead + count(at + 7) * cw::kStop; };
  while (i < w.size() && !ended && d.error.empty()) {
    const auto op = static_cast<CanvasOp>(static_cast<int>(w[i]));
    std::size_t end = i + 1;
    switch (op) {
      case CanvasOp::BeginFrame: end = i + cw::kBeginFrame; break;
      // Ends the loop with i just past this word, so anything after it leaves i short of the
      // buffer's size and is reported below.
      case CanvasOp::EndFrame: ended = true; break;
      case CanvasOp::Image: end = i + cw::kImage; break;
      case CanvasOp::FillRect: end = i + cw::kFillRect; break;
      // Opcode, count, then the dots: two dots of 7 words make a command of 16.
      case CanvasOp::Particles: end = i + 2 + count(i + 1) * cw::kDot; break;
      // The last word of the head is the number of verbs, which start right after it.
      case CanvasOp::Path: end = verbs(i + cw::kPathHead, count(i + cw::kPathHead - 1)); break;
      case CanvasOp::ClipPath: end = verbs(i + cw::kClipPathHead, count(i + cw::kClipPathHead - 1)); break;
      case CanvasOp::Text: {
        end = i + cw::kTextHead;
        // The runs differ in length, so each has to be stepped over to find the next: the last
        // word of a run's head is its glyph count, and one position a glyph follows. The check
        // against the size stops the walk when a count is wrong.
        for (std::size_t r = 0, n = count(i + cw::kTextHead - 1); r < n && end < w.size(); ++r)
          end += cw::kRunHead + count(end + cw::kRunHead - 1);
        break;
      }
      case CanvasOp::ClipRect: end = i + cw::kClipRect; break;
      case CanvasOp::PopClip:
      case CanvasOp::EndImage:
      case CanvasOp::PSave:
      case CanvasOp::PRestore:
      case CanvasOp::PClose: break;
      case CanvasOp::DefineImage: end = i + cw::kDefineImage; break;
      case CanvasOp::PTranslate:
      case CanvasOp::PScale:
      case CanvasOp::PMoveTo:
      case CanvasOp::PLineTo: end = i + 3; break;
      case CanvasOp::PRotate: end = i + 2; break;
      case CanvasOp::PQuadTo: end = i + 5; break;
      case CanvasOp::PCubicTo: end = i + 7; break;
      case CanvasOp::PArc: end = i + 6; break;
      // One word, the keep-the-path flag, stands before the paint of a fill. A stroke has two, the
      // flag and the line width.
      case CanvasOp::PFill: end = paint(i + 2); break;
      case CanvasOp::PStroke: end = paint(i + 3); break;
      // The length of an unknown command cannot be told, so decoding cannot go on after it.
      default: d.error = "unknown opcode " + std::to_string(w[i]) + " at " + std::to_string(i);
    }
    if (end > w.size()) d.error = "command at " + std::to_string(i) + " runs past the end";
    // Leaves before the command is stored, so the list holds only commands that lie wholly inside
    // the buffer.
    if (!d.error.empty()) break;
    d.commands.push_back({op, i, end - i});
    i = end;
  }
  // UploadNext hands over a buffer with a picture and no frame around it. Such a buffer may lack
  // EndFrame, provided it holds nothing but definitions and at least one of them is finished.
  const bool definitionsOnly = std::all_of(d.commands.begin(), d.commands.end(), [](const Command& c) {
    return c.op == CanvasOp::DefineImage || c.op == CanvasOp::EndImage || c.op >= CanvasOp::PSave;
  });
  if (d.error.empty() && !ended && !(definitionsOnly && !d.Of(CanvasOp::EndImage).empty())) d.error = "no EndFrame";
  if (d.error.empty() && i != w.size()) d.error = "words after EndFrame";
  return d;
}

// Takes the six words in the order in which Affine2D is initialised. The caller makes sure that
// all six lie inside the buffer.
Affine2D MatrixAt(const std::vector<float>& w, std::size_t at) {
  return {w[at], w[at + 1], w[at + 2], w[at + 3], w[at + 4], w[at + 5]};
}

struct Recorder {
  FixedFonts fonts;
  ArtRegistry art = TestArt();
  // Must stay below fonts and art: members are initialised in the order they are declared, and
  // this one is built from both.
  CanvasCommandRenderer r{fonts, art};

  // A fixed scale keeps picture sizes independent of the frame's height: the 32 pixel square is
  // always sent as 64.
  Recorder() { r.SetRasterScale(2); }
  // One frame of `draw`, decoded; the test fails on a buffer the page could not play.
  template <class F>
  Decoded Frame(F&& draw, int height = 1280) {
    r.BeginFrame(720, height, {0.1f, 0.2f, 0.3f, 1});
    draw(r);
    r.EndFrame();
    Decoded d = Decode(r.words());
    EXPECT_EQ(d.error, "");
    return d;
  }
  // A Decoded holds indices into these words, not copies, so it must be read before the next frame
  // is recorded.
  const std::vector<float>& w() const { return r.words(); }
};

// Uses each kind of verb once, so a path command built from it exercises every branch of the
// decoder's verb walk.
PathData Triangle() {
  PathData p;
  p.MoveTo(0, 0);
  p.LineTo(10, 0);
  p.QuadTo(10, 10, 0, 10);
  p.Close();
  return p;
}

// One of everything the game draws.
void Everything(Renderer& r, TextBlock& block) {
  // The order of the calls here is the order of opcodes the first test expects, so a change must
  // be made in both places.
  r.DrawImage(r.Image("Test/Red"), Affine2D::Translation(10, 10) * Affine2D::Scaling(64, 64), Color::White());
  r.FillRect({5, 6, 7, 8}, {0, 1, 0, 0.5f});
  // The dot in the middle has radius 0 and should not reach the buffer, which leaves two of the
  // three.
  const ParticleDot dots[] = {{1, 2, 3, {1, 0, 0, 1}}, {0, 0, 0, {1, 1, 1, 1}}, {4, 5, 6, {0, 0, 1, 0.5f}}};
  r.DrawParticles(dots, 3);
  PathStyle style;
  style.fill = {1, 1, 0, 1};
  style.outlineWidth = 2;
  style.evenOdd = true;
  r.DrawPath(Triangle(), Affine2D::Translation(100, 100), style);
  // Eight code points but 13 bytes, as the five Cyrillic letters take two bytes each, so bytes and
  // glyphs cannot be confused unnoticed.
  const TextSpan span{"Огонь 12", Color::Black(), FontFace::Bold};
  LayoutText(r.fonts(), &span, 1, TextStyle{}, 0, 0, block);
  r.DrawText(block, Affine2D::Translation(50, 60), 1);
  // Two nested clips, a rectangle and a path, closed by two equal pops: PopClip does not say which
  // kind it ends.
  r.PushClip({0, 0, 100, 100});
  r.PushClipPath(Triangle(), Affine2D::Identity());
  r.PopClip();
  r.PopClip();
}

}  // namespace

TEST(CanvasCommandRenderer, AFrameRecordsEachCallAsOneCommandAfterThePicturesItNeeds) {
  Recorder f;
  TextBlock block;
  const Decoded d = f.Frame([&](Renderer& r) { Everything(r, block); });
  using O = CanvasOp;
  // The picture is asked for inside the frame, yet its definition stands before BeginFrame, so the
  // page has it by the time the Image command comes.
  EXPECT_EQ(d.Ops(), (std::vector<O>{O::DefineImage, O::EndImage, O::BeginFrame, O::Image, O::FillRect, O::Particles,
                                     O::Path, O::Text, O::ClipRect, O::ClipPath, O::PopClip, O::PopClip, O::EndFrame}));
  const std::vector<float>& w = f.w();
  const std::size_t begin = d.Of(O::BeginFrame)[0].at;
  EXPECT_EQ(std::vector<float>(w.begin() + begin + 1, w.begin() + begin + 7),
            (std::vector<float>{720, 1280, 0.1f, 0.2f, 0.3f, 1}));
  const std::size_t rect = d.Of(O::FillRect)[0].at;
  EXPECT_EQ(std::vector<float>(w.begin() + rect + 1, w.begin() + rect + 9),
            (std::vector<float>{5, 6, 7, 8, 0, 1, 0, 0.5f}));
  // The dot of radius 0 is dropped; the others keep their place, size and colour.
  const Command particles = d.Of(O::Particles)[0];
  ASSERT_EQ(w[particles.at + 1], 2);
  // The first dot fills words 2 to 8 of the command and the second words 9 to 15. Finding the blue
  // dot there shows that the dropped one left no gap.
  EXPECT_EQ(std::vector<float>(w.begin() + particles.at + 9, w.begin() + particles.at + 16),
            (std::vector<float>{4, 5, 6, 0, 0, 1, 0.5f}));
  // The path: even-odd, yellow, a black outline of 2, its four verbs.
  const Command path = d.Of(O::Path)[0];
  EXPECT_EQ(w[path.at + 1], 1);
  EXPECT_EQ(w[path.at + 5], 1);
  EXPECT_EQ(w[path.at + 10], 2);
  EXPECT_EQ(w[path.at + cw::kPathHead - 1], 4);
  // MoveTo and LineTo take three words each, so the third verb starts six words after the head.
  EXPECT_EQ(w[path.at + cw::kPathHead + 6], static_cast<float>(CanvasVerb::QuadTo));
  EXPECT_EQ(f.r.frames(), 1);
  EXPECT_EQ(f.r.wordsLastFrame(), w.size());
}

TEST(CanvasCommandRenderer, AnImagesMatrixTakesItsSourcePixelsOntoTheScreenShape) {
  struct Case {
    const char* name;
    Affine2D unitToScreen;
    Rect source;
    Color tint;
  };
  const Case cases[] = {
      {"whole", Affine2D::Translation(100, 50) * Affine2D::Scaling(40, 20), {0, 0, 1, 1}, Color::White()},
      {"right half", Affine2D::Translation(100, 50) * Affine2D::Scaling(40, 20), {0.5f, 0, 0.5f, 1}, {1, 0, 0, 1}},
      {"a slice, turned", Affine2D::Translation(300, 200) * Affine2D::Rotation(0.7f) * Affine2D::Scaling(-30, 90),
       {0.1f, 0.25f, 0.3f, 0.5f}, {0.5f, 0.5f, 2, 0.25f}},
  };
  // Each case gets a recorder of its own, so the picture is defined in that very buffer and its
  // size can be read there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder f;
    const Decoded d =
        f.Frame([&](Renderer& r) { r.DrawImage(r.Image("Test/Blue"), c.unitToScreen, c.tint, c.source); });
    ASSERT_EQ(d.Of(CanvasOp::DefineImage).size(), 1u);
    const std::size_t def = d.Of(CanvasOp::DefineImage)[0].at;
    const float pw = f.w()[def + 2], ph = f.w()[def + 3];
    EXPECT_EQ(pw, 96);  // 48 at raster scale 2
    EXPECT_EQ(ph, 96);
    ASSERT_EQ(d.Of(CanvasOp::Image).size(), 1u);
    const std::size_t at = d.Of(CanvasOp::Image)[0].at;
    const std::vector<float>& w = f.w();
    EXPECT_EQ(w[at + 1], w[def + 1]);  // the id defined
    // The matrix takes pixels of the source, not the unit square. For the whole 96 x 96 picture on
    // a 40 x 20 shape it has to shrink by 40 / 96 across and 20 / 96 down.
    const Affine2D m = MatrixAt(w, at + 2);
    const float sx = w[at + 8], sy = w[at + 9], sw = w[at + 10], sh = w[at + 11];
    EXPECT_FLOAT_EQ(sx, c.source.x * pw);
    EXPECT_FLOAT_EQ(sh, c.source.height * ph);
    // Checks all four corners, so a turned or mirrored map is covered as well. In the right half
    // case the source starts at 0.5 * 96 = 48 and is 48 wide, so corner (1, 0) is source pixel
    // (96, 0) and must land on (140, 50).
    for (auto [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
      const Point2 want = c.unitToScreen.Apply(u, v), got = m.Apply(sx + u * sw, sy + v * sh);
      EXPECT_NEAR(got.x, want.x, 1e-3f);
      EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
    // The tint as the page applies it: channels clamped to 0..1.
    EXPECT_EQ(std::vector<float>(w.begin() + at + 12, w.begin() + at + 16),
              (std::vector<float>{std::min(c.tint.r, 1.0f), std::min(c.tint.g, 1.0f), std::min(c.tint.b, 1.0f),
                                  c.tint.a}));
  }
}

TEST(CanvasCommandRenderer, TheScenesWorldAndUIArriveInDrawingOrder) {
  EngineFixture e;
  Recorder f;
  e.engine.screen.Resize(200, 200);
  GameObject& cam = e.scene().CreateObject("Camera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = 5;  // 20 pixels a unit, world (0, 0) at pixel (100, 100)
  e.engine.SetMainCamera(&camera);

  GameObject& sprite = e.scene().CreateObject("Sprite");
  sprite.transform().SetLocalPosition({1, 2, 0});
  auto& s = sprite.AddComponent<SpriteRenderer>();
  s.sprite = "Test/Red";
  s.size = {2, 1, 0};
  GameObject& label = e.scene().CreateObject("Label");
  auto& t = label.AddComponent<TextMesh>();
  t.text = "ЖЖ";
  // The rising sortingOrder values set the world's order: sprite, text, shape. The interface's
  // icon has to come after all three.
  t.sortingOrder = 1;
  GameObject& body = e.scene().CreateObject("Body");
  auto& shape = body.AddComponent<VectorShape>();
  shape.SetPaths({CirclePath({0, 0, 0}, 2)});
  shape.SetFillColor({0, 0, 1, 1});
  shape.sortingOrder = 2;
  UILayer& layer = CreateUILayer(e.scene(), "Layer");
  RectTransform& rt = CreateUIElement(e.scene(), "Icon", &layer.transform());
  rt.SetSizeDelta({100, 100});
  rt.gameObject().AddComponent<Image>().sprite = "Test/Any/Icon";

  SceneRenderer scene;
  UIRenderer ui;
  ui.AttachTo(scene);
  e.scene().Load();
  e.Frames(1);
  ui.Build(e.engine);
  // Render opens and closes the frame on the recorder itself, so the words are decoded here by
  // hand and not through Recorder::Frame.
  scene.Render(e.engine, e.engine.screen, f.r);
  const Decoded d = Decode(f.w());
  ASSERT_EQ(d.error, "");
  using O = CanvasOp;
  // Two definitions for the two images, the sprite's and the icon's. Text and shape need no
  // picture.
  EXPECT_EQ(d.Ops(), (std::vector<O>{O::DefineImage, O::EndImage, O::DefineImage, O::EndImage, O::BeginFrame,
                                     O::Image, O::Text, O::Path, O::Image, O::EndFrame}));
  // The sprite, 2 x 1 units centred at (1, 2): pixels x 100..140, y 50..70.
  const std::vector<float>& w = f.w();
  const std::size_t at = d.Of(O::Image)[0].at;
  const Affine2D m = MatrixAt(w, at + 2);
  const float sw = w[at + 10], sh = w[at + 11];
  // The source rectangle's opposite corners. Either may come out as the upper or left one, because
  // the map can mirror the picture, hence the min and max below.
  const Point2 topLeft = m.Apply(0, 0), bottomRight = m.Apply(sw, sh);
  EXPECT_NEAR(std::min(topLeft.x, bottomRight.x), 100, 1e-3);
  EXPECT_NEAR(std::max(topLeft.x, bottomRight.x), 140, 1e-3);
  // World y points up and pixel y down: the centre is at 100 - 2 * 20 = 60, and half of the
  // sprite's height is 10 pixels.
  EXPECT_NEAR(std::min(topLeft.y, bottomRight.y), 50, 1e-3);
  EXPECT_NEAR(std::max(topLeft.y, bottomRight.y), 70, 1e-3);
}

TEST(CanvasCommandRenderer, EachPictureIsDefinedOnceUntilTheRasterScaleChanges) {
  Recorder f;
  // Replaces the fixed 2 set by the constructor, otherwise the taller frames below would change
  // nothing.
  f.r.SetRasterScale(0);  // follow the frame height
  auto draw = [](Renderer& r) {
    for (const char* path : {"Test/Red", "Test/Blue", "Test/Any/One", "Test/Any/Two", "Test/Red"})
      r.DrawImage(r.Image(path), Affine2D::Scaling(10, 10), Color::White());
  };
  std::vector<float> ids;
  // The ids are gathered over all frames, so a picture sent again in a later frame would show up
  // as a duplicate.
  for (int frame = 0; frame < 50; ++frame) {
    const Decoded d = f.Frame(draw);
    for (const Command& c : d.Of(CanvasOp::DefineImage)) ids.push_back(f.w()[c.at + 1]);
    EXPECT_EQ(d.Of(CanvasOp::Image).size(), 5u);
  }
  // The prefix rule gives both of its paths one picture.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids.size(), 3u);
  // Equal ids are neighbours after the sort, so finding no equal pair means that no picture was
  // defined twice.
  EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
  EXPECT_EQ(f.r.picturesDefined(), 3);

  // A slightly taller window keeps them; a twice as tall one has them defined again, larger.
  EXPECT_TRUE(f.Frame(draw, 1300).Of(CanvasOp::DefineImage).empty());
  const Decoded taller = f.Frame(draw, 2560);
  ASSERT_EQ(taller.Of(CanvasOp::DefineImage).size(), 3u);
  EXPECT_EQ(f.r.rasterScale(), 2);
  // The smaller pictures are 32 pixels wide, 64 at scale 2, and the blue one is 96, so 64 is the
  // least that may appear.
  for (const Command& c : taller.Of(CanvasOp::DefineImage)) EXPECT_GE(f.w()[c.at + 2], 64);
  EXPECT_TRUE(f.Frame(draw, 2560).Of(CanvasOp::DefineImage).empty());

  // A page that lost its canvases gets them all again.
  f.r.ForgetPictures();
  // The height is unchanged, so only the forgetting can bring the three definitions back.
  EXPECT_EQ(f.Frame(draw, 2560).Of(CanvasOp::DefineImage).size(), 3u);
}

TEST(CanvasCommandRenderer, UploadNextHandsOverOnePictureABufferOutsideAnyFrame) {
  Recorder f;
  f.r.SetRasterScale(0);
  std::vector<float> buffer;
  std::vector<float> ids;
  // Each call fills the buffer with one picture that has not been sent yet and returns false when
  // none is left.
  while (f.r.UploadNext(1280, buffer)) {
    const Decoded d = Decode(buffer);
    EXPECT_EQ(d.error, "");
    ASSERT_EQ(d.Of(CanvasOp::DefineImage).size(), 1u);
    EXPECT_TRUE(d.Of(CanvasOp::BeginFrame).empty());
    ids.push_back(buffer[d.Of(CanvasOp::DefineImage)[0].at + 1]);
    // Keeps the test from looping for ever if the calls never return false.
    ASSERT_LE(ids.size(), 10u) << "it ends";
  }
  // The two exact paths (prefix rules name no path of their own), each once.
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  // Once everything is handed over, asking again at the same height still gives nothing.
  EXPECT_FALSE(f.r.UploadNext(1280, buffer));
  const auto blue = [](Renderer& r) { r.DrawImage(r.Image("Test/Blue"), Affine2D::Scaling(10, 10), Color::White()); };
  // Uploaded pictures count as sent, so a frame of the same height draws one without defining it.
  EXPECT_TRUE(f.Frame(blue).Of(CanvasOp::DefineImage).empty()) << "the page holds it already";
  // Another height drops them: the frame defines what it draws again, at the new size.
  EXPECT_EQ(f.Frame(blue, 2560).Of(CanvasOp::DefineImage).size(), 1u);
}

TEST(CanvasCommandRenderer, UnknownPathsShareThePlaceholderAndCannotGrowTheTable) {
  Recorder f;
  // Id 0 is the placeholder's, and real pictures get other ids.
  EXPECT_EQ(f.r.Image("Nobody/DrewThis"), 0);
  EXPECT_EQ(f.r.Info(0).width, 64);
  EXPECT_EQ(f.r.Info(12345).width, 64);  // an id nobody gave out reads as the placeholder
  const Decoded d = f.Frame([](Renderer& r) {
    // Two thousand different names, none of them known: each must resolve to id 0 without taking
    // up a table entry beyond the limit.
    for (int i = 0; i < 2000; ++i)
      r.DrawImage(r.Image("Nobody/" + std::to_string(i)), Affine2D::Scaling(5, 5), Color::White());
    // An id that was never handed out, passed straight to DrawImage, must be drawn as the
    // placeholder too.
    r.DrawImage(98765, Affine2D::Scaling(5, 5), Color::White());
  });
  ASSERT_EQ(d.Of(CanvasOp::DefineImage).size(), 1u);
  EXPECT_EQ(f.w()[d.Of(CanvasOp::DefineImage)[0].at + 1], 0);
  for (const Command& c : d.Of(CanvasOp::Image)) ASSERT_EQ(f.w()[c.at + 1], 0);
  // The 2000 unknown names and the one unknown id: sharing a picture drops no draw.
  EXPECT_EQ(d.Of(CanvasOp::Image).size(), 2001u);
  EXPECT_LE(f.r.namedPaths(), CanvasCommandRenderer::kMaxNamedPaths);
  // A real picture named after the flood still gets a picture of its own.
  EXPECT_NE(f.r.Image("Test/Red"), 0);
}

TEST(CanvasCommandRenderer, CollapsedAndNonFiniteMapsRecordNothingAndStopNothing) {
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  // The third map collapses with no zero in its linear part: 1 * 4 - 2 * 2 = 0, so it flattens the
  // plane onto a line. Looking for zero scales alone would miss it.
  const Affine2D maps[] = {
      Affine2D::Scaling(0, 0), Affine2D::Scaling(5, 0), {1, 2, 2, 4, 0, 0}, Affine2D::Translation(nan, 0),
      Affine2D::Translation(0, inf), {inf, 0, 0, 1, 0, 0}, {1, 0, nan, 1, 0, 0},
  };
  for (const Affine2D& m : maps) {
    SCOPED_TRACE(testing::Message() << m.xx << " " << m.yx << " " << m.xy << " " << m.yy << " " << m.x0 << " "
                                    << m.y0);
    // A fresh recorder for each map, so a picture sent for an earlier one cannot hide a needless
    // definition.
    Recorder f;
    TextBlock block;
    const TextSpan span{"A", Color::White(), FontFace::Regular};
    LayoutText(f.fonts, &span, 1, TextStyle{}, 0, 0, block);
    const Decoded d = f.Frame([&](Renderer& r) {
      r.DrawImage(r.Image("Test/Red"), m, Color::White());
      r.DrawPath(Triangle(), m, PathStyle{});
      r.DrawText(block, m, 1);
      // The clip cannot simply be skipped: the PopClip below needs its partner, and the rectangle
      // drawn in between would become visible.
      r.PushClipPath(Triangle(), m);
      r.FillRect({0, 0, 10, 10}, Color::White());
      r.PopClip();
    });
    using O = CanvasOp;
    // Nothing drawn also means no picture sent; a collapsed clip clips everything away.
    EXPECT_EQ(d.Ops(), (std::vector<O>{O::BeginFrame, O::ClipRect, O::FillRect, O::PopClip, O::EndFrame}));
    const std::size_t clip = d.Of(O::ClipRect)[0].at;
    // The clip's width times its height: it is enough for one of them to be zero.
    EXPECT_EQ(f.w()[clip + 3] * f.w()[clip + 4], 0);
  }
}

TEST(CanvasCommandRenderer, TextBytesCarryEachRunsUtf8AndTheLayoutsGlyphPositions) {
  Recorder f;
  TextBlock first, second;
  // The last span is fully transparent. It takes part in the layout but must leave neither a run
  // nor bytes in the buffer.
  const TextSpan spans[] = {{"Привет, ", {1, 0, 0, 1}, FontFace::Regular},
                            {"мир", {0, 0, 1, 0.5f}, FontFace::Bold},
                            {" hidden", {0, 1, 0, 0}, FontFace::Regular}};
  TextStyle style;
  style.size = 20;
  LayoutText(f.fonts, spans, 3, style, 0, 0, first);
  const TextSpan other{"Урон ×2", Color::White(), FontFace::Bold};
  LayoutText(f.fonts, &other, 1, style, 0, 0, second);
  const Decoded d = f.Frame([&](Renderer& r) {
    // The opacity multiplies each run's own alpha: the bold run of alpha 0.5 is sent with 0.25.
    // The translation belongs to the command, so the glyph positions stay in the layout's
    // coordinates.
    r.DrawText(first, Affine2D::Translation(10, 20), 0.5f);
    r.DrawText(second, Affine2D::Identity(), 1);
  });
  const std::vector<float>& w = f.w();
  // One string serves all the texts of the frame. A run points into it with an offset and a
  // length, both counted in bytes.
  const std::string& bytes = f.r.textBytes();
  const auto texts = d.Of(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 2u);

  std::vector<std::string> runs;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const TextBlock& block = t == 0 ? first : second;
    const float opacity = t == 0 ? 0.5f : 1.0f;
    // The first run's head. The word just before it, the last of the text's head, is the number of
    // runs.
    std::size_t at = texts[t].at + cw::kTextHead;
    std::size_t blockRun = 0;
    for (std::size_t r = 0, n = static_cast<std::size_t>(w[at - 1]); r < n; ++r) {
      while (block.runs[blockRun].color.a <= 0) ++blockRun;  // invisible runs are left out
      // Moves on in the layout only for runs that were recorded. The loop above has already passed
      // the invisible ones, so both sides stay in step.
      const PlacedRun& placed = block.runs[blockRun++];
      const auto offset = static_cast<std::size_t>(w[at]), length = static_cast<std::size_t>(w[at + 1]);
      ASSERT_LE(offset + length, bytes.size());
      const std::string text = bytes.substr(offset, length);
      EXPECT_EQ(text, block.RunText(placed));
      runs.push_back(text);
      EXPECT_EQ(w[at + 5], placed.face == FontFace::Bold ? 1 : 0);
      EXPECT_FLOAT_EQ(w[at + 9], placed.color.a * opacity);
      // One position a code point, each one advance after the last.
      const auto glyphs = static_cast<std::size_t>(w[at + cw::kRunHead - 1]);
      // Two separate counters: i walks the bytes and is moved on by NextCodepoint, g walks the
      // glyph positions. A Cyrillic letter moves i by 2 and g by 1.
      std::size_t i = 0, g = 0;
      float x = placed.x;
      while (i < text.size()) {
        const char32_t cp = NextCodepoint(text, i);
        // Without this stop a missing position would be read from the head of the next run.
        ASSERT_LT(g, glyphs);
        EXPECT_FLOAT_EQ(w[at + cw::kRunHead + g], x);
        // At size 20 a regular Cyrillic letter moves x by 0.625 * 20 = 12.5 and a bold one by
        // 13.75.
        x += f.fonts.Advance(placed.face, cp) * placed.size;
        ++g;
      }
      EXPECT_EQ(g, glyphs);
      // The glyph positions close the run, so the next head, if there is one, follows at once.
      at += cw::kRunHead + glyphs;
    }
  }
  std::string all;
  for (const std::string& r : runs) all += r;
  // Joined in drawing order. The hidden span is gone and the second text follows the first without
  // a break.
  EXPECT_EQ(all, "Привет, мирУрон ×2");
}

TEST(CanvasCommandRenderer, ClipsBalanceWhateverTheCallerDoes) {
  // Each string is a frame's clip calls: '[' a rectangle, '(' a path, ']' a pop.
  for (const char* calls : {"[]", "[(]]", "[[[", "]][]]", "([)]]]", "[([(])"}) {
    SCOPED_TRACE(calls);
    // Any other character in the string, such as ')', makes no call.
    Recorder f;
    const Decoded d = f.Frame([&](Renderer& r) {
      for (const char* c = calls; *c; ++c) {
        if (*c == '[') r.PushClip({0, 0, 10, 10});
        if (*c == '(') r.PushClipPath(Triangle(), Affine2D::Identity());
        if (*c == ']') r.PopClip();
      }
    });
    int depth = 0, pushes = 0;
    for (CanvasOp op : d.Ops()) {
      if (op == CanvasOp::ClipRect || op == CanvasOp::ClipPath) ++depth, ++pushes;
      if (op == CanvasOp::PopClip) --depth;
      // Checked after every command, as a pop too early could be evened out by a later push: for
      // "]][]]" the three surplus pops must be missing from the buffer.
      ASSERT_GE(depth, 0);
    }
    // Clips left open are closed by EndFrame: "[[[" makes no pop of its own, yet three must follow
    // the pushes.
    EXPECT_EQ(depth, 0);
    // Balance may only come from dropping or adding pops. Every push the caller made must still be
    // there.
    EXPECT_EQ(pushes, static_cast<int>(std::count_if(calls, calls + std::char_traits<char>::length(calls),
                                                     [](char c) { return c == '[' || c == '('; })));
  }
}

TEST(CanvasCommandRenderer, PicturesArriveAsTheirRecipesPainterCalls) {
  FixedFonts fonts;
  ArtRegistry art;
  ArtRecipe recipe;
  recipe.width = 50;
  recipe.height = 30;
  recipe.draw = [](Painter& p) {
    p.Restore();  // nothing saved yet: dropped
    p.Save();
    p.Scale(0, 2);  // would collapse the rest: dropped
    p.Translate(5, 5);
    p.Arc(0, 0, -1, 0, 1);  // a canvas throws on it: dropped
    // Recorded as PMoveTo, PArc and PClose, which is where these three in the expected list come
    // from.
    AddCircle(p, 10, 10, 5);
    // Passing true keeps the path after the fill, so the stroke below can outline the same circle.
    p.Fill(Paint::Linear(0, 0, {1, 0, 0, 1}, 50, 0, {0, 0, 1, 1}).AddStop(0.5f, {0, 1, 0, 1}), true);
    p.Stroke(Paint::Solid({0, 0, 0, 1}), 2);
    p.Restore();
  };
  art.Add("Pic", recipe);
  CanvasCommandRenderer r(fonts, art);
  r.SetRasterScale(1.5f);
  r.BeginFrame(100, 100, Color::Black());
  // The recipe is sent only because the picture is drawn, so without this call there would be
  // nothing to decode.
  r.DrawImage(r.Image("Pic"), Affine2D::Scaling(10, 10), Color::White());
  r.EndFrame();
  const Decoded d = Decode(r.words());
  ASSERT_EQ(d.error, "");
  using O = CanvasOp;
  std::vector<O> painter;
  for (O op : d.Ops(true))
    if (op >= O::PSave) painter.push_back(op);
  EXPECT_EQ(painter, (std::vector<O>{O::PSave, O::PTranslate, O::PMoveTo, O::PArc, O::PClose, O::PFill, O::PStroke,
                                     O::PRestore}));
  const std::vector<float>& w = r.words();
  const std::size_t def = d.Of(O::DefineImage)[0].at;
  // The id, the size in pixels and the scale on both axes: 50 x 30 at 1.5 makes 75 x 45. The first
  // picture gets id 1, as 0 is the placeholder's.
  EXPECT_EQ(std::vector<float>(w.begin() + def + 1, w.begin() + def + 6),
            (std::vector<float>{1, 75, 45, 1.5f, 1.5f}));
  const std::size_t fill = d.Of(O::PFill)[0].at;
  EXPECT_EQ(w[fill + 1], 1);  // kept for the stroke
  EXPECT_EQ(w[fill + 2], static_cast<float>(CanvasPaintKind::Linear));
  EXPECT_EQ(w[fill + 2 + 7], 3);  // stops, the added one last
  // Skips the two stops Paint::Linear made and reads the third. Its offset 0.5 lies between
  // theirs, so stops are sent in the order they were added, not sorted.
  EXPECT_EQ(std::vector<float>(w.begin() + fill + 2 + cw::kPaintHead + 2 * cw::kStop,
                               w.begin() + fill + 2 + cw::kPaintHead + 3 * cw::kStop),
            (std::vector<float>{0.5f, 0, 1, 0, 1}));
  const std::size_t stroke = d.Of(O::PStroke)[0].at;
  // The stroke does not keep the path, and the word after the flag is its width.
  EXPECT_EQ(w[stroke + 1], 0);
  EXPECT_EQ(w[stroke + 2], 2);
}

TEST(CanvasCommandRenderer, CallsOutsideAFrameChangeNothingHandedOver) {
  Recorder f;
  TextBlock block;
  f.Frame([&](Renderer& r) { Everything(r, block); });
  // Copies, not references: the calls below could change the recorder's own buffers, and a
  // reference would then compare equal to itself.
  const std::vector<float> handed = f.w();
  const std::string bytes = f.r.textBytes();
  Everything(f.r, block);
  // An EndFrame without its BeginFrame must not close or count a second frame.
  f.r.EndFrame();
  EXPECT_EQ(f.w(), handed);
  EXPECT_EQ(f.r.textBytes(), bytes);
  EXPECT_EQ(f.r.frames(), 1);
}

TEST(CanvasCommandRenderer, AWarmRecorderKeepsItsBuffersOverAThousandFrames) {
  Recorder f;
  TextBlock block;
  auto frame = [&](Renderer& r) { Everything(r, block); };
  f.Frame(frame);
  // The second frame is the one to measure: the first also carries the picture's definition, so it
  // is longer than all that follow.
  f.Frame(frame);
  const std::size_t words = f.w().size(), bytes = f.r.textBytes().size();
  const std::size_t wordCapacity = f.w().capacity(), byteCapacity = f.r.textBytes().capacity();
  // An equal capacity alone could hide a new allocation of the same size, but an unchanged address
  // shows the storage itself was kept.
  const float* storage = f.w().data();
  for (int i = 0; i < 1000; ++i) {
    // Calls the recorder directly, since only the sizes matter here and a thousand frames need no
    // decoding.
    f.r.BeginFrame(720, 1280, Color::Black());
    Everything(f.r, block);
    f.r.EndFrame();
    ASSERT_EQ(f.w().size(), words);
    ASSERT_EQ(f.r.textBytes().size(), bytes);
  }
  EXPECT_EQ(f.w().capacity(), wordCapacity);
  EXPECT_EQ(f.r.textBytes().capacity(), byteCapacity);
  EXPECT_EQ(f.w().data(), storage);
  EXPECT_EQ(f.r.picturesDefined(), 1);
  // The two warming frames and the thousand of the loop.
  EXPECT_EQ(f.r.frames(), 1002);
}
