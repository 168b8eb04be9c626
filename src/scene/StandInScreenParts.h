// StandInScreenParts: the few builders the advert overlay and the store sheet lay their
// layers out with, on the 1080-unit-wide reference of a portrait phone.
#pragma once

#include <string>

#include "platform/Vector3.h"
#include "platform/ui/TextLabel.h"

class Button;
class Image;
class RectTransform;
class Scene;
class Transform;

namespace standin {

inline constexpr Color kCaption{1, 1, 1, 1};

RectTransform& Element(Scene& scene, const std::string& name, Transform& parent);
RectTransform& Stretched(Scene& scene, const std::string& name, Transform& parent);
// Centred across the parent, `y` units down from its top edge.
RectTransform& FromTop(Scene& scene, const std::string& name, Transform& parent, float y, float w, float h);
Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool takesPresses = true);
TextLabel& Text(RectTransform& rt, float fontSize, Color color, bool bold = false,
                TextLabel::Alignment alignment = TextLabel::Alignment::Center);
// A framed button with a caption across it on one line (the caption's object is named "Text").
Button& CaptionButton(Scene& scene, RectTransform& rt, Color color, float fontSize, TextLabel** caption,
                      Image** frame = nullptr);

}  // namespace standin
