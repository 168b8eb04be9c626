// AppIconArt: the game's icon as a recipe, drawn by the same art code as the game's
// pictures, for the PNG icons of the page and the launchers.
#include "scene/content/GameArt.h"

#include "scene/content/ArtHelpers.h"

namespace {

using namespace ArtHelpers;

constexpr Color kNight{0x14 / 255.0f, 0x0c / 255.0f, 0x24 / 255.0f, 1};
constexpr Color kHeatCore{1, 0xd3 / 255.0f, 0x6b / 255.0f, 1};
constexpr Color kHeatMid{1, 0x6a / 255.0f, 0x1f / 255.0f, 1};
constexpr Color kHeatEdge{0x7a / 255.0f, 0x14 / 255.0f, 0x08 / 255.0f, 1};
constexpr Color kBarrel{0x4a / 255.0f, 0x4f / 255.0f, 0x63 / 255.0f, 1};
constexpr Color kBase{0x2d / 255.0f, 0x31 / 255.0f, 0x40 / 255.0f, 1};
constexpr Color kRim{0x1d / 255.0f, 0x1f / 255.0f, 0x2b / 255.0f, 1};

// The heat, the barrel and its base, in the 512-unit square of the page's icon.
void Motif(Painter& p) {
  p.Arc(256, 214, 132, 0, 2 * kPi);
  p.Close();
  p.Fill(Paint::Radial(256, 193, 158, kHeatCore, kHeatEdge).AddStop(0.55f, kHeatMid), false);
  AddRoundedRect(p, 214, 250, 84, 170, 24);
  p.Fill(Solid(kBarrel), true);
  p.Stroke(Solid(kRim), 10, false);
  AddRoundedRect(p, 150, 396, 212, 56, 28);
  p.Fill(Solid(kBase), true);
  p.Stroke(Solid(kRim), 10, false);
}

}  // namespace

ArtRecipe AppIconRecipe(bool maskable) {
  if (!maskable)
    return Recipe(512, 512, [](Painter& p) {
      AddRoundedRect(p, 0, 0, 512, 512, 96);
      p.Fill(Solid(kNight), false);
      Motif(p);
    });
  // A launcher may cut anything outside the middle circle of 80 % of the side.
  return Recipe(512, 512, [](Painter& p) {
    p.MoveTo(0, 0);
    p.LineTo(512, 0);
    p.LineTo(512, 512);
    p.LineTo(0, 512);
    p.Close();
    p.Fill(Solid(kNight), false);
    p.Save();
    p.Translate(256, 256);
    p.Scale(0.72f, 0.72f);
    p.Translate(-256, -267);  // the middle of the motif
    Motif(p);
    p.Restore();
  });
}
