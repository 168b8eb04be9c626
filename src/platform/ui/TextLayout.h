// Breaking a label's shown text into lines: at line feeds always, and between words when
// a line would grow wider than the label. A word wider than the label on its own is cut
// between code points, never inside one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/TextMeasurer.h"

// Bytes [begin, end) of the shown text, without the line feed or the spaces at a break.
struct TextLine {
  std::uint32_t begin = 0, end = 0;
  float width = 0;
};

// maxWidth <= 0 means no limit: lines break at line feeds only. Reuses the capacity of
// `lines`. Empty text gives no lines; each line feed starts a further line.
void WrapText(std::string_view text, float fontSize, bool bold, float maxWidth, const TextMeasurer& measurer,
              std::vector<TextLine>& lines);
