// ShopArt: the pictures of what the shops sell: the money packs, the permanent and the
// one-hour boosters (one badge each, gold for ever, blue with an hourglass for an hour),
// the crystal packs from one gem to a heap, and the perks' own marks.
#include "scene/content/GameArt.h"

#include <cmath>

#include "scene/content/ArtHelpers.h"

namespace {

using namespace ArtHelpers;
using namespace Palette;

void CoinAt(Painter& p, float cx, float cy, float r) {
  AddCircle(p, cx, cy, r);
  Outline(p, Paint::Radial(cx - r * 0.25f, cy - r * 0.3f, r * 1.4f, GoldLight, GoldDark).AddStop(0.5f, Gold), 4);
  AddCircle(p, cx, cy, r * 0.68f);
  p.Stroke(Solid(GoldDark), 3);
}

// A coin seen edge-on, for the stacks.
void CoinEdge(Painter& p, float cx, float cy, float rx) {
  AddRoundedRect(p, cx - rx, cy - 7, rx * 2, 14, 7);
  Outline(p, Vertical(cy - 7, GoldLight, cy + 7, GoldDark), 3.5f);
}

void MoneySmall(Painter& p) { CoinAt(p, 48, 50, 34); }

void MoneyMedium(Painter& p) {
  for (int i = 0; i < 4; ++i) CoinEdge(p, 30, 80 - 12.0f * static_cast<float>(i), 22);
  for (int i = 0; i < 2; ++i) CoinEdge(p, 66, 80 - 12.0f * static_cast<float>(i), 22);
  CoinAt(p, 66, 44, 22);
}

void MoneyBig(Painter& p) {
  // A sack tied at the neck, with a coin in front of it.
  p.MoveTo(36, 28);
  p.QuadTo(10, 50, 14, 74);
  p.QuadTo(18, 90, 48, 90);
  p.QuadTo(78, 90, 82, 74);
  p.QuadTo(86, 50, 60, 28);
  p.Close();
  Outline(p, Paint::Radial(40, 52, 50, Cream, BoneDark).AddStop(0.6f, Bone), 5);
  Poly(p, {{34, 12}, {62, 12}, {56, 28}, {40, 28}});
  Outline(p, Solid(Bone), 4);
  Line(p, 36, 28, 60, 28);
  p.Stroke(Solid(WoodDark), 5);
  CoinAt(p, 50, 64, 18);
}

// Symbols drawn inside a badge of radius 30 round (48, 46).
void Snowflake(Painter& p, float cx, float cy, float r) {
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3 - kPi / 2;
    Line(p, cx, cy, cx + r * std::cos(a), cy + r * std::sin(a));
    const float bx = cx + r * 0.6f * std::cos(a), by = cy + r * 0.6f * std::sin(a);
    for (float side : {-0.6f, 0.6f})
      Line(p, bx, by, bx + r * 0.32f * std::cos(a + side), by + r * 0.32f * std::sin(a + side));
  }
  p.Stroke(Solid(White), 5);
}

void Cannonball(Painter& p, float cx, float cy, float r) {
  AddCircle(p, cx, cy, r);
  Outline(p, Paint::Radial(cx - r * 0.35f, cy - r * 0.35f, r * 1.3f, SteelLight, SteelDark).AddStop(0.5f, Steel), 4);
  // The spark of a fuse: what makes a ball a damage booster.
  AddStar(p, cx + r * 0.7f, cy - r * 0.7f, r * 0.55f, r * 0.22f, 6);
  Outline(p, Solid(Orange), 2.5f);
}

void SmallCannon(Painter& p, float cx, float cy) {
  p.Save();
  p.Translate(cx, cy);
  p.Rotate(-0.45f);
  AddRoundedRect(p, -8, -8, 34, 16, 6);
  Outline(p, Vertical(-8, SteelLight, 8, SteelDark), 3.5f);
  p.Restore();
  AddCircle(p, cx - 4, cy + 8, 11);
  Outline(p, Solid(Wood), 3.5f);
  AddCircle(p, cx - 4, cy + 8, 3);
  p.Fill(Solid(WoodDark));
}

