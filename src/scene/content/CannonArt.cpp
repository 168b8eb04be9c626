// CannonArt: the player's cannon, the mini-cannons (steel, and the golden one of the perk)
// and every kind of projectile they fire.
#include "scene/content/GameArt.h"

#include <cmath>
#include <string>

#include "scene/content/ArtHelpers.h"

namespace {

using namespace ArtHelpers;
using namespace Palette;

// The colours of one cannon, filled by position in kSteelCannon and kGoldCannon, so the order here
// matters. The band colour is used on the barrel's ring and on the wheel's hub.
struct CannonLook {
  Color barrelLight, barrel, barrelDark, band;
};

// A field cannon on a wooden carriage, muzzle up and to the right, drawn in a 260 x 180
// box; the scene's muzzle point sits at the barrel's mouth.
void DrawCannon(Painter& p, const CannonLook& look) {
  p.Save();
  AddEllipse(p, 118, 170, 96, 8);
  p.Fill(Solid(WithAlpha(Ink, 0.22f)));
  p.Restore();

  // The carriage goes first so that the barrel and then the wheel overlap it.
  Poly(p, {{36, 156}, {58, 100}, {134, 94}, {184, 156}});
  Outline(p, Vertical(94, Wood, 156, WoodDark), 5);

  // (px, py) is the barrel's pivot and (mx, my) its mouth. They give a length of about 155 and an
  // angle of about -22 degrees, and since y grows downwards the negative angle lifts the muzzle.
  const float px = 98, py = 102, mx = 242, my = 44;
  const float angle = std::atan2(my - py, mx - px);
  const float length = std::hypot(mx - px, my - py);
  const float r0 = 31, r1 = 23;
  p.Save();
  // Moving to the pivot before rotating lets the barrel be drawn lying along the x axis, with its
  // mouth at x = length. The Restore further down returns to the box's own axes for the wheel.
  p.Translate(px, py);
  p.Rotate(angle);
  // The gradient runs across the barrel in its rotated axes, so the light stays on the upper side
  // whatever the angle.
  const Paint metal = Paint::Linear(0, -r0, look.barrelLight, 0, r0, look.barrelDark).AddStop(0.45f, look.barrel);
  AddCircle(p, -r0 * 0.55f, 0, 13);
  Outline(p, metal, 5);
  p.MoveTo(-r0 * 0.45f, -r0);
  // The tube stops 8 short of the mouth; the muzzle ring, which spans length - 18 to length + 4,
  // hides that end.
  p.LineTo(length - 8, -r1);
  p.LineTo(length - 8, r1);
  p.LineTo(-r0 * 0.45f, r0);
  // Half a turn from the bottom edge through the left to the top edge rounds the breech and ends
  // where the path began.
  p.Arc(-r0 * 0.45f, 0, r0, kPi / 2, 3 * kPi / 2);
  p.Close();
  Outline(p, metal, 5);
  AddRoundedRect(p, length * 0.36f, -r0 - 3, 14, 2 * r0 + 6, 5);
  Outline(p, Solid(look.band), 4);
  AddRoundedRect(p, length - 18, -r1 - 7, 22, 2 * r1 + 14, 6);
  Outline(p, Paint::Linear(0, -r1, look.barrelLight, 0, r1, look.barrelDark), 5);
  AddEllipse(p, length + 3, 0, 5, r1 - 2);
  p.Fill(Solid(Ink));
  p.Restore();

  const float wx = 94, wy = 138, wr = 38;
  AddCircle(p, wx, wy, wr);
  Outline(p, Solid(WoodDark), 5);
  AddCircle(p, wx, wy, wr - 10);
  p.Fill(Solid(Wood));
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3;
    // The spokes gather in one path, 60 degrees apart, and are stroked together after the loop.
    // The rim and the hub drawn next cover their outer ends and their meeting point.
    Line(p, wx, wy, wx + (wr - 6) * std::cos(a), wy + (wr - 6) * std::sin(a));
  }
  p.Stroke(Solid(WoodDark), 6);
  AddCircle(p, wx, wy, wr - 8);
  p.Stroke(Solid(Ink), 3);
  AddCircle(p, wx, wy, 11);
  Outline(p, Solid(look.band), 4);
}

const CannonLook kSteelCannon{SteelLight, Steel, SteelDark, Gold};
const CannonLook kGoldCannon{GoldLight, Gold, GoldDark, Red};

// The look and the size are captured by value, so the recipe does not depend on the arguments
// living on. DrawCannon keeps its 260 x 180 coordinates and the scale fits them to the picture:
// 132 x 96 gives about 0.51 across and 0.53 down, a slight stretch.
ArtRecipe Cannon(int w, int h, const CannonLook& look) {
  return Recipe(w, h, [w, h, look](Painter& p) {
    p.Scale(static_cast<float>(w) / 260.0f, static_cast<float>(h) / 180.0f);
    DrawCannon(p, look);
  });
}

// ---- Projectiles -----------------------------------------------------------------------

void Ball(Painter& p, float s, const Color& light, const Color& mid, const Color& dark) {
  // All measures are shares of s, and the ball sits in the square from 0 to s. For s = 40 the
  // radius is 17.6 and the outline 2.8 wide, so the ink reaches 19 and stays inside the 20
  // available.
  const float c = s * 0.5f, r = s * 0.5f - s * 0.06f;
  AddCircle(p, c, c, r);
  Outline(p, Paint::Radial(s * 0.38f, s * 0.34f, r * 1.35f, light, dark).AddStop(0.45f, mid), s * 0.07f);
  AddEllipse(p, s * 0.37f, s * 0.33f, r * 0.28f, r * 0.18f);
  p.Fill(Solid(WithAlpha(White, 0.7f)));
}

// Each known kind returns its own recipe, with coordinates fixed to the size given beside it. A
// kind that matches no branch is not an error: it falls through to the iron ball at the end.
ArtRecipe Projectile(const std::string& kind) {
  if (kind == "Shrapnel") {
    return Recipe(24, 24, [](Painter& p) {
      // Long and short radii alternate to give a jagged shard. The longest, 11, keeps the corners
      // inside the 24 x 24 box around its centre at 12.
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
      // The drop is drawn before the ball, which ends near y = 36, so just its tip shows below.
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
      for (int i = 0; i < 3; ++i) {
        // Three full diameters 60 degrees apart make the six arms of a frost star.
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

}  // namespace

void AddCannonArt(ArtRegistry& r) {
  // Cannons: the player's, the four bought mini-cannons and the golden one of the perk.
  r.Add("Images/Cannon", Cannon(260, 180, kSteelCannon));
  r.Add("Images/MiniCannon", Cannon(132, 96, kSteelCannon));
  r.Add("Images/MiniCannonGold", Cannon(132, 96, kGoldCannon));

  // These names must match the ones Projectile tests; a misspelt one would quietly get the iron
  // ball. "Simple" has no branch and relies on that fallback.
  for (const char* kind : {"Simple", "Shrapnel", "Aced", "Cold", "UnGum", "Shiner", "Critical"})
    r.Add(std::string("Images/Projectile/") + kind, Projectile(kind));
  // Any other projectile (the mini-cannons' "Mini1" to "Mini5") is a plain ball.
  r.AddPrefix("Images/Projectile/", Projectile("Simple"));
}
