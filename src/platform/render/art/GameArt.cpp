// The game's pictures: the cannons, the projectiles, the dragon's parts and effects, the
// backgrounds and the interface icons, drawn in recipe units (pixels of the 720 x 1280
// reference screen, a little larger for the small ones) with the shared palette.
#include "platform/render/art/GameArt.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/render/Affine2D.h"
#include "platform/render/art/Palette.h"

namespace {

using namespace Palette;
// Angles in this file are in radians, and y grows downwards, so a negative angle turns a shape up
// to the right and 3 * kPi / 2 points to the top.
constexpr float kPi = 3.14159265358979f;

// Paints the current path twice, first the fill and then an ink line over its edge. The line is
// centred on the path, so half of its width lies outside the shape; leave that much room to the
// picture's border.
void Outline(Painter& p, const Paint& fill, float width) {
  // The true keeps the path after the fill, so the stroke on the next line still has something to
  // follow.
  p.Fill(fill, true);
  p.Stroke(Paint::Solid(Ink), width);
}

// Both ends share x = 0, so the colour changes only with height.
Paint Vertical(float y0, const Color& top, float y1, const Color& bottom) {
  return Paint::Linear(0, y0, top, 0, y1, bottom);
}

Paint Solid(const Color& c) { return Paint::Solid(c); }

// Only builds a closed path and paints nothing. The caller must follow it with a fill, a stroke or
// Outline, and shapes added before that call are painted together with it.
void Poly(Painter& p, std::initializer_list<Point2> points) {
  bool first = true;
  for (const Point2& q : points) {
    if (first)
      p.MoveTo(q.x, q.y);
    else
      p.LineTo(q.x, q.y);
    first = false;
  }
  p.Close();
}

// Adds one separate segment to the current path without stroking it, so a caller can gather
// several lines and paint them with a single Stroke.
void Line(Painter& p, float x0, float y0, float x1, float y1) {
  p.MoveTo(x0, y0);
  p.LineTo(x1, y1);
}

// The drawing is only stored here and runs later, when a backend calls it, so it must not hold
// references to locals of the function that made it.
ArtRecipe Recipe(int w, int h, std::function<void(Painter&)> draw, float slice = 0) {
  ArtRecipe r;
  r.width = w;
  r.height = h;
  r.slice = slice;
  r.draw = std::move(draw);
  return r;
}

// ---- Cannons ---------------------------------------------------------------------------

struct CannonLook {
  // The first three run across the barrel from its upper to its lower side, with barrel at 45% of
  // the way; band colours both the ring round the barrel and the wheel's hub.
  Color barrelLight, barrel, barrelDark, band;
};

// A field cannon on a wooden carriage, muzzle up and to the right, drawn in a 260 x 180
// box; the scene's muzzle point sits at the barrel's mouth.
void DrawCannon(Painter& p, const CannonLook& look) {
  // The ground shadow comes first, so that the carriage, barrel and wheel all cover it.
  p.Save();
  AddEllipse(p, 118, 170, 96, 8);
  p.Fill(Solid(WithAlpha(Ink, 0.22f)));
  p.Restore();

  // The carriage goes under the barrel, which hides part of its top edge; the wheel later covers
  // its left side.
  Poly(p, {{36, 156}, {58, 100}, {134, 94}, {184, 156}});
  Outline(p, Vertical(94, Wood, 156, WoodDark), 5);

  // The barrel runs from the pivot (px, py) to the mouth (mx, my). With these numbers the angle is
  // atan2(-58, 144), about -0.38 radians or 22 degrees upwards, and the length is about 155.
  // Moving the mouth here also moves it away from the scene's muzzle point.
  const float px = 98, py = 102, mx = 242, my = 44;
  const float angle = std::atan2(my - py, mx - px);
  const float length = std::hypot(mx - px, my - py);
  // Half the barrel's thickness at the breech and at the mouth; the difference gives the taper.
  const float r0 = 31, r1 = 23;
  p.Save();
  // From here to Restore the origin is the pivot and x runs along the barrel, so the parts below
  // are drawn as if it lay level.
  p.Translate(px, py);
  p.Rotate(angle);
  // The gradient is set in the turned coordinates, across the barrel from -r0 to r0, so the
  // shading tilts with the metal.
  const Paint metal = Paint::Linear(0, -r0, look.barrelLight, 0, r0, look.barrelDark).AddStop(0.45f, look.barrel);
  AddCircle(p, -r0 * 0.55f, 0, 13);
  Outline(p, metal, 5);
  p.MoveTo(-r0 * 0.45f, -r0);
  p.LineTo(length - 8, -r1);
  p.LineTo(length - 8, r1);
  p.LineTo(-r0 * 0.45f, r0);
  // The arc goes from the lower edge round the left side to the upper edge. Its centre and radius
  // match the points where the straight edges begin and end, so the breech closes without a step.
  p.Arc(-r0 * 0.45f, 0, r0, kPi / 2, 3 * kPi / 2);
  p.Close();
  Outline(p, metal, 5);
  AddRoundedRect(p, length * 0.36f, -r0 - 3, 14, 2 * r0 + 6, 5);
  Outline(p, Solid(look.band), 4);
  AddRoundedRect(p, length - 18, -r1 - 7, 22, 2 * r1 + 14, 6);
  Outline(p, Paint::Linear(0, -r1, look.barrelLight, 0, r1, look.barrelDark), 5);
  // The bore is a narrow ellipse, 10 wide and 42 high, so the mouth looks turned slightly towards
  // the viewer. It must follow the muzzle ring, which would cover it.
  AddEllipse(p, length + 3, 0, 5, r1 - 2);
  p.Fill(Solid(Ink));
  p.Restore();

  // The wheel is back in the box's own coordinates and is drawn last, in front of the carriage and
  // the barrel.
  const float wx = 94, wy = 138, wr = 38;
  AddCircle(p, wx, wy, wr);
  Outline(p, Solid(WoodDark), 5);
  AddCircle(p, wx, wy, wr - 10);
  p.Fill(Solid(Wood));
  // Six spokes, 60 degrees apart, gathered into one path. They reach radius 32, past the light
  // face at 28 and into the dark rim of their own colour, so their outer ends do not show.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3;
    Line(p, wx, wy, wx + (wr - 6) * std::cos(a), wy + (wr - 6) * std::sin(a));
  }
  p.Stroke(Solid(WoodDark), 6);
  AddCircle(p, wx, wy, wr - 8);
  p.Stroke(Solid(Ink), 3);
  // The hub is painted after the spokes to hide the point where they meet.
  AddCircle(p, wx, wy, 11);
  Outline(p, Solid(look.band), 4);
}

