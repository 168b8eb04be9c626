// TextLabel: a UI text element. The game writes `text`; the label parses its colour
// markup into runs once per change of text and breaks the shown text into lines once per
// change of text, size, style, box, text scale or measurer; renderers read the runs and
// lines. A label that would spill out of its box is shown smaller, down to a floor, so a
// long number or a larger text size never runs under its neighbour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"

class TextLabel : public Behaviour<TextLabel> {
 public:
  enum class Alignment { Left, Center, Right };
  enum class VerticalAlignment { Top, Middle, Bottom };

  std::string text;
  float fontSize = 36;
  Color color = Color::White();
  Alignment alignment = Alignment::Center;
  bool bold = false;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool wrap = true;           // break lines at the label's width
  bool richText = true;       // read <color> markup; false shows the tags as text
  float lineSpacing = 1.2f;   // line height as a multiple of the font size
  bool raycastTarget = false;  // labels let presses through to what lies under them
  // A dark rim around every glyph, as wide as this share of the font size (0: none), so a
  // light text stays readable over a light sky or a white cloud.
  float outline = 0;
  Color outlineColor{0.05f, 0.06f, 0.1f, 0.9f};
  // Shrinks the text to fit its box (width, and height when the box has one), never below
  // minFitScale times fontSize.
  bool bestFit = true;
  float minFitScale = 0.5f;
  // A ceiling on the shown size (0: none): a TextSizeGroup sets it so that the labels of
  // one row are shown at one size, that of the one that must shrink most.
  float maxShownSize = 0;

  // The text as shown (markup removed) and its colour stretches.
  const std::string& displayText() const;
  const std::vector<TextRun>& runs() const;
  // Lines for the width last given to UpdateLayout (none given: no limit).
  const std::vector<TextLine>& lines() const;
  // Lays the text out for a box in the label's units (a side <= 0 sets no limit), with the
  // font sizes multiplied by textScale (the player's text size). Cheap when nothing
  // changed. The layout pass calls it with the label's rectangle.
  void UpdateLayout(float maxWidth, float maxHeight = 0, float textScale = 1) const;

  // The size the text is laid out and drawn at: fontSize times the text scale, or smaller
  // where that would not fit the box.
  float shownFontSize() const;
  // The size the text would fit its box at without the ceiling of maxShownSize.
  float fittedFontSize() const;
  float lineHeight() const { return shownFontSize() * lineSpacing; }
  // The widest line and the height of all lines, as laid out.
  float preferredWidth() const;
  float preferredHeight() const { return static_cast<float>(lines().size()) * lineHeight(); }
  // The colour a run is drawn in before the inherited opacity: a tag's colour keeps the
  // label's own alpha, so fading a label fades its coloured words too.
  Color RunColor(const TextRun& run) const;

 private:
  void EnsureParsed() const;

  // Caches, recomputed on change only: an unchanged label costs a comparison per frame.
  mutable std::string parsedText_;
  mutable bool parsed_ = false;
  mutable bool parsedRich_ = true;
  mutable std::uint32_t parseVersion_ = 0;
  mutable std::string display_;
  mutable std::vector<TextRun> runs_;
  mutable std::vector<TextLine> lines_;
  mutable float layoutWidth_ = 0;
  mutable float layoutHeight_ = 0;
  mutable float layoutScale_ = 1;
  mutable float laidWidth_ = -1;
  mutable float laidHeight_ = -1;
  mutable float laidScale_ = -1;
  mutable float laidFont_ = -1;
  mutable float laidMinFit_ = -1;
  mutable bool laidBestFit_ = true;
  mutable float shownSize_ = 0;
  mutable float fittedSize_ = 0;
  mutable float laidCap_ = 0;
  mutable bool laidBold_ = false;
  mutable bool laidWrap_ = true;
  mutable std::uint32_t laidParse_ = 0;
  mutable std::uint32_t laidMeasurer_ = 0;
};
