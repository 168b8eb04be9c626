// DragonArt: the dragon's body, eyes, mouths, horns and wings, and the marks of its
// effects (the patch of a bruise, the poison overlay, the rubber shell).
#include "scene/content/GameArt.h"

#include <cmath>

#include "scene/content/ArtHelpers.h"

namespace {

using namespace ArtHelpers;
using namespace Palette;

// Body parts are light, near white, so the visual's colour tint (white, dark grey, the
// green of poison, the red of a hit) reads on them; the accents keep their own hue.

void DragonBody(Painter& p) {
  // Tail behind the body, with a spade tip.
  p.MoveTo(150, 156);
  p.QuadTo(192, 150, 180, 110);
  // An open curve cannot be filled and outlined, so the tail is stroked twice: 20 wide in ink,
  // then the same curve 11 wide in the body's shade, which leaves 4.5 of ink on each side. Both
  // curves must stay identical.
  p.Stroke(Solid(Ink), 20);
  p.MoveTo(150, 156);
  p.QuadTo(192, 150, 180, 110);
  p.Stroke(Solid(Shade), 11);
  // The spade's base at y = 112 covers the tail's end at y = 110.
  Poly(p, {{180, 90}, {192, 112}, {168, 112}});
  Outline(p, Solid(Orange), 4);
  // Ear fins.
  Poly(p, {{22, 34}, {58, 46}, {40, 72}});
  Outline(p, Solid(Orange), 5);
  // The right fin mirrors the left about x = 96, the picture's middle: 22 becomes 170 and 58
  // becomes 134. Fins and feet come before the body, which hides their inner parts.
  Poly(p, {{170, 34}, {134, 46}, {152, 72}});
  Outline(p, Solid(Orange), 5);
  // Feet.
  AddEllipse(p, 64, 180, 24, 11);
  Outline(p, Solid(Shade), 5);
  AddEllipse(p, 128, 180, 24, 11);
  Outline(p, Solid(Shade), 5);
  // The round body.
  AddEllipse(p, 96, 100, 80, 82);
  Outline(p, Paint::Radial(72, 62, 120, White, Shade).AddStop(0.55f, Color{0.95f, 0.95f, 0.97f, 1}), 6);
  // Belly with its scales.
  AddEllipse(p, 96, 160, 44, 20);
  Outline(p, Vertical(140, Cream, 180, Color{1, 0.86f, 0.58f, 1}), 4);
  p.MoveTo(62, 156);
  p.QuadTo(96, 164, 130, 156);
  p.MoveTo(66, 168);
  p.QuadTo(96, 175, 126, 168);
  p.Stroke(Solid(InkSoft), 3);
  // Little arms.
  AddEllipse(p, 30, 132, 13, 17);
  Outline(p, Solid(Shade), 5);
  AddEllipse(p, 162, 132, 13, 17);
  Outline(p, Solid(Shade), 5);
  // Cheeks and nostrils.
  AddEllipse(p, 44, 110, 13, 7);
  AddEllipse(p, 148, 110, 13, 7);
  p.Fill(Solid(WithAlpha(Pink, 0.7f)));
  AddEllipse(p, 87, 110, 3.5f, 2.5f);
  AddEllipse(p, 105, 110, 3.5f, 2.5f);
  p.Fill(Solid(Ink));
}

// Two eyes looking down and to the left, towards the cannon.
void EyePair(Painter& p, float pupil, bool glint) {
  // The centres 42 and 126 lie evenly about the middle of the 168 wide picture. Both pupils shift
  // the same way, by -7 and +5, so the eyes look in one direction instead of mirroring each other.
  for (float cx : {42.0f, 126.0f}) {
    AddEllipse(p, cx, 33, 31, 29);
    Outline(p, Solid(White), 4);
    AddCircle(p, cx - 7, 38, pupil);
    p.Fill(Solid(Ink));
    if (glint) {
      AddCircle(p, cx - 11, 32, pupil * 0.3f);
      p.Fill(Solid(White));
    }
  }
}

// Traces each eye as a polygon of points on an ellipse and presses those above the brow down onto
// it, which gives the flat slanted lid without any clipping.
void EyesAngry(Painter& p) {
  // Each eye is cut along a brow that slants down towards the nose.
  struct Eye {
    float cx, y0, y1;  // brow height at the eye's left and right edges
  };
  // The second eye swaps the two brow heights, so the slants mirror each other and the low ends
  // meet at the nose.
  for (const Eye& e : {Eye{42, 10, 26}, Eye{126, 26, 10}}) {
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
      const float a = static_cast<float>(i) / n * 2 * kPi;
      const float x = e.cx + 31 * std::cos(a);
      float y = 35 + 28 * std::sin(a);
      // Interpolates the brow's height across the eye's width of 62. At the middle of the left eye
      // it is 10 + 16 * 31 / 62 = 18, while the ellipse's top is at 7, so that point moves down to
      // 18.
      const float brow = e.y0 + (e.y1 - e.y0) * (x - (e.cx - 31)) / 62;
      if (y < brow) y = brow;
      if (i == 0)
        p.MoveTo(x, y);
      else
        p.LineTo(x, y);
    }
    p.Close();
    Outline(p, Solid(White), 4);
    AddCircle(p, e.cx - 6, 44, 11);
    p.Fill(Solid(Ink));
    AddCircle(p, e.cx - 9, 40, 3);
    p.Fill(Solid(White));
    // The brow stroke follows the same slant as the cut, 3 further out at each end, and covers the
    // lid's edge.
    Line(p, e.cx - 34, e.y0 - 1, e.cx + 34, e.y1 - 1);
    p.Stroke(Solid(Ink), 7);
  }
}

