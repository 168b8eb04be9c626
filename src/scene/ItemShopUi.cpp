// The item shop's panel and its item button's template.
#include "scene/ItemShopUi.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/PanelBuilder.h"
#include "ui/UIShopItemScript.h"
#include "ui/UIShopScript.h"

namespace {

// The item shop's button template: the item's picture with its count badge, name and
// description (with a coin or an AdsCoin before a pack's amount), and the price with the
// crystal it is paid in.
GameObject& BuildShopItem(PanelBuilder& b) {
  RectTransform& item = b.Element("ShopItem", nullptr, true);
  item.SetSizeDelta({0, 190});
  b.Card(item);
  auto& script = item.gameObject().AddComponent<UIShopItemScript>();
  script.Btn = &item.gameObject().AddComponent<Button>();
  script.Icon = &b.Icon("ItemIcon", item, "", 0.02f, 0.1f, 0.15f, 0.9f);
  script.TextName = &b.LabelIn("TextName", item, "", 34, 0.17f, 0.50f, 0.74f, 0.94f);
  script.TextName->bold = true;
  // A pack's amount follows its coin (UIShopItemScript moves it over when the coin shows).
  script.TextDescription = &b.LabelIn("TextDescription", item, "", 32, 0.17f, 0.06f, 0.74f, 0.48f);
  TextLabel& price = b.LabelIn("TextPrice", item, "", 40, 0.74f, 0.25f, 0.88f, 0.75f, TextLabel::Alignment::Right);
  price.color = kGold;
  price.bold = true;
  script.TextPrice = &price;
  b.Icon("PriceIcon", item, "Images/UI/Crystal", 0.885f, 0.3f, 0.97f, 0.7f);
  Image& money = b.Icon("MoneyImage", item, "Images/UI/Money", 0.17f, 0.1f, 0.22f, 0.44f);
  money.gameObject().SetActive(false);
  script.MoneyImage = &money.gameObject();
  Image& coin = b.Icon("AdsCoinImage", item, "Images/UI/AdsCoin", 0.17f, 0.1f, 0.22f, 0.44f);
  coin.gameObject().SetActive(false);
  script.AdsCoinImage = &coin.gameObject();
  RectTransform& badge = b.Box("PanelCount", item, 0.10f, 0.06f, 0.17f, 0.36f);
  b.Fill(badge, kBadge, false).sprite = "Images/UI/Notify";
  badge.gameObject().SetActive(false);
  script.PanelCount = &badge.gameObject();
  script.TextCount = &b.LabelIn("TextCount", badge, "", 30, 0, 0, 1, 1, TextLabel::Alignment::Center);
  script.TextCount->bold = true;
  return item.gameObject();
}

}  // namespace

GameObject& BuildShop(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIShop", layer, false, "Магазин");
  b.Cross(panel);
  auto& shop = panel.gameObject().AddComponent<UIShopScript>();
  shop.MainPanel = &b.ScrollList(panel).gameObject();
  shop.ButtonItemTemplate = &BuildShopItem(b);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}
