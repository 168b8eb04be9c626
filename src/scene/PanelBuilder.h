// PanelBuilder: the few builders every panel of the front layer is laid out with, on the
// 1080-unit-wide layer of a portrait phone, and the palette they share. Every panel is an
// opaque rounded card hanging under the HUD's counters, with its title and a cross that
// closes it (the back key presses the cross); lists are cards in a scroll view. It builds
// live objects, or a template's tree when its parent is a template.
#pragma once

#include <string>

#include "localisation/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "ui/PanelCloseButton.h"
#include "ui/layout/SafeAreaFilter.h"

// The dialogs', the advert overlay's and the store sheet's colours: one look throughout.
const Color kPanel{0.12f, 0.14f, 0.22f, 1};
const Color kCard{0.19f, 0.22f, 0.32f, 1};
const Color kPriceTag{0.2f, 0.5f, 0.3f, 1};
const Color kButton{0.20f, 0.55f, 0.30f, 1};
const Color kCancel{0.55f, 0.22f, 0.22f, 1};
const Color kBadge{0.85f, 0.25f, 0.20f, 1};
const Color kGold{1.0f, 0.85f, 0.35f, 1};
// The top of the safe area the HUD's counters and heat bar take, in layer units, and the
// share of the height above which a panel would reach into them on the shortest layer.
constexpr float kUnderHud = 270;
constexpr float kTallPanel = 0.8f;

struct PanelBuilder {
  Scene& scene;

  // A live element, or a template one when building a template's tree.
  RectTransform& Element(const std::string& name, Transform* parent, bool asTemplate) {
    GameObject& o = asTemplate ? scene.CreateTemplate(name, parent) : scene.CreateObject(name, parent);
    return o.AddComponent<RectTransform>();
  }