void EyesFierce(Painter& p) {
  for (float cx : {42.0f, 126.0f}) {
    const bool left = cx < 84;
    p.MoveTo(cx - 32, 36);
    p.QuadTo(cx, left ? 4.0f : 14.0f, cx + 32, left ? 26.0f : 36.0f);
    // The lower curve returns to the starting point, so the outline is complete without a Close.
    p.QuadTo(cx, 66, cx - 32, 36);
    Outline(p, Solid(White), 4);
    AddEllipse(p, cx - 4, 38, 5, 15);
    p.Fill(Solid(Ink));
    // The heights swap between the eyes so that both brows drop towards the nose.
    Line(p, cx - 34, left ? 12.0f : 22.0f, cx + 34, left ? 22.0f : 12.0f);
    p.Stroke(Solid(Ink), 6);
  }
}

void MouthSmile(Painter& p) {
  // The tooth is drawn first so that the smile's thick line, which passes near y = 25 here, covers
  // its root.
  Poly(p, {{66, 27}, {78, 25}, {72, 38}});
  Outline(p, Solid(White), 3);
  p.MoveTo(10, 10);
  p.QuadTo(54, 46, 98, 10);
  p.Stroke(Solid(Ink), 7);
}

void MouthOpen(Painter& p) {
  p.MoveTo(8, 8);
  // A curve passes well short of its control point: the upper lip dips to 14 in the middle and the
  // lower one to 46, not to 20 and 84.
  p.QuadTo(66, 20, 124, 8);
  p.QuadTo(66, 84, 8, 8);
  p.Close();
  Outline(p, Solid(RedDark), 5);
  AddEllipse(p, 66, 42, 22, 8);
  p.Fill(Solid(Pink));
  for (float x : {36.0f, 96.0f}) {
    // The fangs' tops at 12 and 13 sit on the upper lip's curve, so they hang from it.
    Poly(p, {{x - 9, 12}, {x + 9, 13}, {x, 32}});
    Outline(p, Solid(White), 3);
  }
}

void Horn(Painter& p, float w, float h, float lean, int ridges) {
  // Base along the bottom edge, tip near the top, bent by `lean` of the width.
  const float tipX = w * (0.5f + lean), baseL = w * 0.14f, baseR = w * 0.86f;
  p.MoveTo(baseL, h - 3);
  p.QuadTo(w * (0.2f + lean * 0.2f), h * 0.4f, tipX, 4);
  p.QuadTo(w * (0.62f + lean * 0.3f), h * 0.45f, baseR, h - 3);
  p.Close();
  Outline(p, Vertical(0, Bone, h, BoneDark), 5);
  for (int i = 1; i <= ridges; ++i) {
    // Ridges are spaced evenly between base and tip, leaving both ends free. They narrow as they
    // rise, and their centre shifts with the square of t to follow the bend; with three ridges t
    // is 0.25, 0.5 and 0.75.
    const float t = static_cast<float>(i) / static_cast<float>(ridges + 1);
    const float y = h - 3 - (h - 10) * t * 0.8f;
    const float half = (baseR - baseL) * 0.5f * (1 - t * 0.75f);
    const float cx = w * 0.5f + (tipX - w * 0.5f) * t * t;
    p.MoveTo(cx - half, y);
    p.QuadTo(cx, y + 6, cx + half, y);
  }
  p.Stroke(Solid(InkSoft), 3);
}

