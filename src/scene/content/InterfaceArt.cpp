// InterfaceArt: the HUD's and the panels' pictures: currency icons, buttons and their
// icons, frames and bars, stars, the tutorial hand and the advert marks.
#include "scene/content/GameArt.h"

#include <cmath>

#include "scene/content/ArtHelpers.h"

namespace {

using namespace ArtHelpers;
using namespace Palette;

// The disc shared by the money, advert and income icons. The gradient's centre (38, 34) lies up
// and left of the disc's own (48, 48), so the light seems to fall from there. Radius 43 plus half
// the 5-unit outline reaches 45.5, which keeps the rim inside a 96-unit picture.
void Coin(Painter& p, const Color& light, const Color& mid, const Color& dark) {
  AddCircle(p, 48, 48, 43);
  Outline(p, Paint::Radial(38, 34, 60, light, dark).AddStop(0.5f, mid), 5);
  AddCircle(p, 48, 48, 32);
  p.Stroke(Solid(dark), 4);
}

void MoneyIcon(Painter& p) {
  Coin(p, GoldLight, Gold, GoldDark);
  // The S curve and the vertical bar gather in one path, since Line starts with its own MoveTo,
  // and a single stroke draws both at the same width.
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
  // The facet lines reuse the outline's own corners, (14, 36), (82, 36), (32, 14), (64, 14) and
  // (48, 86). Move a corner in the polygon above and these must move with it.
  Line(p, 14, 36, 82, 36);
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
  // The triangle's corners average to (48, 48), as (39 + 66 + 39) / 3 = 48, so it looks centred on
  // the coin although its box runs from 39 to 66.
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
  // The same star as StarIcon's, number for number, so a star that turns from empty to full keeps
  // its place and size.
  AddStar(p, 48, 51, 45, 19, 5);
  Outline(p, Solid(WithAlpha(Shade, 0.45f)), 5);
}

// A white hand pointing up with its index finger, the other fingers curled into the fist.
void PointingHand(Painter& p) {
  // The parts are painted back to front, each with its own ink outline: cuff, palm, index finger,
  // curled fingers, thumb. A later part hides the outline of the one beneath, so a changed order
  // would show seams through the hand.
  AddRoundedRect(p, 30, 106, 50, 16, 4);
  Outline(p, Solid(Blue), 4);
  AddRoundedRect(p, 26, 54, 58, 56, 16);
  Outline(p, Solid(White), 5);
  // The finger runs from y 6 to 72 and the palm starts at 54, so its lower end lies well over the
  // palm. Radius 11 is half its width of 22, which makes the tip a half circle.
  AddRoundedRect(p, 28, 6, 22, 66, 11);
  Outline(p, Solid(White), 5);
  // Each finger is 16 high and the step is 14, so neighbours overlap by 2 units and leave no gap.
  // They end at x 86, just past the palm's edge at 84.
  for (float y : {56.0f, 70.0f, 84.0f}) {
    AddRoundedRect(p, 48, y, 38, 16, 8);
    Outline(p, Solid(White), 4);
  }
  // The thumb is drawn round a moved origin and tilted by 0.35 radians, about 20 degrees. Restore
  // ends the tilt before the short line on the fingertip is drawn.
  p.Save();
  p.Translate(42, 92);
  p.Rotate(-0.35f);
  AddRoundedRect(p, -22, -9, 42, 18, 9);
  Outline(p, Solid(White), 4);
  p.Restore();
  Line(p, 35, 18, 43, 18);
  p.Stroke(Solid(InkSoft), 3);
}

// The same hand turned over, its finger down: it points at an element from above.
void PointingHandDown(Painter& p) {
  p.Save();
  // A half turn about the picture's middle: (x, y) lands on (96 - x, 124 - y), so the fingertip at
  // (39, 6) goes to (57, 118). The two numbers are the size the hand is registered with and must
  // change with it.
  p.Translate(96, 124);
  p.Rotate(kPi);
  PointingHand(p);
  p.Restore();
}

// Six arms 60 degrees apart, the first straight up at -90 degrees. Each carries two twigs that
// leave it at 0.6 of its length, 0.6 radians to either side. For r = 28 a twig starts 16.8 from
// the centre and is 8.4 long. All the lines collect in one path, so the caller's width applies to
// the whole flake in one stroke.
void Snowflake(Painter& p, float cx, float cy, float r, const Color& c, float width) {
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3 - kPi / 2;
    const float ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
    Line(p, cx, cy, ex, ey);
    const float bx = cx + r * 0.6f * std::cos(a), by = cy + r * 0.6f * std::sin(a);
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
  // The bottle starts at y 18 and the cap ends at 20, so the bottle, painted second, covers the
  // joint. The gradient runs across rather than down, which makes the body look round.
  AddRoundedRect(p, 24, 18, 48, 72, 16);
  Outline(p, Paint::Linear(24, 0, Ice, 72, 0, Blue), 5);
  AddRoundedRect(p, 24, 42, 48, 18, 2);
  p.Fill(Solid(White));
  Poly(p, {{52, 36}, {40, 54}, {48, 54}, {44, 70}, {58, 48}, {50, 48}});
  Outline(p, Solid(Yellow), 2.5f);
}

void ButtonFrame(Painter& p) {
  // The shadow goes first and ends at y 116, while the face over it ends at 111, so a dark rim
  // shows only along the bottom.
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
  // The fill keeps the path so that the stroke below can follow it. Outline is not used here
  // because it would add an ink border, and a tint cannot brighten that.
  p.Fill(Vertical(0, Color{0.9f, 0.9f, 0.92f, 1}, 120, Color{0.78f, 0.78f, 0.82f, 1}), true);
  p.Stroke(Solid(White), 5);
}

void BarShape(Painter& p, bool highlight) {
  AddRoundedRect(p, 2, 2, 60, 28, 12);
  p.Fill(Solid(White));
  if (highlight) {
    AddRoundedRect(p, 8, 5, 48, 8, 4);
    p.Fill(Solid(WithAlpha(White, 0.55f)));
    AddRoundedRect(p, 2, 20, 60, 10, 5);
    p.Fill(Solid(WithAlpha(Ink, 0.18f)));
  }
}

// Add takes a plain function with the painter as its one parameter, so each variant of a shared
// shape needs a small function of its own. The arrows and the notes do the same.
void BarBack(Painter& p) { BarShape(p, false); }
void BarFill(Painter& p) { BarShape(p, true); }

void CounterBack(Painter& p) {
  // Radius 31 is half the height of 62, so both ends are full half circles.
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
  // From here the pill lies flat round the origin, from -40 to 40, and the rotation tilts the
  // whole of it by about 40 degrees.
  p.Translate(48, 48);
  p.Rotate(-0.7f);
  AddRoundedRect(p, -40, -17, 80, 34, 17);
  Outline(p, Solid(White), 5);
  p.MoveTo(0, -17);
  p.LineTo(23, -17);
  // The arc's centre is at 23 = 40 - 17, the centre of the pill's own right cap, so the blue half
  // follows the white shape's edge exactly. Change the length or the radius above and this arc
  // must follow.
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
  // Eight points with radii as close as 42 and 32 read as the teeth of a gear. The last argument,
  // pi / 8, is half the 45 degrees between two points.
  AddStar(p, 48, 48, 42, 32, 8, kPi / 8);
  Outline(p, Paint::Radial(40, 36, 56, SteelLight, SteelDark).AddStop(0.5f, Steel), 5);
  // The hub is a cream disc painted over the gear, not a hole through it.
  AddCircle(p, 48, 48, 14);
  Outline(p, Solid(Cream), 4);
}

void ShopIcon(Painter& p) {
  // The handle comes first and its feet reach y 34, below the bag's top at 30, so the bag hides
  // the open ends of the stroke.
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
  // The liquid follows the flask's walls a little inside them. At its surface, y 58, the right
  // wall stands at 58 + 26 * 22 / 46, about 70.4, and the liquid ends at 68.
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
    // The spokes stand on the diagonals, at 45, 135, 225 and 315 degrees. They are 16 long, inside
    // the dial's radius of 20, and the gold hub painted last covers their crossing.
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
  AddRoundedRect(p, 8, 28, 80, 18, 5);
  Outline(p, Solid(Red), 5);
  // The ribbon comes after the box and the lid because it crosses both, from the lid's top at 28
  // to the box's bottom at 88.
  AddRoundedRect(p, 41, 28, 14, 60, 2);
  Outline(p, Solid(Gold), 3);
  // The loops of the bow meet at x 48, as 36 + 12 = 60 - 12, above the middle of the ribbon. They
  // share one path and one outline call.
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
  // A second MoveTo begins a separate curve, so the two waves are not joined by a line and one
  // stroke draws both.
  p.MoveTo(72, 24);
  p.QuadTo(90, 48, 72, 72);
  p.Stroke(Solid(White), 6);
}

// A speaker with a red stroke across it: the sound is off.
void SoundOffIcon(Painter& p) {
  Poly(p, {{12, 36}, {30, 36}, {52, 16}, {52, 80}, {30, 60}, {12, 60}});
  Outline(p, Solid(WithAlpha(White, 0.75f)), 5);
  // The red mark is a cross of two lines to the right of the speaker, where SoundIcon has its
  // waves. The speaker's polygon is the same in both, so switching the sound moves nothing else.
  Line(p, 62, 34, 86, 62);
  Line(p, 86, 34, 62, 62);
  p.Stroke(Solid(Red), 7);
}

void NoteShape(Painter& p, const Color& c) {
  AddEllipse(p, 28, 72, 14, 10);
  AddEllipse(p, 66, 64, 14, 10);
  p.Fill(Solid(c));
  // One closed polygon makes both stems and the beam: it goes round the outside, then back along
  // the inside 6 units in. The stems end at the height of the heads' centres, 72 and 64.
  Poly(p, {{38, 72}, {38, 20}, {80, 10}, {80, 64}, {74, 64}, {74, 24}, {44, 31}, {44, 72}});
  p.Fill(Solid(c));
}

void MusicIcon(Painter& p) { NoteShape(p, White); }

void MusicOffIcon(Painter& p) {
  NoteShape(p, WithAlpha(White, 0.75f));
  Line(p, 14, 14, 84, 84);
  p.Stroke(Solid(Red), 8);
}

// A large and a small letter A: the text size.
void TextSizeIcon(Painter& p) {
  Poly(p, {{8, 84}, {30, 14}, {44, 14}, {66, 84}, {54, 84}, {48, 64}, {26, 64}, {20, 84}});
  p.Fill(Solid(White));
  // The opening of the large letter is a dark triangle painted over the white, not a cut, so it
  // stays SteelDark whatever lies behind the icon.
  Poly(p, {{30, 54}, {44, 54}, {37, 30}});
  p.Fill(Solid(SteelDark));
  Poly(p, {{60, 84}, {72, 46}, {80, 46}, {92, 84}, {85, 84}, {82, 74}, {70, 74}, {67, 84}});
  p.Fill(Solid(White));
}

// A circle, one half white and one half black: contrast.
void ContrastIcon(Painter& p) {
  AddCircle(p, 48, 48, 38);
  p.Fill(Solid(Ink));
  // The white half starts at the top of the circle, 48 - 38 = 10, runs round the right side to
  // (48, 86), and Close draws the straight edge back up. The circle is then added again because
  // the earlier fills have used up its path.
  p.MoveTo(48, 10);
  p.Arc(48, 48, 38, -kPi / 2, kPi / 2);
  p.Close();
  p.Fill(Solid(White));
  AddCircle(p, 48, 48, 38);
  p.Stroke(Solid(White), 5);
}

// A ball and the speed lines behind it: motion.
void MotionIcon(Painter& p) {
  AddCircle(p, 66, 48, 18);
  Outline(p, Solid(Yellow), 4);
  // The middle line starts at x 10 and the outer two at 18. Comparing floats with == is exact
  // here, since y takes the very literals of the list.
  for (float y : {34.0f, 48.0f, 62.0f}) Line(p, 10 + (y == 48.0f ? 0 : 8), y, 40, y);
  p.Stroke(Solid(White), 6);
}

// Pointing left; the right arrow is the same picture mirrored.
void ArrowShape(Painter& p, bool right) {
  // The mirror works on the points, x to 96 - x, so the tip goes from 14 to 82. 96 is the
  // picture's width. The shading runs only downwards, so both arrows are lit alike.
  auto x = [right](float v) { return right ? 96 - v : v; };
  Poly(p, {{x(14), 48}, {x(52), 12}, {x(52), 32}, {x(84), 32}, {x(84), 64}, {x(52), 64}, {x(52), 84}});
  Outline(p, Vertical(12, White, 84, Shade), 5);
}

void ArrowLeftIcon(Painter& p) { ArrowShape(p, false); }
void ArrowRightIcon(Painter& p) { ArrowShape(p, true); }

// A four-pointed twinkle, drawn white: the purchase sparkle tints it.
void SparkleIcon(Painter& p) {
  AddStar(p, 32, 32, 30, 7, 4);
  p.Fill(Solid(White));
  AddCircle(p, 32, 32, 6);
  p.Fill(Solid(WithAlpha(White, 0.9f)));
}

// The cards of a list: a rounded rectangle with softer corners than a panel's, light grey
// for the UI to tint.
void CardFrame(Painter& p) {
  AddRoundedRect(p, 2, 2, 76, 76, 16);
  p.Fill(Vertical(0, Color{0.92f, 0.92f, 0.94f, 1}, 80, Color{0.84f, 0.84f, 0.88f, 1}));
}

// The advert overlay's countdown ring, drawn white: the overlay tints it and sweeps it.
void AdRing(Painter& p) {
  // The ring covers radii 43 to 57, 7 units to each side of the circle, which leaves 3 units free
  // at the edge of the 120-unit picture.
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
  // Half the bar's length is 28 times the root of 2, about 39.6, so its ends run into the middle
  // of the ring of radius 40.
  Line(p, 20, 76, 76, 20);
  p.Stroke(Solid(Red), 8);
}

}  // namespace