enum class Symbol { Cooler, Damage, MiniCannon, Money };

void DrawSymbol(Painter& p, Symbol s) {
  switch (s) {
    case Symbol::Cooler:
      Snowflake(p, 48, 46, 22);
      break;
    case Symbol::Damage:
      Cannonball(p, 45, 49, 17);
      break;
    case Symbol::MiniCannon:
      SmallCannon(p, 46, 44);
      break;
    case Symbol::Money:
      CoinAt(p, 48, 46, 19);
      break;
  }
}

// A permanent booster: a gold-rimmed badge with the symbol and an endless ribbon under it.
void PermanentBadge(Painter& p, Symbol s) {
  AddCircle(p, 48, 46, 38);
  Outline(p, Paint::Radial(40, 34, 56, GoldLight, GoldDark).AddStop(0.5f, Gold), 5);
  AddCircle(p, 48, 46, 29);
  p.Fill(Solid(s == Symbol::Cooler ? Blue : s == Symbol::Money ? GreenDark : PurpleDark));
  DrawSymbol(p, s);
  // The ribbon: a figure of eight, for ever.
  AddRoundedRect(p, 20, 76, 56, 18, 6);
  Outline(p, Solid(Red), 3.5f);
  AddEllipse(p, 40, 85, 7, 4.5f);
  AddEllipse(p, 56, 85, 7, 4.5f);
  p.Stroke(Solid(White), 3);
}

// A one-hour booster: a blue-rimmed badge with the symbol and a small hourglass.
void HourBadge(Painter& p, Symbol s) {
  AddCircle(p, 48, 46, 38);
  Outline(p, Paint::Radial(40, 34, 56, IceLight, Blue).AddStop(0.5f, Ice), 5);
  AddCircle(p, 48, 46, 29);
  p.Fill(Solid(s == Symbol::Cooler ? Steel : s == Symbol::Money ? GreenDark : PurpleDark));
  DrawSymbol(p, s);
  Poly(p, {{66, 62}, {88, 62}, {77, 76}, {88, 90}, {66, 90}, {77, 76}});
  Outline(p, Solid(Cream), 3);
  Poly(p, {{71, 86}, {83, 86}, {77, 79}});
  p.Fill(Solid(Gold));
}

void PermanentCooler(Painter& p) { PermanentBadge(p, Symbol::Cooler); }
void PermanentDamage(Painter& p) { PermanentBadge(p, Symbol::Damage); }
void PermanentMiniCannon(Painter& p) { PermanentBadge(p, Symbol::MiniCannon); }
void PermanentMoney(Painter& p) { PermanentBadge(p, Symbol::Money); }
void HourCooler(Painter& p) { HourBadge(p, Symbol::Cooler); }
void HourDamage(Painter& p) { HourBadge(p, Symbol::Damage); }
void HourMiniCannon(Painter& p) { HourBadge(p, Symbol::MiniCannon); }
void HourMoney(Painter& p) { HourBadge(p, Symbol::Money); }

void Gem(Painter& p, float cx, float cy, float s) {
  Poly(p, {{cx - 17 * s, cy - 6 * s}, {cx - 8 * s, cy - 17 * s}, {cx + 8 * s, cy - 17 * s}, {cx + 17 * s, cy - 6 * s},
           {cx, cy + 19 * s}});
  Outline(p, Paint::Linear(cx - 12 * s, cy - 17 * s, GreenLight, cx + 10 * s, cy + 19 * s, GreenDark).AddStop(0.45f, Green),
          3.5f);
  Poly(p, {{cx - 7 * s, cy - 14 * s}, {cx - 1 * s, cy - 14 * s}, {cx - 5 * s, cy - 7 * s}});
  p.Fill(Solid(WithAlpha(White, 0.8f)));
}

