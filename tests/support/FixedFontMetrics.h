// FixedFontMetrics: font metrics with every glyph half an em wide, for tests that lay text
// out without reading a font.
#pragma once

#include "platform/render/Text.h"

class FixedFontMetrics : public FontMetrics {
 public:
  float Advance(FontFace, char32_t) const override { return 0.5f; }
  float Ascent(FontFace) const override { return 0.8f; }
  float Descent(FontFace) const override { return 0.2f; }
};