// The colours are given in the order of CannonLook's fields, so reordering that struct changes
// these cannons without a compile error.
const CannonLook kSteelCannon{SteelLight, Steel, SteelDark, Gold};
const CannonLook kGoldCannon{GoldLight, Gold, GoldDark, Red};

// Everything is captured by value because the drawing outlives this call. The 260 x 180 drawing is
// scaled to the recipe on each axis: a 132 x 96 cannon gets about 0.51 across and 0.53 down, so it
// is a touch taller in proportion.
ArtRecipe Cannon(int w, int h, const CannonLook& look) {
  return Recipe(w, h, [w, h, look](Painter& p) {
    p.Scale(static_cast<float>(w) / 260.0f, static_cast<float>(h) / 180.0f);
    DrawCannon(p, look);
  });
}

// ---- Projectiles -----------------------------------------------------------------------

void Ball(Painter& p, float s, const Color& light, const Color& mid, const Color& dark) {
  // The radius is 0.44 of the size, which leaves room for the outline. For s = 40 the ball is
  // centred at 20 with radius 17.6 and an outline 2.8 wide, so its edge ends at 39, one unit
  // inside the box.
  const float c = s * 0.5f, r = s * 0.5f - s * 0.06f;
  AddCircle(p, c, c, r);
  // The gradient starts up and to the left of the centre, on the same side as the glint below, so
  // the light seems to come from there.
  Outline(p, Paint::Radial(s * 0.38f, s * 0.34f, r * 1.35f, light, dark).AddStop(0.45f, mid), s * 0.07f);
  AddEllipse(p, s * 0.37f, s * 0.33f, r * 0.28f, r * 0.18f);
  p.Fill(Solid(WithAlpha(White, 0.7f)));
}

// Picks a drawing by the exact, case-sensitive kind; any unknown name falls through to the iron
// ball at the end. A new kind needs a branch here and its name in the list in AddGameArt, or its
// path is served by the plain ball of the prefix.
ArtRecipe Projectile(const std::string& kind) {
  if (kind == "Shrapnel") {
    return Recipe(24, 24, [](Painter& p) {
      // Uneven radii at eight equal angles give a jagged splinter. The numbers are fixed, so the
      // shape is the same on each drawing, and the largest, 11, plus half the outline still fits
      // within the 12 from centre to edge.
      const float radii[] = {11, 7, 10, 6.5f, 11, 7.5f, 9.5f, 6};
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4 + 0.2f;
        const float x = 12 + radii[i] * std::cos(a), y = 12 + radii[i] * std::sin(a);
        if (i == 0)
          p.MoveTo(x, y);
        else
          p.LineTo(x, y);
      }
      p.Close();
      Outline(p, Paint::Radial(9, 8, 14, SteelLight, SteelDark), 1.8f);
    });
  }
  if (kind == "Aced") {
    return Recipe(40, 40, [](Painter& p) {
      // A drip under the ball, drawn first so the ball hides its upper part. The ball of size 38
      // ends at about y = 37, which leaves only the last three units of the drip in sight.
      p.MoveTo(20, 40);
      p.QuadTo(14, 34, 20, 30);
      p.QuadTo(26, 34, 20, 40);
      p.Fill(Solid(GreenDark));
      Ball(p, 38, GreenLight, Green, GreenDark);
      AddCircle(p, 25, 24, 4);
      AddCircle(p, 15, 27, 2.5f);
      p.Fill(Solid(WithAlpha(GreenLight, 0.9f)));
    });
  }
  if (kind == "Cold") {
    return Recipe(40, 40, [](Painter& p) {
      Ball(p, 40, White, Ice, Blue);
      // Each line crosses the centre from side to side, so three lines at 60 degree steps make a
      // star of six arms.
      for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * kPi / 3 + kPi / 2;
        Line(p, 20 - 11 * std::cos(a), 20 - 11 * std::sin(a), 20 + 11 * std::cos(a), 20 + 11 * std::sin(a));
      }
      p.Stroke(Solid(White), 3);
    });
  }
  if (kind == "UnGum") {
    return Recipe(40, 40, [](Painter& p) {
      AddStar(p, 20, 20, 19, 13, 10);
      Outline(p, Solid(Orange), 2);
      Ball(p, 30.0f, GoldLight, Yellow, GoldDark);
    });
  }
  if (kind == "Shiner") {
    return Recipe(40, 40, [](Painter& p) {
      Ball(p, 40, Pink, Purple, PurpleDark);
      AddStar(p, 20, 20, 12, 4, 4);
      p.Fill(Solid(White));
    });
  }
  if (kind == "Critical") {
    return Recipe(56, 56, [](Painter& p) {
      AddStar(p, 28, 28, 27, 19, 12, 0.1f);
      Outline(p, Paint::Radial(28, 28, 28, Yellow, Red).AddStop(0.6f, Orange), 2.5f);
      AddCircle(p, 28, 28, 14);
      p.Fill(Paint::Radial(24, 24, 16, White, Yellow));
    });
  }
  // "Simple" and the mini-cannons' shots: a plain iron ball.
  return Recipe(40, 40, [](Painter& p) { Ball(p, 40, SteelLight, Steel, SteelDark); });
}

// ---- The dragon ------------------------------------------------------------------------
// Body parts are light, near white, so the visual's colour tint (white, dark grey, the
// green of poison, the red of a hit) reads on them; the accents keep their own hue.

