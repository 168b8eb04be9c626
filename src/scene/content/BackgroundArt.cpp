// BackgroundArt: the landscapes behind the fight, one sky per enemy tier.
#include "scene/content/GameArt.h"

#include <cmath>

#include "scene/content/ArtHelpers.h"

namespace {

using namespace ArtHelpers;
using namespace Palette;

// Both skies below fill these colours by position, so a colour added or moved here has to be added
// or moved in kDaySky and kDuskSky as well.
struct Sky {
  Color top, bottom, sun, farHills, hills, ground, groundDark, cloud;
};

// Here (x, y) is the centre of the left puff, not of the cloud, which reaches from x - 34s to x +
// 114s. The shapes share one fill, so a translucent colour does not build up where they overlap.
void Cloud(Painter& p, float x, float y, float s, const Color& c) {
  AddCircle(p, x, y, 34 * s);
  AddCircle(p, x + 38 * s, y - 16 * s, 42 * s);
  AddCircle(p, x + 82 * s, y, 32 * s);
  AddRoundedRect(p, x - 10 * s, y - 4 * s, 104 * s, 38 * s, 18 * s);
  p.Fill(Solid(c));
}

// Paints from back to front, each layer covering the lower part of the one before: sky, sun,
// clouds, far hills, near hills, field, grass.
void Background(Painter& p, const Sky& sky) {
  p.MoveTo(0, 0);
  p.LineTo(720, 0);
  p.LineTo(720, 1280);
  p.LineTo(0, 1280);
  p.Close();
  // The gradient can end at 1000, short of the picture's 1280, because the hills cover the sky
  // from 900 down.
  p.Fill(Vertical(0, sky.top, 1000, sky.bottom));
  AddCircle(p, 585, 215, 150);
  // The gradient's radius equals the circle's, so the glow reaches zero alpha right at the edge
  // and shows no rim.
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
  for (int i = 0; i < 18; ++i) {
    // The remainders scatter the tufts without a random source, so each drawing gives the same
    // picture. For i = 1, x is 20 + 41 + 11 = 72 and y is 1030 + 4 = 1034.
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

}  // namespace

void AddBackgroundArt(ArtRegistry& r) {
  // One background per tier; the window manager loads the first for every tier.
  r.Add("Images/New_visual/background", Recipe(720, 1280, [](Painter& p) { Background(p, kDaySky); }));
  r.Add("Images/New_visual/background2", Recipe(720, 1280, [](Painter& p) { Background(p, kDuskSky); }));
}
