/*
 * Builds UI pieces straight into a live scene; each helper adds components to an object and
 * returns a reference, so the caller can set the rest. Element is the base that Stretched and
 * FromTop place, while Backdrop and CaptionButton add a Picture and a handler on top. Nothing is
 * remembered between calls: the scene's objects hold all the state.
 */
#include "scene/StandInScreenParts.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayer.h"

namespace standin {

GameObject& HiddenLayer(Scene& scene, const std::string& name, int sortOrder) {
  GameObject& root = scene.CreateObject(name);
  root.SetActive(false);
  root.AddComponent<RectTransform>();
  root.AddComponent<UILayer>().sortOrder = sortOrder;
  return root;
}

// The returned handler has no button yet; the store sheet, for one, points it at its cancel
// button.
BackHandler& Backdrop(Scene& scene, const std::string& name, Transform& top, Color color) {
  RectTransform& backdrop = Stretched(scene, name, top);
  // Picture's default takesPresses is relied on here: passing false would let presses through to
  // the game.
  Picture(backdrop, "", color);
  return backdrop.gameObject().AddComponent<BackHandler>();
}

void NameDialog(GameObject& root, TextLabel& title) {
  Accessible& dialog = root.AddComponent<Accessible>();
  dialog.role = Accessible::Role::Dialog;
  // Keeps a pointer to the label, not its words, so the title may be filled in later but must live
  // as long as the dialog.
  dialog.title = &title;
}

RectTransform& Element(Scene& scene, const std::string& name, Transform& parent) {
  return scene.CreateObject(name, &parent).AddComponent<RectTransform>();
}

RectTransform& Stretched(Scene& scene, const std::string& name, Transform& parent) {
  RectTransform& rt = Element(scene, name, parent);
  rt.StretchToParent();
  return rt;
}

RectTransform& FromTop(Scene& scene, const std::string& name, Transform& parent, float y, float w, float h) {
  RectTransform& rt = Element(scene, name, parent);
  rt.SetAnchor({0.5f, 1});
  rt.SetPivot({0.5f, 1});
  // Up is positive, hence the minus. With the pivot on the top edge, y = 130 and h = 230 cover 130
  // to 360 units down.
  rt.SetAnchoredPosition({0, -y});
  rt.SetSizeDelta({w, h});
  return rt;
}

Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool takesPresses) {
  Image& image = rt.gameObject().AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = takesPresses;
  return image;
}

TextLabel& Text(RectTransform& rt, float fontSize, Color color, bool bold, TextLabel::Alignment alignment) {
  TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.alignment = alignment;
  return label;
}

// `caption` is written unconditionally and must not be null; `frame` may be.
Button& CaptionButton(Scene& scene, RectTransform& rt, Color color, float fontSize, TextLabel** caption,
                      Image** frame) {
  Image& image = Picture(rt, "Images/UI/Button", color);
  if (frame) *frame = &image;
  Button& button = rt.gameObject().AddComponent<Button>();
  RectTransform& text = Element(scene, "Text", rt.transform());
  text.StretchToParent(12, 8, 12, 8);
  *caption = &Text(text, fontSize, kCaption, true);
  (*caption)->wrap = false;
  return button;
}

}  // namespace standin