void AddInterfaceArt(ArtRegistry& r) {
  // Each width and height is the space its function draws in, so a changed size here needs changed
  // coordinates there.
  Add(r, "Images/UI/Money", 96, 96, MoneyIcon);
  Add(r, "Images/UI/Crystal", 96, 96, CrystalIcon);
  Add(r, "Images/UI/AdsCoin", 96, 96, AdsCoinIcon);
  Add(r, "Images/UI/Star", 96, 96, StarIcon);
  Add(r, "Images/UI/StarEmpty", 96, 96, EmptyStarIcon);
  r.AddAlias("Images/UI/StarFull", "Images/UI/Star");
  Add(r, "Images/UI/TutorialHand", 96, 124, PointingHand);
  Add(r, "Images/UI/TutorialHandDown", 96, 124, PointingHandDown);
  Add(r, "Images/UI/HandCooler", 96, 96, HandCoolerIcon);
  Add(r, "Images/UI/Nitro", 96, 96, NitroIcon);
  // The last number is the recipe's slice. It takes in the whole rounded corner: 4 + 26 = 30 here
  // and 3 + 28 = 31 for the panel, both under 34, 2 + 12 = 14 for the bars and 2 + 16 = 18 for the
  // card. Raise a radius or an inset and check the slice with it.
  Add(r, "Images/UI/ButtonFrame", 120, 120, ButtonFrame, 34);
  Add(r, "Images/UI/Panel", 120, 120, PanelFrame, 34);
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
  Add(r, "Images/UI/SoundOff", 96, 96, SoundOffIcon);
  Add(r, "Images/UI/Music", 96, 96, MusicIcon);
  Add(r, "Images/UI/MusicOff", 96, 96, MusicOffIcon);
  Add(r, "Images/UI/TextSize", 96, 96, TextSizeIcon);
  Add(r, "Images/UI/Contrast", 96, 96, ContrastIcon);
  Add(r, "Images/UI/Motion", 96, 96, MotionIcon);
  Add(r, "Images/UI/ArrowLeft", 96, 96, ArrowLeftIcon);
  Add(r, "Images/UI/ArrowRight", 96, 96, ArrowRightIcon);
  Add(r, "Images/UI/Sparkle", 64, 64, SparkleIcon);
  Add(r, "Images/UI/Card", 80, 80, CardFrame, 18);
  r.AddAlias("Images/UI/Emerald", "Images/UI/Crystal");
  r.AddAlias("Images/UI/Button", "Images/UI/ButtonFrame");
  r.AddAlias("Images/UI/Hand", "Images/UI/TutorialHand");
}