void DragonBody(Painter& p) {
  // Tail behind the body, with a spade tip.
  p.MoveTo(150, 156);
  p.QuadTo(192, 150, 180, 110);
  // The tail is one curve stroked twice: ink 20 wide, then the body shade 11 wide on top, which
  // leaves an ink edge of 4.5 on either side. Both curves must stay the same.
  p.Stroke(Solid(Ink), 20);
  p.MoveTo(150, 156);
  p.QuadTo(192, 150, 180, 110);
  p.Stroke(Solid(Shade), 11);
  Poly(p, {{180, 90}, {192, 112}, {168, 112}});
  Outline(p, Solid(Orange), 4);
  // Ear fins.
  Poly(p, {{22, 34}, {58, 46}, {40, 72}});
  Outline(p, Solid(Orange), 5);
  Poly(p, {{170, 34}, {134, 46}, {152, 72}});
  Outline(p, Solid(Orange), 5);
  // Feet.
  AddEllipse(p, 64, 180, 24, 11);
  Outline(p, Solid(Shade), 5);
  AddEllipse(p, 128, 180, 24, 11);
  Outline(p, Solid(Shade), 5);
  // The round body.
  AddEllipse(p, 96, 100, 80, 82);
  // The body follows the tail, fins and feet so that it covers their roots, and comes before the
  // belly, arms and face, which lie on it.
  Outline(p, Paint::Radial(72, 62, 120, White, Shade).AddStop(0.55f, Color{0.95f, 0.95f, 0.97f, 1}), 6);
  // Belly with its scales.
  AddEllipse(p, 96, 160, 44, 20);
  Outline(p, Vertical(140, Cream, 180, Color{1, 0.86f, 0.58f, 1}), 4);
  // Both scale lines are in one path, so the single stroke below paints them together.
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
  // The centres 42 and 126 lie evenly about 84, the middle of the 168 wide picture; the other two
  // eye drawings use the same centres, so the eyes stay in place when the pictures are swapped.
  for (float cx : {42.0f, 126.0f}) {
    AddEllipse(p, cx, 33, 31, 29);
    Outline(p, Solid(White), 4);
    // Both pupils move the same way, 7 left and 5 down from the centre of the white, so the pair
    // looks at one point instead of being mirrored.
    AddCircle(p, cx - 7, 38, pupil);
    p.Fill(Solid(Ink));
    if (glint) {
      AddCircle(p, cx - 11, 32, pupil * 0.3f);
      p.Fill(Solid(White));
    }
  }
}

void EyesAngry(Painter& p) {
  // Each eye is cut along a brow that slants down towards the nose.
  struct Eye {
    float cx, y0, y1;  // brow height at the eye's left and right edges
  };
  // The brow runs from 10 down to 26 on the left eye and from 26 up to 10 on the right; larger y
  // is lower, so both slant down to the nose.
  for (const Eye& e : {Eye{42, 10, 26}, Eye{126, 26, 10}}) {
    // The ellipse is traced as 40 short segments because its top must be cut point by point.
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
      const float a = static_cast<float>(i) / n * 2 * kPi;
      const float x = e.cx + 31 * std::cos(a);
      float y = 35 + 28 * std::sin(a);
      // The brow's height at this x, straight between the two edges, which are 62 apart (twice the
      // radius 31). At the middle of the left eye it is 10 + 16 * 31 / 62 = 18.
      const float brow = e.y0 + (e.y1 - e.y0) * (x - (e.cx - 31)) / 62;
      // Points above the brow are pulled down onto it. The top of the left eye would be at y = 7
      // and moves to 18, while points already below the brow keep their place.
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
    // The brow is stroked last and reaches 3 past the eye on each side, so it hides the cut edge
    // of the white.
    Line(p, e.cx - 34, e.y0 - 1, e.cx + 34, e.y1 - 1);
    p.Stroke(Solid(Ink), 7);
  }
}

void EyesFierce(Painter& p) {
  for (float cx : {42.0f, 126.0f}) {
    const bool left = cx < 84;
    p.MoveTo(cx - 32, 36);
    p.QuadTo(cx, left ? 4.0f : 14.0f, cx + 32, left ? 26.0f : 36.0f);
    p.QuadTo(cx, 66, cx - 32, 36);
    Outline(p, Solid(White), 4);
    // The pupil is 10 wide and 30 tall, a slit instead of the round pupils of the other eyes.
    AddEllipse(p, cx - 4, 38, 5, 15);
    p.Fill(Solid(Ink));
    // The brow's lower end, y = 22, is on the side of the nose for both eyes.
    Line(p, cx - 34, left ? 12.0f : 22.0f, cx + 34, left ? 22.0f : 12.0f);
    p.Stroke(Solid(Ink), 6);
  }
}

void MouthSmile(Painter& p) {
  // The fang is drawn before the lip, which covers its base: at x = 72 the smile passes through y
  // = 25, and its line is 7 wide.
  Poly(p, {{66, 27}, {78, 25}, {72, 38}});
  Outline(p, Solid(White), 3);
  p.MoveTo(10, 10);
  p.QuadTo(54, 46, 98, 10);
  p.Stroke(Solid(Ink), 7);
}

void MouthOpen(Painter& p) {
  p.MoveTo(8, 8);
  p.QuadTo(66, 20, 124, 8);
  p.QuadTo(66, 84, 8, 8);
  p.Close();
  Outline(p, Solid(RedDark), 5);
  AddEllipse(p, 66, 42, 22, 8);
  p.Fill(Solid(Pink));
  // The fangs hang from the upper lip, which curves to about y = 12.4 at both x = 36 and x = 96;
  // their bases at 12 to 13 must follow it if the lip is reshaped.
  for (float x : {36.0f, 96.0f}) {
    Poly(p, {{x - 9, 12}, {x + 9, 13}, {x, 32}});
    Outline(p, Solid(White), 3);
  }
}

