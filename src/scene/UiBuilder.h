// UiBuilder: the few builders the HUD, the dialogs and their templates are laid out with,
// on the 1080-unit-wide reference of a portrait phone, and the palette they share: opaque
// rounded cards (nothing of the game shows through a question or a panel), and light text
// over the sky with a dark rim. It builds live objects, or a template's tree.
#pragma once

#include <string>

#include "localisation/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/PanelCloseButton.h"

// Opaque: nothing of the game shows through a question or a panel.
constexpr Color kPanelColor{0.12f, 0.14f, 0.22f, 1};
constexpr Color kButtonColor{0.22f, 0.3f, 0.5f, 1};
constexpr Color kYesColor{0.2f, 0.55f, 0.3f, 1};
constexpr Color kNoColor{0.6f, 0.22f, 0.22f, 1};
constexpr Color kDimColor{0, 0, 0, 0.55f};
constexpr Color kTextColor{1, 1, 1, 1};
constexpr Color kInfoColor{0.92f, 0.92f, 0.85f, 1};
constexpr Color kRowColor{0.2f, 0.24f, 0.36f, 1};
// The counters' plates: dark enough that their white numbers stand out at the smallest
// size over a white cloud or the sun (4.5:1), light enough that the sky shows through.
constexpr Color kCounterBackColor{0, 0, 0, 0.55f};
// The counters and the heat bar at the top of the safe area, which no panel covers.
constexpr float kHudBandHeight = 256;
// The dark rim of light text over the sky and the clouds, as a share of the font size.
constexpr float kSkyRim = 0.1f;

struct UiBuilder {
  Scene& scene;
  bool templates = false;  // building a template tree

  GameObject& Object(const std::string& name, Transform* parent) {
    return templates ? scene.CreateTemplate(name, parent) : scene.CreateObject(name, parent);
  }

  RectTransform& Element(const std::string& name, Transform* parent) {
    return Object(name, parent).AddComponent<RectTransform>();
  }

  // Pinned to a corner of the parent: anchor and pivot both at `corner`, offset from it.
  RectTransform& Pinned(const std::string& name, Transform* parent, Vector2 corner, Vector2 offset, Vector2 size) {
    RectTransform& rt = Element(name, parent);
    rt.SetAnchor(corner);
    rt.SetPivot(corner);
    rt.SetAnchoredPosition(offset);
    rt.SetSizeDelta(size);
    return rt;
  }
  // From the parent's upper-left corner, y downwards.
  RectTransform& Top(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return Pinned(name, parent, {0, 1}, {x, -y}, {w, h});
  }
  // From the parent's lower-left corner, y upwards.
  RectTransform& Bottom(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return Pinned(name, parent, {0, 0}, {x, y}, {w, h});
  }
  RectTransform& Centered(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return Pinned(name, parent, {0.5f, 0.5f}, {x, y}, {w, h});
  }
  RectTransform& Stretched(const std::string& name, Transform* parent, float inset = 0) {
    RectTransform& rt = Element(name, parent);
    rt.StretchToParent(inset, inset, inset, inset);
    return rt;
  }

  Image& Picture(RectTransform& rt, const std::string& sprite, Color color = Color::White(), bool raycast = true) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = raycast;
    return image;
  }

  TextLabel& Text(RectTransform& rt, const std::string& text, float fontSize,
                  TextLabel::Alignment alignment = TextLabel::Alignment::Center, bool translate = false) {
    TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = kTextColor;
    if (translate) rt.gameObject().AddComponent<LocalizedText>();
    return label;
  }

  // A light text over the sky: a dark rim keeps it readable over a white cloud.
  static TextLabel& Rimmed(TextLabel& label) {
    label.outline = kSkyRim;
    return label;
  }

  // The cross in a panel's top right corner; `cancel` is the panel's own cancel button,
  // when it has one. The back key presses the cross, heard on the panel or on `window`,
  // the root of a window whose card the panel is (its dimmed backdrop is part of it).
  Button& CloseCross(RectTransform& panel, const std::string& name, Button* cancel = nullptr,
                     RectTransform* window = nullptr) {
    RectTransform& rt = Pinned(name, &panel.transform(), {1, 1}, {-18, -18}, {104, 104});
    Picture(rt, "Images/UI/Close", Color::White());
    Button& button = rt.gameObject().AddComponent<Button>();
    rt.gameObject().AddComponent<Accessible>().name = "Закрыть";
    rt.gameObject().AddComponent<PanelCloseButton>().Cancel = cancel;
    (window ? *window : panel).gameObject().AddComponent<BackHandler>().button = &button;
    return button;
  }

  // A filled rectangle with a label across it (the label's object is named "Text").
  Button& LabelledButton(RectTransform& rt, const std::string& caption, float fontSize, Color color,
                         bool translate = true) {
    Picture(rt, "Images/UI/Button", color);
    Button& button = rt.gameObject().AddComponent<Button>();
    if (!caption.empty() || !translate) {
      RectTransform& text = Stretched("Text", &rt.transform(), 8);
      Text(text, caption, fontSize, TextLabel::Alignment::Center, translate);
    }
    return button;
  }

  // A navigation button: icon above, caption below.
  Button& NavButton(RectTransform& rt, const std::string& icon, const std::string& caption) {
    Picture(rt, "Images/UI/Button", kButtonColor);
    Button& button = rt.gameObject().AddComponent<Button>();
    RectTransform& iconRt = Pinned("Icon", &rt.transform(), {0.5f, 1}, {0, -10}, {90, 90});
    Picture(iconRt, icon, Color::White(), false);
    RectTransform& text = Pinned("Text", &rt.transform(), {0.5f, 0}, {0, 6}, {rt.sizeDelta().x - 8, 50});
    Text(text, caption, 28, TextLabel::Alignment::Center, true).wrap = false;
    return button;
  }

  // A horizontal gauge: a dark track and a fill rectangle driven by the slider.
  Slider& Gauge(RectTransform& rt, Color fill, Image** fillImage) {
    Picture(rt, "Images/UI/BarBack", {0.05f, 0.05f, 0.08f, 0.85f}, false);
    Slider& slider = rt.gameObject().AddComponent<Slider>();
    RectTransform& fillRt = Stretched("Fill", &rt.transform());
    Image& image = Picture(fillRt, "Images/UI/BarFill", fill, false);
    slider.SetFillRect(&fillRt);
    if (fillImage) *fillImage = &image;
    return slider;
  }
};
