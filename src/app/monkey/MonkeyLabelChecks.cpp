// MonkeyLabelChecks: every label the player can see fits its box, is not covered by
// another element, and stands out from what the rendered frame shows behind it.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/monkey/MonkeyInvariants.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/Transform.h"
#include "platform/ui/TextLabel.h"
#include "ui/UIHitDamageScript.h"
#include "ui/UIMagnetResource.h"
#include "ui/UISparkle.h"

namespace {

// The relative luminance of an sRGB pixel, as the contrast ratio is defined on it.
float Luminance(std::uint32_t argb) {
  auto channel = [](std::uint32_t v) {
    const float c = static_cast<float>(v & 0xFF) / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(argb >> 16) + 0.7152f * channel(argb >> 8) + 0.0722f * channel(argb);
}

float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// The contrast the frame shows for a text in `area`: its most contrasting pixel against
// the area's most common brightness (a text covers less of its box than what is behind it).
float ShownContrast(const MonkeyView& view, const Rect& area) {
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  const int x1 = std::min(view.width, static_cast<int>(std::ceil(area.x + area.width)));
  const int y1 = std::min(view.height, static_cast<int>(std::ceil(area.y + area.height)));
  if (x1 <= x0 || y1 <= y0) return 21;
  std::vector<float> lum;
  lum.reserve(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(view.pixels + static_cast<std::size_t>(y) * view.stride);
    for (int x = x0; x < x1; ++x) lum.push_back(Luminance(row[x]));
  }
  auto mid = lum.begin() + static_cast<std::ptrdiff_t>(lum.size() / 2);
  std::nth_element(lum.begin(), mid, lum.end());
  const float background = *mid;
  float best = 1;
  for (float l : lum) best = std::max(best, Contrast(l, background));
  return best;
}

// What only passes over the screen (an icon flying to its counter, a number rising) is no
// part of the layout a label could be placed under.
bool IsPassingEffect(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<UIMagnetResource>() || t->gameObject().GetComponent<UIHitDamageScript>() ||
        t->gameObject().GetComponent<UISparkle>())
      return true;
  return false;
}

std::string Quote(const TextLabel& label) {
  std::string text = label.displayText();
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return "\"" + PathName(label.gameObject()) + "\" (\"" + text + "\")";
}

}  // namespace

std::string LabelsReadable(const MonkeyView& view) {
  const std::vector<const RectTransform*> panels = OpenPanels(view.engine);
  auto inOpenPanel = [&panels](const GameObject& o) {
    for (const RectTransform* panel : panels)
      if (IsWithin(o, panel->gameObject())) return true;
    return false;
  };
  // Fading texts (a tutorial line going, a damage number rising) are left to their fade.
  for (const ShownLabel& shown : ShownLabels(view, 0.99f)) {
    const UIDrawItem& item = *shown.item;
    const TextLabel& label = *item.label;
    if (IsPassingEffect(label.gameObject())) continue;
    const LocalRect& box = item.element->rect();
    if (label.preferredWidth() > box.width + 0.5f || label.preferredHeight() > box.height + 0.5f) {
      std::ostringstream out;
      out << "the label " << Quote(label) << " does not fit its box: " << std::lround(label.preferredWidth()) << " x "
          << std::lround(label.preferredHeight()) << " in " << std::lround(box.width) << " x " << std::lround(box.height);
      if (std::string found = out.str(); view.Counts(found)) return found;
    }
    const Rect text = Intersect(Intersect(shown.text, item.rect), item.clip);
    if (IsEmpty(text)) continue;
    // Anything opaque of another element drawn after the label over its lines hides part
    // of them; a translucent cover dims a row that cannot be used, on purpose.
    bool veiled = false, passedOver = false;
    for (std::size_t j = static_cast<std::size_t>(shown.index) + 1; j < view.items.size(); ++j) {
      const UIDrawItem& other = view.items[j];
      const GameObject& o = other.element->gameObject();
      const float opacity = ItemOpacity(other);
      if (IsWithin(o, label.gameObject()) || opacity < 0.05f) continue;
      const Rect over = Intersect(Intersect(other.rect, other.clip), text);
      if (over.width < 4 || over.height < 4) continue;
      if (IsPassingEffect(o)) {
        passedOver = true;  // its pixels are no background to measure against
        continue;
      }
      if (opacity < 0.9f) {
        veiled = true;
        continue;
      }
      if (std::string found = "the label " + Quote(label) + " is covered by \"" + PathName(o) + "\""; view.Counts(found)) return found;
    }
    if (item.dimmed || passedOver) continue;  // a disabled control is shown faint on purpose
    // A line scrolled half out of its list shows too little of its letters to measure.
    if (text.height < shown.text.height * 0.6f || text.width < shown.text.width * 0.6f) continue;
    // Behind an open panel the game may be dimmed on purpose: it is not there to be read.
    if (veiled && !panels.empty() && !inOpenPanel(label.gameObject())) continue;
    const float px = label.shownFontSize() * item.scale;
    const bool large = px >= 24 || (label.bold && px >= 18.7f);
    // Under a veil (a row that cannot be used yet) a text may be fainter, not unreadable.
    const float needed = large || veiled ? 3.0f : 4.5f;
    const float contrast = ShownContrast(view, text);
    if (contrast < needed) {
      std::ostringstream out;
      out.precision(3);
      out << "the label " << Quote(label) << " shows a contrast of " << contrast << ":1 against what is behind it (needs "
          << needed << ":1)";
      if (std::string found = out.str(); view.Counts(found)) return found;
    }
  }
  return "";
}
