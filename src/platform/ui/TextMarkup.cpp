// Two passes over the text: find the tags and pair each closing tag with the latest
// unpaired opening one, then copy the text with the paired tags left out.
#include "platform/ui/TextMarkup.h"

namespace {

// Gives 0 to 15 for a digit of either case and -1 for anything else, so callers need only the sign
// to find where the digits end.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only `text` is folded, so `word` must be given in lower case. `at` must not exceed text.size(),
// because the subtraction is unsigned.
bool EqualsIgnoreCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

struct Tag {
  std::uint32_t at = 0, length = 0;
  bool opening = false;
  bool paired = false;
  Color color;
};

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

// A tag starting at `at` (which holds '<'), or false when the text there is not one.
bool ReadTag(std::string_view text, std::size_t at, Tag& tag) {
  if (EqualsIgnoreCase(text, at, kClose)) {
    tag = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(kClose.size()), false, false, {}};
    return true;
  }
  if (!EqualsIgnoreCase(text, at, kOpen)) return false;
  const std::size_t digits = at + kOpen.size();
  std::size_t end = digits;
  while (end < text.size() && HexDigit(text[end]) >= 0) ++end;
  if (end >= text.size() || text[end] != '>') return false;
  Color c;
  if (!ParseHexColor(text.substr(digits, end - digits), c)) return false;
  // The length takes in the closing '>': <color=#FF0000> is 8 + 6 + 1 = 15 bytes.
  tag = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(end + 1 - at), true, false, c};
  return true;
}

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Alpha starts at 1, so six digits give an opaque colour; with eight, the fourth pair overwrites
  // it.
  float channel[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channel[0], channel[1], channel[2], channel[3]};
  return true;
}

// `text` must not view `display`, which is cleared before the text is read.
// "a<color=#FF0000>b</color>c" gives "abc" with runs [0,1) plain, [1,2) red and [2,3) plain.
void ParseColorMarkup(std::string_view text, std::string& display, std::vector<TextRun>& runs) {
  // Scratch kept between calls: the game rewrites many labels every frame.
  static std::vector<Tag> tags;
  static std::vector<std::uint32_t> open;
  static std::vector<Color> colors;
  tags.clear();
  open.clear();
  colors.clear();
  display.clear();
  runs.clear();

  for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    Tag tag;
    if (!ReadTag(text, i, tag)) continue;
    if (tag.opening) {
      open.push_back(static_cast<std::uint32_t>(tags.size()));
    } else if (!open.empty()) {
      // In "<color=#FF0000>a<color=#00FF00>b</color>" the closing tag pairs with the green one,
      // and the red one stays unpaired and is shown.
      tags[open.back()].paired = true;
      tag.paired = true;
      open.pop_back();
    }
    tags.push_back(tag);
    // The loop searches from i + 1, so this makes it go on at the first byte after the tag.
    i += tag.length - 1;
  }

  // Call it after `colors` has changed. Dropping an empty run first lets two red stretches with
  // nothing but tags between them merge into one.
  auto startRun = [&] {
    const auto at = static_cast<std::uint32_t>(display.size());
    if (!runs.empty() && runs.back().begin == runs.back().end) runs.pop_back();  // stayed empty
    const bool colored = !colors.empty();
    const Color color = colored ? colors.back() : Color();
    if (!runs.empty() && runs.back().end == at && runs.back().colored == colored &&
        (!colored || runs.back().color == color))
      return;  // same colour as the stretch before: keep extending it
    runs.push_back({at, at, colored, color});
  };

  std::size_t from = 0;
  startRun();
  for (const Tag& tag : tags) {
    // `from` stays where it was, so the unpaired tag's own text is copied with the next stretch.
    if (!tag.paired) continue;
    display.append(text.substr(from, tag.at - from));
    runs.back().end = static_cast<std::uint32_t>(display.size());
    if (tag.opening)
      colors.push_back(tag.color);
    else
      colors.pop_back();
    from = tag.at + tag.length;
    startRun();
  }
  display.append(text.substr(from));
  runs.back().end = static_cast<std::uint32_t>(display.size());
  if (runs.back().begin == runs.back().end) runs.pop_back();
}