void Horn(Painter& p, float w, float h, float lean, int ridges) {
  // Base along the bottom edge, tip near the top, bent by `lean` of the width.
  const float tipX = w * (0.5f + lean), baseL = w * 0.14f, baseR = w * 0.86f;
  // Lean moves the tip away from the middle, to the left when negative: a width of 84 and a lean
  // of 0.22 put it at x = 60.5, while a width of 60 and a lean of -0.25 put it at 15. The sides
  // bend with it by a smaller share.
  p.MoveTo(baseL, h - 3);
  p.QuadTo(w * (0.2f + lean * 0.2f), h * 0.4f, tipX, 4);
  p.QuadTo(w * (0.62f + lean * 0.3f), h * 0.45f, baseR, h - 3);
  p.Close();
  Outline(p, Vertical(0, Bone, h, BoneDark), 5);
  for (int i = 1; i <= ridges; ++i) {
    // Dividing by ridges + 1 keeps t above 0 and below 1, so no ridge falls on the base or the
    // tip. For the second of three ridges on the 84 x 126 horn, t = 0.5 gives y = 76.6, a half
    // width of 18.9 and a centre of 46.6.
    const float t = static_cast<float>(i) / static_cast<float>(ridges + 1);
    const float y = h - 3 - (h - 10) * t * 0.8f;
    const float half = (baseR - baseL) * 0.5f * (1 - t * 0.75f);
    // The square of t keeps the lower ridges near the middle and moves the upper ones towards the
    // tip, as the horn bends.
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
  // Moving first and then flipping maps x to 225 - x, so the second horn lands between 165 and 225
  // as a mirror image. Without the move it would be flipped off the left side of the picture. The
  // 225 must match the recipe's width.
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
  // The loops below run up to fingers, so the count must match the length of the array chosen
  // here: 3 for the large wing, 2 for the small one.
  const Point2* tips = fingers == 3 ? tips3 : tips2;
  p.MoveTo(root.x, root.y);
  p.LineTo(wrist.x, wrist.y);
  p.LineTo(tips[0].x, tips[0].y);
  Point2 prev = tips[0];
  for (int i = 1; i < fingers; ++i) {
    const Point2 t = tips[i];
    // The control point is the middle between two fingertips, moved 26 to the right and 6 up,
    // which pulls the edge in towards the root and makes a scallop. For the first pair of the
    // large wing, (4, 34) and (12, 106), it is (34, 64).
    p.QuadTo((prev.x + t.x) * 0.5f + 26, (prev.y + t.y) * 0.5f - 6, t.x, t.y);
    prev = t;
  }
  // The last scallop ends at (140, 134), below the root, and Close draws the short edge back up to
  // it.
  p.QuadTo((prev.x + 140) * 0.5f + 10, (prev.y + 134) * 0.5f - 22, 140, 134);
  p.Close();
  Outline(p, Paint::Linear(140, 40, Coral, 10, 150, Orange), 5);
  // The bones go over the finished skin, the arm thicker than the fingers, and the claw comes last
  // to cover the joint at the wrist.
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
  // Two plasters crossed at about 34 degrees either way, each drawn round the origin after it is
  // moved to the middle of the 90 x 78 picture. Save and Restore must stay inside the loop:
  // otherwise the second turn of -0.6 would only undo the first, and its move would be added to
  // the earlier one.
  for (float turn : {0.6f, -0.6f}) {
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
  // The ellipse has the same centre and the same 192 x 192 box as DragonBody and is 6 larger each
  // way, enough to reach over the body's outline. If the body changes shape, this must follow. The
  // green is faint up to 70% of the radius, so the face stays readable.
  AddEllipse(p, 96, 100, 86, 88);
  p.Fill(
      Paint::Radial(96, 100, 90, WithAlpha(Green, 0), WithAlpha(Green, 0.45f)).AddStop(0.7f, WithAlpha(Green, 0.05f)));
  // Each row is a bubble's x, y and radius.
  const float bubbles[][3] = {{30, 70, 12}, {52, 36, 9}, {150, 44, 11}, {170, 90, 8}, {24, 120, 7}, {160, 140, 10}};
  for (const auto& b : bubbles) {
    AddCircle(p, b[0], b[1], b[2]);
    Outline(p, Solid(WithAlpha(Green, 0.85f)), 2.5f);
    // The glint scales with its bubble: the one at (30, 70) with radius 12 gets a spot of radius
    // 3.6 at (25.8, 65.8), up and to the left.
    AddCircle(p, b[0] - b[2] * 0.35f, b[1] - b[2] * 0.35f, b[2] * 0.3f);
    p.Fill(Solid(WithAlpha(GreenLight, 0.95f)));
  }
  for (float x : {62.0f, 124.0f}) {
    // A drop with its point at the top: both curves join (x, 166) and (x, 188), bulging to
    // opposite sides.
    p.MoveTo(x, 166);
    p.QuadTo(x - 8, 182, x, 188);
    p.QuadTo(x + 8, 182, x, 166);
    Outline(p, Solid(WithAlpha(Green, 0.9f)), 2.5f);
  }
}

void RubberShell(Painter& p) {
  AddCircle(p, 128, 128, 120);
  // Nearly clear up to 72% of the radius and then quickly denser, so the shell reads as a hollow
  // bubble and what is behind its middle stays visible.
  p.Fill(Paint::Radial(128, 128, 122, WithAlpha(Yellow, 0), WithAlpha(Orange, 0.65f))
             .AddStop(0.72f, WithAlpha(Yellow, 0.04f))
             .AddStop(0.93f, WithAlpha(Yellow, 0.35f)));
  AddCircle(p, 128, 128, 120);
  p.Stroke(Solid(WithAlpha(Orange, 0.9f)), 6);
  // Starts the path exactly where the arc begins, so no stray line leads into it. The arc runs
  // from about 203 to 249 degrees, the upper left of the shell.
  p.MoveTo(128 + 100 * std::cos(3.55f), 128 + 100 * std::sin(3.55f));
  p.Arc(128, 128, 100, 3.55f, 4.35f);
  p.Stroke(Solid(WithAlpha(White, 0.75f)), 9);
}

// ---- Backgrounds -----------------------------------------------------------------------

struct Sky {
  // The two skies below list their colours by position, so a field added or moved here must be
  // added or moved in both.
  Color top, bottom, sun, farHills, hills, ground, groundDark, cloud;
};

void Cloud(Painter& p, float x, float y, float s, const Color& c) {
  // Here x and y are the centre of the left puff, not a corner; at s = 1 the cloud reaches from x
  // - 34 to x + 114. All four shapes share one fill, because separate fills of a translucent
  // colour would show where they overlap.
  AddCircle(p, x, y, 34 * s);
  AddCircle(p, x + 38 * s, y - 16 * s, 42 * s);
  AddCircle(p, x + 82 * s, y, 32 * s);
  AddRoundedRect(p, x - 10 * s, y - 4 * s, 104 * s, 38 * s, 18 * s);
  p.Fill(Solid(c));
}

void Background(Painter& p, const Sky& sky) {
  p.MoveTo(0, 0);
  p.LineTo(720, 0);
  p.LineTo(720, 1280);
  p.LineTo(0, 1280);
  p.Close();
  // The gradient ends at 1000 rather than at the bottom because the far hills hide the sky from y
  // = 900 down, so nearly the whole range of colour is seen.
  p.Fill(Vertical(0, sky.top, 1000, sky.bottom));
  AddCircle(p, 585, 215, 150);
  // The glow fades to nothing exactly at its circle's radius, so it has no visible rim; the solid
  // disc then goes on top.
  p.Fill(Paint::Radial(585, 215, 150, WithAlpha(sky.sun, 0.55f), WithAlpha(sky.sun, 0)));
  AddCircle(p, 585, 215, 62);
  p.Fill(Solid(sky.sun));
  Cloud(p, 70, 330, 1.0f, sky.cloud);
  Cloud(p, 430, 470, 0.8f, sky.cloud);
  Cloud(p, 250, 170, 0.65f, WithAlpha(sky.cloud, 0.8f));
  Cloud(p, 560, 720, 0.7f, WithAlpha(sky.cloud, 0.85f));
  // Far hills, near hills, then the field the cannon stands on.
  p.MoveTo(0, 900);
  p.QuadTo(90, 800, 190, 870);
  p.QuadTo(300, 770, 420, 860);
  p.QuadTo(560, 780, 720, 850);
  // Each layer of land is filled down to the bottom edge and partly covered by the next, so no sky
  // shows between them. The layers must be painted from far to near.
  p.LineTo(720, 1280);
  p.LineTo(0, 1280);
  p.Close();
  p.Fill(Solid(sky.farHills));
  p.MoveTo(0, 975);
  p.QuadTo(160, 905, 360, 965);
  p.QuadTo(540, 1010, 720, 940);
  p.LineTo(720, 1280);
  p.LineTo(0, 1280);
  p.Close();
  p.Fill(Solid(sky.hills));
  p.MoveTo(0, 1035);
  p.QuadTo(360, 1015, 720, 1035);
  p.LineTo(720, 1280);
  p.LineTo(0, 1280);
  p.Close();
  p.Fill(Vertical(1020, sky.ground, 1280, sky.groundDark));
  // Tufts of three blades along the top of the field. The remainders shift each one off its even
  // step of 41 without random numbers, so the picture is always the same: for i = 1 the shifts are
  // 11 and 4, giving x = 72 and y = 1034.
  for (int i = 0; i < 18; ++i) {
    const float x = 20 + static_cast<float>(i) * 41 + static_cast<float>((i * 37) % 13);
    const float y = 1030 + static_cast<float>((i * 53) % 7);
    p.MoveTo(x - 8, y + 6);
    p.QuadTo(x - 4, y - 4, x - 6, y - 10);
    p.MoveTo(x, y + 6);
    p.QuadTo(x + 1, y - 6, x + 2, y - 14);
    p.MoveTo(x + 8, y + 6);
    p.QuadTo(x + 6, y - 3, x + 10, y - 9);
  }
  p.Stroke(Solid(sky.groundDark), 3);
}

const Sky kDaySky{{0.42f, 0.7f, 0.93f, 1},  {0.85f, 0.94f, 0.99f, 1}, {1, 0.93f, 0.6f, 1},      {0.66f, 0.8f, 0.72f, 1},
                  {0.49f, 0.71f, 0.42f, 1}, {0.4f, 0.62f, 0.32f, 1},  {0.25f, 0.43f, 0.22f, 1}, {1, 1, 1, 0.92f}};
const Sky kDuskSky{{0.3f, 0.24f, 0.5f, 1},  {0.98f, 0.66f, 0.5f, 1}, {1, 0.78f, 0.45f, 1},     {0.55f, 0.42f, 0.6f, 1},
                   {0.38f, 0.36f, 0.5f, 1}, {0.3f, 0.34f, 0.36f, 1}, {0.17f, 0.19f, 0.24f, 1}, {1, 0.86f, 0.8f, 0.85f}};

// ---- Interface -------------------------------------------------------------------------

void Coin(Painter& p, const Color& light, const Color& mid, const Color& dark) {
  // Draws the rim and an inner ring of radius 32; the caller must draw its symbol afterwards, or
  // the coin would cover it.
  AddCircle(p, 48, 48, 43);
  Outline(p, Paint::Radial(38, 34, 60, light, dark).AddStop(0.5f, mid), 5);
  AddCircle(p, 48, 48, 32);
  p.Stroke(Solid(dark), 4);
}

void MoneyIcon(Painter& p) {
  Coin(p, GoldLight, Gold, GoldDark);
  p.MoveTo(60, 36);
  p.CubicTo(55, 27, 35, 28, 37, 40);
  p.CubicTo(39, 50, 59, 46, 60, 58);
  p.CubicTo(61, 70, 40, 70, 35, 61);
  Line(p, 48, 22, 48, 74);
  p.Stroke(Solid(GoldDark), 7);
}

void CrystalIcon(Painter& p) {
  Poly(p, {{14, 36}, {32, 14}, {64, 14}, {82, 36}, {48, 86}});
  Outline(p, Paint::Linear(20, 14, GreenLight, 70, 86, GreenDark).AddStop(0.45f, Green), 5);
  Line(p, 14, 36, 82, 36);
  // The facets zigzag between the top edge, the line across the middle and the bottom point, using
  // corners of the outline so that the edges meet.
  p.MoveTo(32, 14);
  p.LineTo(40, 36);
  p.LineTo(48, 86);
  p.LineTo(56, 36);
  p.LineTo(64, 14);
  p.Stroke(Solid(WithAlpha(GreenDark, 0.8f)), 3);
  Poly(p, {{34, 18}, {44, 18}, {38, 32}});
  p.Fill(Solid(WithAlpha(White, 0.8f)));
}

void AdsCoinIcon(Painter& p) {
  Coin(p, Pink, Purple, PurpleDark);
  // The corners average to x = 48, so the triangle looks centred on the coin although its box lies
  // to the right of the middle.
  Poly(p, {{39, 30}, {66, 48}, {39, 66}});
  Outline(p, Solid(White), 3);
}

void StarIcon(Painter& p) {
  AddStar(p, 48, 51, 45, 19, 5);
  Outline(p, Paint::Radial(40, 38, 50, GoldLight, GoldDark).AddStop(0.5f, Gold), 5);
  AddStar(p, 40, 40, 9, 4, 4);
  p.Fill(Solid(WithAlpha(White, 0.85f)));
}

void EmptyStarIcon(Painter& p) {
  // The same star and outline width as in StarIcon, so a full star fits exactly over an empty one;
  // change the two together.
  AddStar(p, 48, 51, 45, 19, 5);
  Outline(p, Solid(WithAlpha(Shade, 0.45f)), 5);
}

// A white hand pointing up with its index finger, the other fingers curled into the fist.
void PointingHand(Painter& p) {
  AddRoundedRect(p, 30, 106, 50, 16, 4);
  Outline(p, Solid(Blue), 4);
  // Cuff, fist, index finger, curled fingers and thumb are outlined one by one in this order, each
  // overlapping the last. The index finger's tip is at about (39, 6), not on the picture's middle
  // line at x = 48.
  AddRoundedRect(p, 26, 54, 58, 56, 16);
  Outline(p, Solid(White), 5);
  AddRoundedRect(p, 28, 6, 22, 66, 11);
  Outline(p, Solid(White), 5);
  // The fingers are 16 high but only 14 apart, so each overlaps the one above and they share a
  // single line between them.
  for (float y : {56.0f, 70.0f, 84.0f}) {
    AddRoundedRect(p, 48, y, 38, 16, 8);
    Outline(p, Solid(White), 4);
  }
  p.Save();
  p.Translate(42, 92);
  p.Rotate(-0.35f);
  AddRoundedRect(p, -22, -9, 42, 18, 9);
  Outline(p, Solid(White), 4);
  p.Restore();
  Line(p, 35, 18, 43, 18);
  p.Stroke(Solid(InkSoft), 3);
}

void Snowflake(Painter& p, float cx, float cy, float r, const Color& c, float width) {
  for (int i = 0; i < 6; ++i) {
    // Taking off a quarter turn makes the first arm point straight up.
    const float a = static_cast<float>(i) * kPi / 3 - kPi / 2;
    const float ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
    Line(p, cx, cy, ex, ey);
    const float bx = cx + r * 0.6f * std::cos(a), by = cy + r * 0.6f * std::sin(a);
    // Two twigs leave each arm at 60% of its length, turned 0.6 radians to either side and 30% as
    // long as the arm. With r = 28 they start 16.8 from the centre and are 8.4 long, so the arm's
    // tip still reaches farthest.
    for (float side : {-0.6f, 0.6f})
      Line(p, bx, by, bx + r * 0.3f * std::cos(a + side), by + r * 0.3f * std::sin(a + side));
  }
  p.Stroke(Solid(c), width);
}

void HandCoolerIcon(Painter& p) {
  AddCircle(p, 48, 48, 43);
  Outline(p, Paint::Radial(38, 34, 60, IceLight, Blue).AddStop(0.5f, Ice), 5);
  Snowflake(p, 48, 48, 28, White, 5);
}

void NitroIcon(Painter& p) {
  AddRoundedRect(p, 38, 6, 20, 14, 4);
  Outline(p, Solid(SteelLight), 4);
  // The bottle starts at y = 18 and covers the lower end of the cap, which reaches to 20.
  AddRoundedRect(p, 24, 18, 48, 72, 16);
  Outline(p, Paint::Linear(24, 0, Ice, 72, 0, Blue), 5);
  AddRoundedRect(p, 24, 42, 48, 18, 2);
  p.Fill(Solid(White));
  Poly(p, {{52, 36}, {40, 54}, {48, 54}, {44, 70}, {58, 48}, {50, 48}});
  Outline(p, Solid(Yellow), 2.5f);
}

void ButtonFrame(Painter& p) {
  // The shadow is as wide as the button but ends at y = 116 instead of 111, so it shows only along
  // the bottom.
  AddRoundedRect(p, 4, 6, 112, 110, 26);
  p.Fill(Solid(WithAlpha(Ink, 0.35f)));
  AddRoundedRect(p, 4, 3, 112, 108, 26);
  Outline(p, Vertical(3, White, 111, Shade), 5);
  AddRoundedRect(p, 16, 10, 88, 26, 13);
  p.Fill(Solid(WithAlpha(White, 0.5f)));
}

// Frames, panels and bars are drawn in light greys: the UI tints them with its colours.
void PanelFrame(Painter& p) {
  AddRoundedRect(p, 3, 3, 114, 114, 28);
  // Outline is not used here because it would draw an ink edge; the path is kept so that the
  // border can be white and take the tint as well.
  p.Fill(Vertical(0, Color{0.9f, 0.9f, 0.92f, 1}, 120, Color{0.78f, 0.78f, 0.82f, 1}), true);
  p.Stroke(Solid(White), 5);
}

void BarShape(Painter& p, bool highlight) {
  // The back and the fill share this box, so a fill laid over its back matches it at the edges and
  // corners.
  AddRoundedRect(p, 2, 2, 60, 28, 12);
  p.Fill(Solid(White));
  if (highlight) {
    AddRoundedRect(p, 8, 5, 48, 8, 4);
    p.Fill(Solid(WithAlpha(White, 0.55f)));
    AddRoundedRect(p, 2, 20, 60, 10, 5);
    p.Fill(Solid(WithAlpha(Ink, 0.18f)));
  }
}

void BarBack(Painter& p) { BarShape(p, false); }
void BarFill(Painter& p) { BarShape(p, true); }

void CounterBack(Painter& p) {
  // The corner radius is half the height, so the two ends are full half circles.
  AddRoundedRect(p, 1, 1, 94, 62, 31);
  p.Fill(Solid(White));
}

void NotifyBadge(Painter& p) {
  AddCircle(p, 32, 32, 28);
  Outline(p, Solid(White), 4);
  AddEllipse(p, 25, 22, 10, 6);
  p.Fill(Solid(WithAlpha(White, 0.6f)));
}

void PillIcon(Painter& p) {
  p.Save();
  p.Translate(48, 48);
  p.Rotate(-0.7f);
  AddRoundedRect(p, -40, -17, 80, 34, 17);
  Outline(p, Solid(White), 5);
  // The coloured half starts at the middle of the capsule. Its arc is centred at 23 = 40 - 17 with
  // radius 17, the same as the capsule's own right end, so the two edges coincide.
  p.MoveTo(0, -17);
  p.LineTo(23, -17);
  p.Arc(23, 0, 17, -kPi / 2, kPi / 2);
  p.LineTo(0, 17);
  p.Close();
  Outline(p, Paint::Linear(0, -17, IceLight, 0, 17, Blue), 5);
  AddRoundedRect(p, -30, -11, 24, 6, 3);
  p.Fill(Solid(WithAlpha(Ice, 0.5f)));
  p.Restore();
}

void IncomeIcon(Painter& p) {
  Coin(p, GoldLight, Gold, GoldDark);
  Poly(p, {{48, 18}, {72, 46}, {58, 46}, {58, 76}, {38, 76}, {38, 46}, {24, 46}});
  Outline(p, Vertical(18, GreenLight, 76, GreenDark), 4);
}

void UpgradeIcon(Painter& p) {
  Poly(p, {{48, 8}, {86, 48}, {62, 48}, {62, 88}, {34, 88}, {34, 48}, {10, 48}});
  Outline(p, Vertical(8, GreenLight, 88, GreenDark), 5);
}

void SettingsIcon(Painter& p) {
  // Eight shallow points make the teeth of a gear; kPi / 8 is half the 45 degrees from one tooth
  // to the next.
  AddStar(p, 48, 48, 42, 32, 8, kPi / 8);
  Outline(p, Paint::Radial(40, 36, 56, SteelLight, SteelDark).AddStop(0.5f, Steel), 5);
  AddCircle(p, 48, 48, 14);
  Outline(p, Solid(Cream), 4);
}

void ShopIcon(Painter& p) {
  // The handle is stroked first, so the bag, which starts at y = 30, covers its lower ends at 34.
  p.MoveTo(32, 34);
  p.QuadTo(32, 10, 48, 10);
  p.QuadTo(64, 10, 64, 34);
  p.Stroke(Solid(Ink), 6);
  AddRoundedRect(p, 14, 30, 68, 58, 10);
  Outline(p, Vertical(30, Coral, 88, Red), 5);
  AddStar(p, 48, 60, 14, 6, 5);
  p.Fill(Solid(GoldLight));
}

void LaboratoryIcon(Painter& p) {
  p.MoveTo(38, 8);
  p.LineTo(58, 8);
  p.LineTo(58, 36);
  p.LineTo(84, 82);
  p.QuadTo(86, 90, 76, 90);
  p.LineTo(20, 90);
  p.QuadTo(10, 90, 12, 82);
  p.LineTo(38, 36);
  p.Close();
  Outline(p, Solid(WithAlpha(IceLight, 0.95f)), 5);
  // The liquid goes on after the nearly opaque glass, which would hide it. Its sides keep about
  // 2.5 inside the sloping walls, so a change to the flask's slope must be repeated here.
  p.MoveTo(28, 58);
  p.LineTo(68, 58);
  p.LineTo(82, 82);
  p.QuadTo(84, 86, 76, 86);
  p.LineTo(20, 86);
  p.QuadTo(12, 86, 14, 82);
  p.Close();
  p.Fill(Solid(Purple));
  AddCircle(p, 40, 72, 5);
  AddCircle(p, 56, 66, 3);
  p.Fill(Solid(WithAlpha(White, 0.8f)));
}

void BankIcon(Painter& p) {
  AddRoundedRect(p, 10, 16, 76, 70, 10);
  Outline(p, Vertical(16, SteelLight, 86, SteelDark), 5);
  AddCircle(p, 48, 51, 20);
  Outline(p, Solid(Steel), 4);
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi / 2 + kPi / 4;
    Line(p, 48, 51, 48 + 16 * std::cos(a), 51 + 16 * std::sin(a));
  }
  p.Stroke(Solid(Ink), 4);
  AddCircle(p, 48, 51, 5);
  p.Fill(Solid(Gold));
}

void GiftIcon(Painter& p) {
  AddRoundedRect(p, 14, 40, 68, 48, 6);
  Outline(p, Vertical(40, Coral, 88, Red), 5);
  // The lid overlaps the top of the box, and the ribbon and bow then cross over both, so the order
  // of these shapes matters.
  AddRoundedRect(p, 8, 28, 80, 18, 5);
  Outline(p, Solid(Red), 5);
  AddRoundedRect(p, 41, 28, 14, 60, 2);
  Outline(p, Solid(Gold), 3);
  AddEllipse(p, 36, 20, 12, 9);
  AddEllipse(p, 60, 20, 12, 9);
  Outline(p, Solid(Gold), 4);
}

void CloseIcon(Painter& p) {
  AddCircle(p, 48, 48, 42);
  Outline(p, Vertical(6, Coral, 90, Red), 5);
  Line(p, 32, 32, 64, 64);
  Line(p, 64, 32, 32, 64);
  p.Stroke(Solid(White), 9);
}

void SoundIcon(Painter& p) {
  Poly(p, {{12, 36}, {30, 36}, {52, 16}, {52, 80}, {30, 60}, {12, 60}});
  Outline(p, Solid(White), 5);
  p.MoveTo(62, 34);
  p.QuadTo(72, 48, 62, 62);
  p.MoveTo(72, 24);
  p.QuadTo(90, 48, 72, 72);
  p.Stroke(Solid(White), 6);
}

// The advert overlay's countdown ring, drawn white: the overlay tints it and sweeps it.
void AdRing(Painter& p) {
  // The stroke covers radii 43 to 57, which leaves 3 units free to the edge of the 120 wide
  // picture.
  AddCircle(p, 60, 60, 50);
  p.Stroke(Solid(White), 14);
}

// The stand-in advert's picture: a play button.
void AdPlayIcon(Painter& p) {
  AddCircle(p, 48, 48, 42);
  Outline(p, Paint::Radial(38, 34, 60, Pink, PurpleDark).AddStop(0.5f, Purple), 5);
  Poly(p, {{38, 28}, {70, 48}, {38, 68}});
  Outline(p, Solid(White), 4);
}

// The removal of adverts: a screen with a play button, struck through.
void NoAdsIcon(Painter& p) {
  AddRoundedRect(p, 12, 24, 72, 50, 10);
  Outline(p, Vertical(24, SteelLight, 74, Steel), 5);
  Poly(p, {{40, 36}, {60, 49}, {40, 62}});
  p.Fill(Solid(White));
  AddCircle(p, 48, 48, 40);
  p.Stroke(Solid(Red), 8);
  // The bar's ends lie about 39.6 from the centre, so they run into the ring of radius 40.
  Line(p, 20, 76, 76, 20);
  p.Stroke(Solid(Red), 8);
}

// Draw is a plain function pointer, so this helper takes free functions and lambdas without
// captures. A drawing that captures values, as in Cannon, has to go through r.Add with a Recipe.
void Add(ArtRegistry& r, const char* path, int w, int h, void (*draw)(Painter&), float slice = 0) {
  r.Add(path, Recipe(w, h, draw, slice));
}

}  // namespace