// The crystal packs: more gems the bigger the pack, the biggest on a heap of them.
void CrystalPack(Painter& p, int gems) {
  struct At {
    float x, y, s;
  };
  static const At kPlaces[5][5] = {
      {{48, 50, 1.9f}},
      {{34, 54, 1.4f}, {62, 48, 1.5f}},
      {{28, 60, 1.2f}, {68, 60, 1.2f}, {48, 42, 1.5f}},
      {{24, 66, 1.05f}, {72, 66, 1.05f}, {36, 40, 1.15f}, {60, 40, 1.15f}},
      {{20, 70, 1.0f}, {48, 72, 1.05f}, {76, 70, 1.0f}, {34, 42, 1.1f}, {62, 38, 1.25f}},
  };
  const int n = gems < 1 ? 1 : gems > 5 ? 5 : gems;
  if (n == 5) {
    AddEllipse(p, 48, 84, 40, 10);
    p.Fill(Solid(WithAlpha(GreenDark, 0.45f)));
  }
  for (int i = 0; i < n; ++i) Gem(p, kPlaces[n - 1][i].x, kPlaces[n - 1][i].y, kPlaces[n - 1][i].s);
}

void CrystalPack1(Painter& p) { CrystalPack(p, 1); }
void CrystalPack2(Painter& p) { CrystalPack(p, 2); }
void CrystalPack3(Painter& p) { CrystalPack(p, 3); }
void CrystalPack4(Painter& p) { CrystalPack(p, 4); }
void CrystalPack5(Painter& p) { CrystalPack(p, 5); }

// The perks of the maximum temperature and of heat resistance.
void Thermometer(Painter& p) {
  AddRoundedRect(p, 38, 8, 20, 62, 10);
  Outline(p, Solid(White), 5);
  AddCircle(p, 48, 74, 16);
  Outline(p, Solid(Red), 5);
  AddRoundedRect(p, 44, 30, 8, 40, 4);
  p.Fill(Solid(Red));
  for (float y : {20.0f, 32.0f, 44.0f}) Line(p, 62, y, 70, y);
  p.Stroke(Solid(Ink), 3);
}

void Shield(Painter& p) {
  p.MoveTo(48, 8);
  p.QuadTo(66, 18, 84, 18);
  p.QuadTo(84, 66, 48, 90);
  p.QuadTo(12, 66, 12, 18);
  p.QuadTo(30, 18, 48, 8);
  p.Close();
  Outline(p, Vertical(8, SteelLight, 90, SteelDark), 5);
  // A flame held off by the shield.
  p.MoveTo(48, 30);
  p.QuadTo(64, 48, 56, 64);
  p.QuadTo(48, 72, 40, 64);
  p.QuadTo(32, 48, 48, 30);
  p.Close();
  Outline(p, Vertical(30, Yellow, 70, Orange), 3);
}

}  // namespace

void AddShopArt(ArtRegistry& r) {
  Add(r, "Images/Shop/MoneySmall", 96, 96, MoneySmall);
  Add(r, "Images/Shop/MoneyMedium", 96, 96, MoneyMedium);
  Add(r, "Images/Shop/MoneyBig", 96, 96, MoneyBig);
  Add(r, "Images/Shop/PermanentCooler", 96, 96, PermanentCooler);
  Add(r, "Images/Shop/PermanentDamage", 96, 96, PermanentDamage);
  Add(r, "Images/Shop/PermanentMiniCannon", 96, 96, PermanentMiniCannon);
  Add(r, "Images/Shop/PermanentMoney", 96, 96, PermanentMoney);
  Add(r, "Images/Shop/BoosterCooler", 96, 96, HourCooler);
  Add(r, "Images/Shop/BoosterDamage", 96, 96, HourDamage);
  Add(r, "Images/Shop/BoosterMiniCannon", 96, 96, HourMiniCannon);
  Add(r, "Images/Shop/BoosterMoney", 96, 96, HourMoney);
  Add(r, "Images/Shop/CrystalPack1", 96, 96, CrystalPack1);
  Add(r, "Images/Shop/CrystalPack2", 96, 96, CrystalPack2);
  Add(r, "Images/Shop/CrystalPack3", 96, 96, CrystalPack3);
  Add(r, "Images/Shop/CrystalPack4", 96, 96, CrystalPack4);
  Add(r, "Images/Shop/CrystalPack5", 96, 96, CrystalPack5);
  Add(r, "Images/Shop/Thermometer", 96, 96, Thermometer);
  Add(r, "Images/Shop/Shield", 96, 96, Shield);
}
