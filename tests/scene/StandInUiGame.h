// The whole game scene as a front end with a screen builds it: the working advert and
// purchase stand-ins with their on-screen overlay and store sheet, driven the way a player
// drives it, with presses and releases at the centre of what is drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/ui/TextLabel.h"
#include "scene/AdOverlayUi.h"
#include "scene/StoreSheetUi.h"
#include "ui/UiGame.h"

using StandInScreen = UiScreen;

class StandInUiGame : public UiGame {
 public:
  explicit StandInUiGame(std::string language = "en", StandInScreen screen = {})
      : UiGame(screen, std::move(language), /*standInScreens=*/true) {}

  AdMediationStandIn& ads() { return *ads_; }
  PurchaseStandIn& purchases() { return *purchases_; }
  AdOverlayUi& overlay() { return *standInUi_->overlay(); }
  StoreSheetUi& sheet() { return *standInUi_->sheet(); }
  std::unique_ptr<StandInUi>& standInUi() { return standInUi_; }

  TextLabel* Label(const std::string& name) {
    RectTransform* rt = Element(name);
    return rt ? rt->parts().label : nullptr;
  }
  // The caption of a button built with one (its child "Text").
  std::string Caption(const std::string& button) {
    RectTransform* rt = Element(button);
    GameObject* text = rt ? rt->gameObject().FindDescendant("Text") : nullptr;
    TextLabel* label = text ? text->GetComponent<TextLabel>() : nullptr;
    return label ? label->text : "<no caption>";
  }
  // The layer of the topmost element that takes presses at a pixel, or "" for the world.
  std::string LayerAt(float x, float y) {
    std::vector<RectTransform*> hits = UIRaycast(engine(), x, y);
    return hits.empty() ? std::string() : hits.front()->layer()->gameObject().name;
  }
  // The shown labels under an active object whose text is wider or taller than their
  // rectangle, as "name: text".
  std::vector<std::string> TextsThatDoNotFit(const std::string& root) {
    std::vector<std::string> out;
    LayoutUI(engine());
    GameObject* o = scene().Find(root);
    if (!o) return {"no active " + root};
    std::vector<TextLabel*> labels;
    o->GetComponentsInChildren<TextLabel>(labels);
    for (TextLabel* label : labels) {
      RectTransform* rt = RectTransform::Of(label->gameObject());
      if (!rt || !rt->placed() || label->text.empty()) continue;
      label->UpdateLayout(rt->rect().width);
      if (label->preferredWidth() > rt->rect().width + 0.5f || label->preferredHeight() > rt->rect().height + 0.5f)
        out.push_back(label->gameObject().name + ": " + label->text);
    }
    return out;
  }
  // Where the cannon is drawn, in screen pixels.
  Vector3 CannonOnScreen() {
    return parts().camera->WorldToScreenPoint(engine().screen, parts().cannon->transform().position());
  }
};
