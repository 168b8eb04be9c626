// Accessibility: the player's reading and motion preferences, as the engine's UI honours
// them (the text size, high contrast) and the game reads them (reduced motion). The game
// sets them from its settings; the engine keeps no copy of its own anywhere.
#pragma once

struct Accessibility {
  // Every label's font size is multiplied by it (1, 1.25, 1.5); a label that would then
  // spill out of its box is shown smaller (TextLabel::bestFit).
  float textScale = 1;
  // Labels get a dark rim and full opacity, panels' frames are drawn opaque and disabled
  // controls are dimmed further.
  bool highContrast = false;
  // Shakes, swings and other sweeping motion are left out (the game reads it).
  bool reduceMotion = false;
};