  // Pinned to a point of the parent (fractions), with a size in layer units.
  RectTransform& At(RectTransform& rt, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
    rt.SetAnchor(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return rt;
  }

  // Stretched over a share of the parent: x from x0 to x1, y from y0 to y1 (fractions).
  RectTransform& Span(RectTransform& rt, float x0, float y0, float x1, float y1) {
    rt.SetAnchorMin({x0, y0});
    rt.SetAnchorMax({x1, y1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({});
    return rt;
  }

  Image& Fill(RectTransform& rt, Color color, bool takesPresses = true) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesPresses;
    return image;
  }

  // A picture kept in its shape inside its box (an icon), over a share of its parent.
  Image& Icon(const std::string& name, RectTransform& parent, const std::string& sprite, float x0, float y0, float x1,
              float y1) {
    Image& image = Fill(Box(name, parent, x0, y0, x1, y1), Color::White(), false);
    image.sprite = sprite;
    image.aspect = Image::Aspect::Fit;
    return image;
  }

  // A rounded card of a list or a panel.
  Image& Card(RectTransform& rt, Color color = kCard, bool takesPresses = true) {
    Image& image = Fill(rt, color, takesPresses);
    image.sprite = "Images/UI/Card";
    return image;
  }

  // The cross in the panel's top right corner, which the back key presses too. With a
  // cancel button of its own, the panel closes as a cancel; otherwise the open widget
  // closes.
  Button& Cross(RectTransform& panel, Button* cancel = nullptr) {
    // Named after its panel ("ButtonCloseShop" on "UIShop"), so a script can tell them apart.
    std::string name = panel.gameObject().name;
    if (name.rfind("UI", 0) == 0) name = name.substr(2);
    RectTransform& rt = Element("ButtonClose" + name, &panel.transform(), panel.gameObject().isTemplate());
    rt.SetAnchor({1, 1});
    rt.SetPivot({1, 1});
    rt.SetAnchoredPosition({-18, -18});
    rt.SetSizeDelta({104, 104});
    Fill(rt, Color::White()).sprite = "Images/UI/Close";
    Button& button = rt.gameObject().AddComponent<Button>();
    rt.gameObject().AddComponent<Accessible>().name = "Закрыть";
    rt.gameObject().AddComponent<PanelCloseButton>().Cancel = cancel;
    panel.gameObject().AddComponent<BackHandler>().button = &button;
    return button;
  }

  TextLabel& Label(const std::string& name, RectTransform& parent, const std::string& text, float size,
                   TextLabel::Alignment align = TextLabel::Alignment::Center, bool translate = false) {
    RectTransform& rt = Element(name, &parent.transform(), parent.gameObject().isTemplate());
    TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = size;
    label.alignment = align;
    if (translate) rt.gameObject().AddComponent<LocalizedText>();
    return label;
  }

  // A coloured button with a translated caption across it, over a share of its parent.
  Button& ButtonIn(const std::string& name, RectTransform& parent, const std::string& caption, Color color, float x0,
                   float y0, float x1, float y1, float fontSize = 40) {
    RectTransform& rt = Box(name, parent, x0, y0, x1, y1);
    Fill(rt, color).sprite = "Images/UI/Button";
    Button& button = rt.gameObject().AddComponent<Button>();
    LabelIn("Caption", rt, caption, fontSize, 0.04f, 0.08f, 0.96f, 0.92f, TextLabel::Alignment::Center, true).wrap =
        false;
    return button;
  }

  // The frame every panel shares: a dark card over most of the screen, leaving a margin
  // around it where a tap reaches the main panel and closes it, and a title at the top.
  RectTransform& Panel(const std::string& name, Transform* layer, bool asTemplate, const std::string& title,
                       float y0 = 0.14f, float y1 = 0.86f) {
    RectTransform& rt = Span(Element(name, layer, asTemplate), 0.04f, y0, 0.96f, y1);
    // Every panel hangs from just under the counters and the heat bar, whatever the
    // screen's height: it never covers them, and it covers the readouts beside the enemy
    // whole instead of cutting through them. A tall one keeps its foot where it was; a
    // smaller one keeps its share of the height.
    if (y1 > kTallPanel) {
      rt.SetAnchorMax({0.96f, 1});
      rt.SetOffsets({0, 0}, {0, -kUnderHud});
    } else {
      rt.SetAnchorMin({0.04f, 1 - (y1 - y0)});
      rt.SetAnchorMax({0.96f, 1});
      rt.SetOffsets({0, -kUnderHud}, {0, -kUnderHud});
    }
    Fill(rt, kPanel).sprite = "Images/UI/Panel";
    // Its margins are shares of the safe area, so no notch or bar cuts into it.
    rt.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
    // A screen reader hears it as a dialog named by its title, which holds the focus.
    Accessible& dialog = rt.gameObject().AddComponent<Accessible>();
    dialog.role = Accessible::Role::Dialog;
    if (!title.empty()) {
      TextLabel& t = Label("Title", rt, title, 56, TextLabel::Alignment::Center, true);
      dialog.title = &t;
      t.bold = true;
      RectTransform& trt = *RectTransform::Of(t.gameObject());
      trt.SetAnchorMin({0, 1});
      trt.SetAnchorMax({1, 1});
      trt.SetSizeDelta({-280, 90});  // clear of the cross
      trt.SetAnchoredPosition({0, -62});
      t.wrap = false;
    }
    return rt;
  }

  // A vertical scroll view under the title, with a content that grows with its rows.
  RectTransform& ScrollList(RectTransform& panel, float top = 120, float bottom = 30) {
    const bool t = panel.gameObject().isTemplate();
    RectTransform& view = Element("Scroll", &panel.transform(), t);
    view.SetAnchorMin({0, 0});
    view.SetAnchorMax({1, 1});
    view.SetOffsets({20, bottom}, {-20, -top});
    view.SetClipChildren(true);
    Fill(view, {0, 0, 0, 0.18f});
    RectTransform& content = Element("Content", &view.transform(), t);
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& stack = content.gameObject().AddComponent<LayoutGroup>();
    stack.spacing = 14;
    stack.paddingTop = stack.paddingBottom = 10;
    stack.paddingLeft = stack.paddingRight = 10;
    stack.fitContent = true;
    auto& scroll = view.gameObject().AddComponent<ScrollView>();
    scroll.content = &content;
    scroll.movementType = ScrollView::MovementType::Clamped;
    return content;
  }

  // A label placed at a share of its parent.
  TextLabel& LabelIn(const std::string& name, RectTransform& parent, const std::string& text, float size, float x0,
                     float y0, float x1, float y1, TextLabel::Alignment align = TextLabel::Alignment::Left,
                     bool translate = false) {
    TextLabel& l = Label(name, parent, text, size, align, translate);
    Span(*RectTransform::Of(l.gameObject()), x0, y0, x1, y1);
    return l;
  }

  RectTransform& Box(const std::string& name, RectTransform& parent, float x0, float y0, float x1, float y1) {
    return Span(Element(name, &parent.transform(), parent.gameObject().isTemplate()), x0, y0, x1, y1);
  }
};
