// The default text measurer and the process-wide choice of measurer.
#include "platform/ui/TextMeasurer.h"

namespace {
const UniformTextMeasurer kDefault;
const TextMeasurer* gCurrent = &kDefault;
std::uint32_t gGeneration = 1;
}  // namespace

const TextMeasurer& TextMeasurer::Current() { return *gCurrent; }

void TextMeasurer::SetCurrent(const TextMeasurer* measurer) {
  gCurrent = measurer ? measurer : &kDefault;
  // Counted up on each call, even when the same measurer is set again.
  ++gGeneration;
}

std::uint32_t TextMeasurer::Generation() { return gGeneration; }

float UniformTextMeasurer::Measure(std::string_view utf8, float fontSize, bool bold) const {
  // Four code points at size 20 are 4 * 20 * 0.55 = 44 wide, or 48 in bold, with the default
  // advances.
  return static_cast<float>(CountCodePoints(utf8)) * fontSize * (bold ? boldAdvanceEm : advanceEm);
}

std::size_t CountCodePoints(std::string_view utf8) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx, so a two-byte letter counts once.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::size_t CodePointLength(std::string_view utf8, std::size_t i) {
  std::size_t j = i + 1;
  while (j < utf8.size() && (static_cast<unsigned char>(utf8[j]) & 0xC0) == 0x80) ++j;
  return j - i;
}