void SmallHorns(Painter& p) {
  p.Save();
  Horn(p, 60, 72, -0.25f, 1);
  p.Restore();
  p.Save();
  // Maps x to 225 - x, which mirrors the horn against the right edge. The 225 must equal the
  // picture's width in AddDragonArt.
  p.Translate(225, 0);
  p.Scale(-1, 1);
  Horn(p, 60, 72, -0.25f, 1);
  p.Restore();
}

// A bat wing drawn as the left one: the root at the right edge, the fingers fanning out
// to the left. Points are in a 150 x 180 box.
void Wing(Painter& p, int fingers) {
  const Point2 root{146, 92}, wrist{76, 18};
  const Point2 tips3[] = {{4, 34}, {12, 106}, {50, 164}};
  const Point2 tips2[] = {{4, 46}, {40, 150}};
  // The finger count also bounds the loops below, so it must match the chosen array: 3 for the
  // first, 2 for the second.
  const Point2* tips = fingers == 3 ? tips3 : tips2;
  p.MoveTo(root.x, root.y);
  p.LineTo(wrist.x, wrist.y);
  p.LineTo(tips[0].x, tips[0].y);
  Point2 prev = tips[0];
  for (int i = 1; i < fingers; ++i) {
    const Point2 t = tips[i];
    // Pulling the control point towards the root scoops the membrane between two fingertips. From
    // (4, 34) to (12, 106) the midpoint (8, 70) becomes (34, 64).
    p.QuadTo((prev.x + t.x) * 0.5f + 26, (prev.y + t.y) * 0.5f - 6, t.x, t.y);
    prev = t;
  }
  p.QuadTo((prev.x + 140) * 0.5f + 10, (prev.y + 134) * 0.5f - 22, 140, 134);
  p.Close();
  Outline(p, Paint::Linear(140, 40, Coral, 10, 150, Orange), 5);
  // The arm and fingers are stroked over the membrane, and the claw comes last to cover the joint
  // at the wrist.
  p.MoveTo(root.x, root.y);
  p.LineTo(wrist.x, wrist.y);
  p.Stroke(Solid(WoodDark), 9);
  for (int i = 0; i < fingers; ++i) {
    p.MoveTo(wrist.x, wrist.y);
    p.QuadTo((wrist.x + tips[i].x) * 0.5f + 6, (wrist.y + tips[i].y) * 0.5f + 4, tips[i].x, tips[i].y);
  }
  p.Stroke(Solid(WoodDark), 5);
  Poly(p, {{wrist.x - 4, wrist.y + 2}, {wrist.x + 4, wrist.y - 16}, {wrist.x + 10, wrist.y + 2}});
  Outline(p, Solid(Bone), 3);
}

void Patch(Painter& p) {
  for (float turn : {0.6f, -0.6f}) {
    // Save and Restore keep the turns apart; otherwise the second strip would be rotated on top of
    // the first and end up level instead of crossed.
    p.Save();
    p.Translate(45, 39);
    p.Rotate(turn);
    AddRoundedRect(p, -40, -12, 80, 24, 10);
    Outline(p, Solid(Color{0.97f, 0.85f, 0.68f, 1}), 3);
    AddRoundedRect(p, -12, -9, 24, 18, 4);
    p.Fill(Solid(Color{0.9f, 0.74f, 0.55f, 1}));
    for (float x : {-28.0f, -22.0f, 22.0f, 28.0f}) AddCircle(p, x, 0, 1.6f);
    p.Fill(Solid(InkSoft));
    p.Restore();
  }
}