void AddGameArt(ArtRegistry& r) {
  // Cannons: the player's, the four bought mini-cannons and the golden one of the perk.
  r.Add("Images/Cannon", Cannon(260, 180, kSteelCannon));
  r.Add("Images/MiniCannon", Cannon(132, 96, kSteelCannon));
  r.Add("Images/MiniCannonGold", Cannon(132, 96, kGoldCannon));

  // These exact paths take precedence over the prefix below, so only names outside this list reach
  // the plain ball.
  for (const char* kind : {"Simple", "Shrapnel", "Aced", "Cold", "UnGum", "Shiner", "Critical"})
    r.Add(std::string("Images/Projectile/") + kind, Projectile(kind));
  // Any other projectile (the mini-cannons' "Mini1" to "Mini5") is a plain ball.
  r.AddPrefix("Images/Projectile/", Projectile("Simple"));

  Add(r, "Images/Dragon/Body", 192, 192, DragonBody);
  // The lambda fixes the extra arguments, since a recipe's drawing receives nothing but the
  // painter.
  Add(r, "Images/Dragon/Eyes1", 168, 66, [](Painter& p) { EyePair(p, 14, true); });
  Add(r, "Images/Dragon/Eyes2", 168, 66, EyesAngry);
  Add(r, "Images/Dragon/Eyes3", 168, 66, EyesFierce);
  Add(r, "Images/Dragon/MouthSmile", 108, 42, MouthSmile);
  Add(r, "Images/Dragon/Mouth", 132, 60, MouthOpen);
  // The size appears twice, once for the recipe and once for Horn, which fits its shape to the
  // numbers it is given; keep the two equal.
  Add(r, "Images/Dragon/BigHorn", 84, 126, [](Painter& p) { Horn(p, 84, 126, 0.22f, 3); });
  Add(r, "Images/Dragon/MediumHorn", 66, 90, [](Painter& p) { Horn(p, 66, 90, 0.05f, 2); });
  Add(r, "Images/Dragon/SmallHorns", 225, 75, SmallHorns);
  // An alias names a path that has already been added, so here and below it must come after the
  // Add of its target.
  r.AddAlias("Images/Dragon/SmallHornes", "Images/Dragon/SmallHorns");
  Add(r, "Images/Dragon/WingBig", 150, 180, [](Painter& p) { Wing(p, 3); });
  Add(r, "Images/Dragon/WingSmall", 100, 110, [](Painter& p) {
    // Wing always draws in a 150 x 180 box, so the small wing is scaled down to its own 100 x 110
    // before the call.
    p.Scale(100.0f / 150.0f, 110.0f / 180.0f);
    Wing(p, 2);
  });
  Add(r, "Images/Dragon/Patch", 90, 78, Patch);
  Add(r, "Images/Dragon/Aced", 192, 192, PoisonOverlay);
  Add(r, "Images/Dragon/Armor", 256, 256, RubberShell);

  // One background per tier; the window manager loads the first for every tier.
  r.Add("Images/New_visual/background", Recipe(720, 1280, [](Painter& p) { Background(p, kDaySky); }));
  r.Add("Images/New_visual/background2", Recipe(720, 1280, [](Painter& p) { Background(p, kDuskSky); }));

  Add(r, "Images/UI/Money", 96, 96, MoneyIcon);
  Add(r, "Images/UI/Crystal", 96, 96, CrystalIcon);
  Add(r, "Images/UI/AdsCoin", 96, 96, AdsCoinIcon);
  Add(r, "Images/UI/Star", 96, 96, StarIcon);
  Add(r, "Images/UI/StarEmpty", 96, 96, EmptyStarIcon);
  r.AddAlias("Images/UI/StarFull", "Images/UI/Star");
  Add(r, "Images/UI/TutorialHand", 96, 124, PointingHand);
  Add(r, "Images/UI/HandCooler", 96, 96, HandCoolerIcon);
  Add(r, "Images/UI/Nitro", 96, 96, NitroIcon);
  Add(r, "Images/UI/ButtonFrame", 120, 120, ButtonFrame, 34);
  // The panel's rounded corners end 3 + 28 = 31 units in, inside the 34 that keep their size, so
  // they stay round when the panel is stretched.
  Add(r, "Images/UI/Panel", 120, 120, PanelFrame, 34);
  // The corners end at 2 + 12 = 14, exactly the slice, which leaves 4 of the 32 units of height
  // and 36 of the 64 of width to stretch. BarFill needs the same slice to keep matching.
  Add(r, "Images/UI/BarBack", 64, 32, BarBack, 14);
  Add(r, "Images/UI/BarFill", 64, 32, BarFill, 14);
  Add(r, "Images/UI/CounterBack", 96, 64, CounterBack, 31);
  Add(r, "Images/UI/Notify", 64, 64, NotifyBadge);
  Add(r, "Images/UI/Pill", 96, 96, PillIcon);
  Add(r, "Images/UI/Income", 96, 96, IncomeIcon);
  Add(r, "Images/UI/Upgrade", 96, 96, UpgradeIcon);
  Add(r, "Images/UI/Settings", 96, 96, SettingsIcon);
  Add(r, "Images/UI/Shop", 96, 96, ShopIcon);
  Add(r, "Images/UI/Laboratory", 96, 96, LaboratoryIcon);
  Add(r, "Images/UI/Bank", 96, 96, BankIcon);
  Add(r, "Images/UI/Gift", 96, 96, GiftIcon);
  Add(r, "Images/UI/Close", 96, 96, CloseIcon);
  Add(r, "Images/UI/Sound", 96, 96, SoundIcon);
  Add(r, "Images/UI/AdRing", 120, 120, AdRing);
  Add(r, "Images/UI/AdPlay", 96, 96, AdPlayIcon);
  Add(r, "Images/UI/NoAds", 96, 96, NoAdsIcon);
  r.AddAlias("Images/UI/Emerald", "Images/UI/Crystal");
  r.AddAlias("Images/UI/Button", "Images/UI/ButtonFrame");
  r.AddAlias("Images/UI/Hand", "Images/UI/TutorialHand");
}

// The registry is built on the first call, once even if several threads arrive together, and the
// same object is returned from then on. It is filled inside the lambda because it is const
// afterwards; callers may keep the reference but cannot add pictures to it.
const ArtRegistry& GameArtRegistry() {
  static const ArtRegistry registry = [] {
    ArtRegistry r;
    AddGameArt(r);
    return r;
  }();
  return registry;
}
