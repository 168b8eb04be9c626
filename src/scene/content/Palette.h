// Palette: the few colours every picture of the game is drawn from, so the cannon, the
// dragon, the icons and the panels read as one set at phone size.
#pragma once

#include "platform/Vector3.h"

namespace Palette {
constexpr Color Ink{0.13f, 0.14f, 0.2f, 1};  // every outline
constexpr Color InkSoft{0.13f, 0.14f, 0.2f, 0.35f};
constexpr Color White{1, 1, 1, 1};
constexpr Color Cream{1, 0.96f, 0.87f, 1};
constexpr Color Shade{0.78f, 0.8f, 0.86f, 1};  // the grey of shaded white
constexpr Color Steel{0.36f, 0.4f, 0.47f, 1};
constexpr Color SteelLight{0.6f, 0.65f, 0.72f, 1};
constexpr Color SteelDark{0.21f, 0.24f, 0.3f, 1};
constexpr Color Wood{0.62f, 0.39f, 0.22f, 1};
constexpr Color WoodDark{0.42f, 0.25f, 0.14f, 1};
constexpr Color Gold{0.98f, 0.76f, 0.2f, 1};
constexpr Color GoldLight{1, 0.92f, 0.56f, 1};
constexpr Color GoldDark{0.8f, 0.53f, 0.09f, 1};
constexpr Color Red{0.9f, 0.26f, 0.23f, 1};
constexpr Color RedDark{0.55f, 0.1f, 0.12f, 1};
constexpr Color Orange{0.97f, 0.56f, 0.17f, 1};
constexpr Color Coral{0.98f, 0.66f, 0.42f, 1};
constexpr Color Yellow{0.99f, 0.88f, 0.3f, 1};
constexpr Color Green{0.37f, 0.77f, 0.32f, 1};
constexpr Color GreenLight{0.68f, 0.93f, 0.55f, 1};
constexpr Color GreenDark{0.16f, 0.5f, 0.22f, 1};
constexpr Color Ice{0.45f, 0.8f, 0.97f, 1};
constexpr Color IceLight{0.86f, 0.97f, 1, 1};
constexpr Color Blue{0.22f, 0.5f, 0.9f, 1};
constexpr Color Purple{0.62f, 0.39f, 0.89f, 1};
constexpr Color PurpleDark{0.39f, 0.2f, 0.62f, 1};
constexpr Color Pink{0.98f, 0.62f, 0.68f, 1};
constexpr Color Bone{0.98f, 0.94f, 0.82f, 1};
constexpr Color BoneDark{0.8f, 0.72f, 0.55f, 1};

constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
}  // namespace Palette
