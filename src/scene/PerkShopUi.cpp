// The perk shop's panel, its advert quest and its perk button's template.
#include "scene/PerkShopUi.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scene/PanelBuilder.h"
#include "ui/UIAdsQuest.h"
#include "ui/UIShopAdsItemScript.h"
#include "ui/UIShopAdsScript.h"

namespace {

// The perk shop's button template: the perk's picture, name and short text, the price
// with its AdsCoin, the count badge and the sold-out cover.
GameObject& BuildPerkItem(PanelBuilder& b) {
  // The item has no parent and is made as a template. Box, Icon and LabelIn ask their parent
  // whether it is one, so everything built below it joins the template's tree.
  RectTransform& item = b.Element("PerkItem", nullptr, true);
  item.SetSizeDelta({0, 170});
  b.Card(item);
  auto& script = item.gameObject().AddComponent<UIShopAdsItemScript>();
  script.Btn = &item.gameObject().AddComponent<Button>();
  // The sold-out cover under the texts, which stay readable when high contrast makes it solid.
  RectTransform& sold = b.Box("PanelSolded", item, 0, 0, 1, 1);
  // The cover takes no presses itself, so it does not stand between a tap and the item's own card.
  b.Card(sold, {0.05f, 0.05f, 0.05f, 0.6f}, false);
  sold.gameObject().SetActive(false);
  script.PanelSolded = &sold.gameObject();
  script.Icon = &b.Icon("PerkIcon", item, "", 0.02f, 0.12f, 0.14f, 0.88f);
  script.TextName = &b.LabelIn("TextName", item, "", 34, 0.16f, 0.52f, 0.70f, 0.95f);
  script.TextName->bold = true;
  script.TextDescription = &b.LabelIn("TextDescription", item, "", 32, 0.16f, 0.06f, 0.70f, 0.48f);
  // Right alignment keeps the number's end at 0.88, beside the AdsCoin at 0.885, so a longer price
  // grows to the left.
  TextLabel& price = b.LabelIn("TextPrice", item, "", 40, 0.72f, 0.25f, 0.88f, 0.75f, TextLabel::Alignment::Right);
  price.color = {0.75f, 0.6f, 1, 1};
  price.bold = true;
  script.TextPrice = &price;
  b.Icon("PriceIcon", item, "Images/UI/AdsCoin", 0.885f, 0.28f, 0.97f, 0.72f);
  // The badge overlaps the icon's lower right corner: it spans 0.10 to 0.16 across, while the icon
  // ends at 0.14.
  RectTransform& badge = b.Box("PanelCount", item, 0.10f, 0.06f, 0.16f, 0.38f);
  b.Fill(badge, kBadge, false).sprite = "Images/UI/Notify";
  badge.gameObject().SetActive(false);
  script.PanelCount = &badge.gameObject();
  script.TextCount = &b.LabelIn("TextCount", badge, "", 30, 0, 0, 1, 1, TextLabel::Alignment::Center);
  script.TextCount->bold = true;
  // Over the price, which a sold-out perk no longer needs.
  TextLabel& soldText = b.LabelIn("TextSolded", item, "Куплено", 38, 0.71f, 0.1f, 0.97f, 0.9f,
                                  TextLabel::Alignment::Right, true);
  soldText.color = {0.5f, 0.9f, 0.5f, 1};
  soldText.bold = true;
  // The caption is a separate child from the cover, so each starts hidden on its own and both have
  // to be switched for a sold-out perk.
  soldText.gameObject().SetActive(false);
  script.TextSolded = &soldText;
  return item.gameObject();
}

}  // namespace

GameObject& BuildShopAds(PanelBuilder& b, Transform* layer) {
  // The default y1 of 0.86 is above kTallPanel, so Panel takes its tall branch: the foot stays at
  // 0.14 of the height and the top hangs 270 units down.
  RectTransform& panel = b.Panel("UIShopAds", layer, false, "Перки");
  b.Cross(panel);
  auto& shop = panel.gameObject().AddComponent<UIShopAdsScript>();
  // The balance under the title, then the quest, the perks scroll below them.
  RectTransform& balance = b.Element("PanelBalance", &panel.transform(), false);
  balance.SetAnchorMin({0, 1});
  balance.SetAnchorMax({1, 1});
  // With the pivot on the top edge, the y offset is the distance from the panel's top to the
  // strip's: the balance runs from 112 to 112 + 64 = 176.
  balance.SetPivot({0.5f, 1});
  balance.SetSizeDelta({-40, 64});
  balance.SetAnchoredPosition({0, -112});
  b.Icon("BalanceIcon", balance, "Images/UI/AdsCoin", 0.30f, 0, 0.37f, 1);
  shop.TextBalance = &b.LabelIn("TextBalance", balance, "", 38, 0.38f, 0, 1, 1);
  RectTransform& quest = b.Element("PanelQuestAds", &panel.transform(), false);
  quest.SetAnchorMin({0, 1});
  quest.SetAnchorMax({1, 1});
  quest.SetPivot({0.5f, 1});
  quest.SetSizeDelta({-40, 250});
  // The quest starts 9 units under the balance and ends at 185 + 250 = 435.
  quest.SetAnchoredPosition({0, -185});
  b.Card(quest, kCard, true);
  auto& widget = quest.gameObject().AddComponent<UIAdsQuest>();
  b.LabelIn("QuestTitle", quest, "Ежедневное задание: посмотрите рекламу", 34, 0.03f, 0.70f, 0.97f, 0.97f,
            TextLabel::Alignment::Left, true);
  RectTransform& bar = b.Box("ProgressBar", quest, 0.03f, 0.42f, 0.62f, 0.62f);
  b.Fill(bar, {0.08f, 0.08f, 0.1f, 1}, false);
  // The fill starts with no width, its right anchor at 0, and is handed to the slider below as the
  // part that shows progress.
  RectTransform& fill = b.Box("Fill", bar, 0, 0, 0, 1);
  b.Fill(fill, {0.3f, 0.8f, 0.35f, 1}, false);
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  widget.ProgressBar = &slider;
  // Made after the fill and in the same bar, so the text lies over the coloured part.
  widget.TextProgress = &b.LabelIn("TextProgress", bar, "", 30, 0, 0, 1, 1, TextLabel::Alignment::Center);
  widget.TextTimer = &b.LabelIn("TextTimer", quest, "", 30, 0.03f, 0.06f, 0.62f, 0.36f);
  widget.BtnFinishQuest = &b.ButtonIn("ButtonClaimAdsQuest", quest, "Забрать", kButton, 0.66f, 0.08f, 0.97f, 0.62f);
  shop.PanelQuestAds = &quest.gameObject();
  // The list's top inset of 450 replaces the default 120 to clear the quest's foot at 435 by 15
  // units. A taller quest needs a larger inset.
  shop.MainPanel = &b.ScrollList(panel, 450).gameObject();
  // The template is built outside the panel, so hiding the panel on the next line does not touch
  // it.
  shop.ButtonItemTemplate = &BuildPerkItem(b);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}
