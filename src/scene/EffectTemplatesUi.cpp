// The flying icon's, the twinkle's and the fly-off text's templates.
#include "scene/EffectTemplatesUi.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/UiBuilder.h"
#include "ui/UIHitDamageScript.h"
#include "ui/UISparkle.h"

// The caller supplies the name and sprite, so one builder serves different currencies. The white
// tint leaves the sprite's own colours unchanged.
GameObject& IconTemplate(UiBuilder& b, const std::string& name, const std::string& sprite) {
  RectTransform& rt = b.Centered(name, nullptr, 0, 0, 72, 72);
  b.Picture(rt, sprite, Color::White(), false);
  return rt.gameObject();
}

// One twinkle of a purchase's burst.
GameObject& SparkleTemplate(UiBuilder& b) {
  RectTransform& rt = b.Centered("Sparkle", nullptr, 0, 0, 64, 64);
  b.Picture(rt, "Images/UI/Sparkle", {1, 0.9f, 0.45f, 1}, false);
  rt.gameObject().AddComponent<UISparkle>();
  return rt.gameObject();
}

GameObject& FlyOffTemplate(UiBuilder& b) {
  RectTransform& rt = b.Centered("FlyOffText", nullptr, 0, 0, 700, 110);
  // The text starts empty because each copy shows its own message. With wrapping off, a long one
  // stays on a single line, and the outline keeps it readable over a busy background.
  TextLabel& label = b.Text(rt, "", 36);
  label.wrap = false;
  label.bold = true;
  label.outline = 0.12f;
  rt.gameObject().AddComponent<UIHitDamageScript>();
  return rt.gameObject();
}
