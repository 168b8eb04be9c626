// The front layer's safe area, the dim behind a panel and the tutorial hands.
#include "scene/FrontLayerUi.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scene/UiBuilder.h"
#include "ui/GameUIScript.h"
#include "ui/TutorialHand.h"
#include "ui/UIEnemyScript.h"
#include "ui/UIPlayerScript.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

// A hand waits hidden until the UI root shows it; then it points down at its target from
// just above it, wherever the HUD has moved the target (the bottom bar re-centres as
// buttons come, a resize or a new safe area moves everything).
GameObject& Hand(UiBuilder& b, RectTransform& placed, GameObject& target, float lean = 0) {
  auto& hand = placed.gameObject().AddComponent<TutorialHand>();
  hand.Target = &target;
  hand.Lean = lean;
  hand.Speed = 4;
  b.Picture(placed, "Images/UI/TutorialHandDown", Color::White(), false);
  placed.gameObject().SetActive(false);
  return placed.gameObject();
}

}  // namespace

void BuildFrontLayer(UiBuilder& b, GameUIScript& root, GameObject& front, UIPlayerScript& hud,
                     UIEnemyScript& enemyPanel) {
  // Tutorial hands, in front of the HUD and through to it for presses.
  RectTransform& safeFront = b.Stretched("SafeAreaFront", &front.transform());
  safeFront.gameObject().AddComponent<SafeAreaFilter>();
  Transform* frontT = &safeFront.transform();
  // Behind an open panel the game is dimmed, all but the counters and the heat bar at the
  // top (the player watches the money while shopping); out to the screen's edges past the
  // safe area. It takes no presses: a tap beside the panel still closes it.
  RectTransform& dim = b.Element("PanelDim", frontT);
  dim.StretchToParent(-600, -600, -600, kHudBandHeight);
  b.Picture(dim, "", kDimColor, false);
  dim.gameObject().SetActive(false);
  root.PanelDim = &dim.gameObject();
  // Each placed as if the bank's button were shown; the hand's place follows its target.
  const float navX[3] = {7 + 4 * 178.0f + 34, 7 + 34, 7 + 2 * 178.0f + 34};
  // The upgrade hand comes down on the left of its button, clear of the pill beside it.
  root.TutorialHandUpgrade = &Hand(b, b.Bottom("TutorialHandUpgrade", frontT, navX[0], 200, 100, 100),
                                   hud.ButtonUpgrade->gameObject(), -0.3f);
  root.TutorialHandNextLevel =
      &Hand(b, b.Top("TutorialHandNextLevel", frontT, 910, 420, 100, 100),
            enemyPanel.ButtonNext->gameObject());
  root.TutorialHandShop = &Hand(b, b.Bottom("TutorialHandShop", frontT, navX[1], 200, 100, 100),
                                hud.ButtonShop->gameObject());
  root.TutorialHandAdsShop =
      &Hand(b, b.Bottom("TutorialHandAdsShop", frontT, navX[2], 200, 100, 100),
            hud.ButtonShopAds->gameObject());
}
