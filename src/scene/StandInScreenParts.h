// StandInScreenParts: the few builders the advert overlay and the store sheet lay their
// layers out with, on the 1080-unit-wide reference of a portrait phone, and the set-up
// both layers share: a hidden layer over the game, a backdrop that takes every press and
// the back key, and the layer named as a dialog by its title.
#pragma once

#include <string>

#include "platform/Vector3.h"
#include "platform/ui/TextLabel.h"

class BackHandler;
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;

namespace standin {

inline constexpr Color kCaption{1, 1, 1, 1};

// The root of a layer drawn at `sortOrder`, hidden before anything is on it, so nothing of
// it wakes until it is first shown.
GameObject& HiddenLayer(Scene& scene, const std::string& name, int sortOrder);
// Over the whole layer in `color`: it takes every press, so nothing of the game under it
// can be touched, and the back key, which the caller decides the meaning of.
BackHandler& Backdrop(Scene& scene, const std::string& name, Transform& top, Color color);
// A screen reader hears the layer as a dialog named by `title`.
void NameDialog(GameObject& root, TextLabel& title);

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