void PoisonOverlay(Painter& p) {
  // Shares the body's centre and is 6 larger each way, so the tint reaches past the body's edge.
  // The gradient stays nearly clear up to 0.7 of its radius, which keeps the face visible.
  AddEllipse(p, 96, 100, 86, 88);
  p.Fill(
      Paint::Radial(96, 100, 90, WithAlpha(Green, 0), WithAlpha(Green, 0.45f)).AddStop(0.7f, WithAlpha(Green, 0.05f)));
  // Each row is a bubble's centre x, centre y and radius; its highlight is placed up and to the
  // left in proportion to that radius.
  const float bubbles[][3] = {{30, 70, 12}, {52, 36, 9}, {150, 44, 11}, {170, 90, 8}, {24, 120, 7}, {160, 140, 10}};
  for (const auto& b : bubbles) {
    AddCircle(p, b[0], b[1], b[2]);
    Outline(p, Solid(WithAlpha(Green, 0.85f)), 2.5f);
    AddCircle(p, b[0] - b[2] * 0.35f, b[1] - b[2] * 0.35f, b[2] * 0.3f);
    p.Fill(Solid(WithAlpha(GreenLight, 0.95f)));
  }
  for (float x : {62.0f, 124.0f}) {
    p.MoveTo(x, 166);
    p.QuadTo(x - 8, 182, x, 188);
    p.QuadTo(x + 8, 182, x, 166);
    Outline(p, Solid(WithAlpha(Green, 0.9f)), 2.5f);
  }
}

void RubberShell(Painter& p) {
  AddCircle(p, 128, 128, 120);
  p.Fill(Paint::Radial(128, 128, 122, WithAlpha(Yellow, 0), WithAlpha(Orange, 0.65f))
             .AddStop(0.72f, WithAlpha(Yellow, 0.04f))
             .AddStop(0.93f, WithAlpha(Yellow, 0.35f)));
  AddCircle(p, 128, 128, 120);
  p.Stroke(Solid(WithAlpha(Orange, 0.9f)), 6);
  // Starts the path at the arc's first point, in the upper left, so no joining line is stroked to
  // it.
  p.MoveTo(128 + 100 * std::cos(3.55f), 128 + 100 * std::sin(3.55f));
  p.Arc(128, 128, 100, 3.55f, 4.35f);
  p.Stroke(Solid(WithAlpha(White, 0.75f)), 9);
}

}  // namespace

// The drawings use fixed coordinates, so a size changed here needs its drawing changed too. Add
// takes a plain function pointer, so the lambdas that pass extra arguments cannot capture
// anything.
void AddDragonArt(ArtRegistry& r) {
  Add(r, "Images/Dragon/Body", 192, 192, DragonBody);
  Add(r, "Images/Dragon/Eyes1", 168, 66, [](Painter& p) { EyePair(p, 14, true); });
  Add(r, "Images/Dragon/Eyes2", 168, 66, EyesAngry);
  Add(r, "Images/Dragon/Eyes3", 168, 66, EyesFierce);
  Add(r, "Images/Dragon/MouthSmile", 108, 42, MouthSmile);
  Add(r, "Images/Dragon/Mouth", 132, 60, MouthOpen);
  Add(r, "Images/Dragon/BigHorn", 84, 126, [](Painter& p) { Horn(p, 84, 126, 0.22f, 3); });
  Add(r, "Images/Dragon/MediumHorn", 66, 90, [](Painter& p) { Horn(p, 66, 90, 0.05f, 2); });
  Add(r, "Images/Dragon/SmallHorns", 225, 75, SmallHorns);
  r.AddAlias("Images/Dragon/SmallHornes", "Images/Dragon/SmallHorns");
  Add(r, "Images/Dragon/WingBig", 150, 180, [](Painter& p) { Wing(p, 3); });
  Add(r, "Images/Dragon/WingSmall", 100, 110, [](Painter& p) {
    // Fits the 150 x 180 wing coordinates into this smaller picture.
    p.Scale(100.0f / 150.0f, 110.0f / 180.0f);
    Wing(p, 2);
  });
  Add(r, "Images/Dragon/Patch", 90, 78, Patch);
  Add(r, "Images/Dragon/Aced", 192, 192, PoisonOverlay);
  Add(r, "Images/Dragon/Armor", 256, 256, RubberShell);
}
