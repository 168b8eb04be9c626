// The navigation bar and the fast-cooling pill.
#include "scene/NavigationBarUi.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextSizeGroup.h"
#include "scene/UiBuilder.h"
#include "ui/GameUIScript.h"
#include "ui/UIPlayerScript.h"

void BuildNavigationBar(UiBuilder& b, GameUIScript& root, UIPlayerScript& hud) {
  Transform* hudT = &hud.transform();

  // Bottom row: the navigation buttons.
  struct Nav {
    const char* name;
    const char* icon;
    const char* caption;
    Button* UIPlayerScript::*field;
  };
  const Nav navs[] = {{"ButtonShop", "Images/UI/Shop", "Магазин", &UIPlayerScript::ButtonShop},
                      {"ButtonSpecial", "Images/UI/Crystal", "Кристаллы", &UIPlayerScript::ButtonSpecial},
                      {"ButtonShopAds", "Images/UI/AdsCoin", "Перки", &UIPlayerScript::ButtonShopAds},
                      {"ButtonLaboratory", "Images/UI/Laboratory", "Бустеры", &UIPlayerScript::ButtonLaboratory},
                      {"ButtonUpgrade", "Images/UI/Upgrade", "Улучшения", &UIPlayerScript::ButtonUpgrade},
                      {"ButtonBank", "Images/UI/Bank", "Банк", &UIPlayerScript::ButtonBank}};
  // A row that fits its buttons and stands in the middle: it stays centred while the
  // bank's button is hidden, and when it comes.
  RectTransform& bar = b.Pinned("BottomBar", hudT, {0.5f, 0}, {0, 10}, {0, 160});
  auto& row = bar.gameObject().AddComponent<LayoutGroup>();
  row.axis = LayoutGroup::Axis::Horizontal;
  row.spacing = 10;
  row.stretchAcross = false;
  row.fitContent = true;
  RectTransform* navRts[6] = {};
  auto& captionSizes = bar.gameObject().AddComponent<TextSizeGroup>();  // one size along the bar
  for (int i = 0; i < 6; ++i) {
    navRts[i] = &b.Bottom(navs[i].name, &bar.transform(), 0, 0, 168, 160);
    hud.*(navs[i].field) = &b.NavButton(*navRts[i], navs[i].icon, navs[i].caption);
    captionSizes.labels.push_back(navRts[i]->gameObject().FindDescendant("Text")->GetComponent<TextLabel>());
  }
  root.UIButtonBank = &navRts[5]->gameObject();
  RectTransform& notify = b.Pinned("PanelNotifyShop", &navRts[1]->transform(), {1, 1}, {-6, -6}, {40, 40});
  b.Picture(notify, "Images/UI/Notify", {1, 0.25f, 0.2f, 1}, false);
  hud.PanelNotifyShop = &notify.gameObject();

  // The fast-cooling pill, above the navigation on the right, clear of the cannon.
  RectTransform& pill = b.Bottom("ButtonFastCold", hudT, 900, 190, 160, 150);
  hud.ButtonFastCold = &b.LabelledButton(pill, "", 0, {0.2f, 0.5f, 0.8f, 1});
  b.Picture(b.Top("Icon", &pill.transform(), 35, 10, 90, 90), "Images/UI/Pill", Color::White(), false);
  hud.TextFastColdCounter = &b.Text(b.Bottom("TextFastColdCounter", &pill.transform(), 0, 4, 160, 46), "x0", 36);
}
