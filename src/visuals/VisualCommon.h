// Small rules both enemy presentations share: how strongly a timed effect still shows,
// and how a hit's damage is written.
#pragma once

#include <string>

// The strength of an effect with `remaining` seconds left, as the enemy counts them: full
// while it runs (and at exactly 0), then fading to nothing over the second after it ends.
// The enemy keeps counting below 0, so the fade needs no timer of its own.
float EffectStrength(float remaining);

// The damage truncated toward zero, in decimal digits ("57" for 57.8), below
// kPlainDamageBelow; from there the game's short number form ("1.23M"), as hits at high
// levels would otherwise print twenty digits over the enemy.
inline constexpr double kPlainDamageBelow = 100000;
std::string DamageText(float damage);
