// The host scene's panels: the upgrade table and its cell, the one-stat panel, the item,
// perk and crystal shops, the booster overview, the bank, the gift panel and the gift
// star, laid out on the 1080-unit-wide front layer of a portrait phone.
#include <string>

#include "core/PlayerController.h"
#include "localisation/LocalizedText.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scene/SceneUi.h"
#include "ui/CellViewScript.h"
#include "ui/GameUIScript.h"
#include "ui/ItemShowAdsScript.h"
#include "ui/StarFlushScript.h"
#include "ui/UIAdsQuest.h"
#include "ui/UIBankScript.h"
#include "ui/UIBoostersStatistic.h"
#include "ui/UIButtonNoAdsScript.h"
#include "ui/UIOneStatScript.h"
#include "ui/UIPlayerScript.h"
#include "ui/UIRestorePurchaseFeedback.h"
#include "ui/UIRewardRequestScript.h"
#include "ui/UIShopAdsItemScript.h"
#include "ui/UIShopAdsScript.h"
#include "ui/UIShopItemScript.h"
#include "ui/UIShopScript.h"
#include "ui/UIUpgradeTableScript.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

const Color kPanel{0.10f, 0.12f, 0.18f, 0.96f};
const Color kCard{0.18f, 0.21f, 0.30f, 1};
const Color kButton{0.20f, 0.55f, 0.30f, 1};
const Color kCancel{0.55f, 0.22f, 0.22f, 1};
const Color kBadge{0.85f, 0.25f, 0.20f, 1};
const Color kGold{1.0f, 0.85f, 0.35f, 1};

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
    rt.sizeDelta = size;
    rt.anchoredPosition = offset;
    return rt;
  }

  // Stretched over a share of the parent: x from x0 to x1, y from y0 to y1 (fractions).
  RectTransform& Span(RectTransform& rt, float x0, float y0, float x1, float y1) {
    rt.anchorMin = {x0, y0};
    rt.anchorMax = {x1, y1};
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {};
    return rt;
  }

  Image& Fill(RectTransform& rt, Color color, bool takesPresses = true) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesPresses;
    return image;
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
    Fill(rt, color);
    Button& button = rt.gameObject().AddComponent<Button>();
    LabelIn("Caption", rt, caption, fontSize, 0, 0, 1, 1, TextLabel::Alignment::Center, true);
    return button;
  }

  // The frame every panel shares: a dark card over most of the screen, leaving a margin
  // around it where a tap reaches the main panel and closes it, and a title at the top.
  RectTransform& Panel(const std::string& name, Transform* layer, bool asTemplate, const std::string& title,
                       float y0 = 0.14f, float y1 = 0.86f) {
    RectTransform& rt = Span(Element(name, layer, asTemplate), 0.04f, y0, 0.96f, y1);
    Fill(rt, kPanel);
    // Its margins are shares of the safe area, so no notch or bar cuts into it.
    rt.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
    if (!title.empty()) {
      TextLabel& t = Label("Title", rt, title, 56, TextLabel::Alignment::Center, true);
      t.bold = true;
      RectTransform& trt = *RectTransform::Of(t.gameObject());
      trt.anchorMin = {0, 1};
      trt.anchorMax = {1, 1};
      trt.sizeDelta = {-40, 90};
      trt.anchoredPosition = {0, -60};
    }
    return rt;
  }

  // A vertical scroll view under the title, with a content that grows with its rows.
  RectTransform& ScrollList(RectTransform& panel, float top = 120, float bottom = 30) {
    const bool t = panel.gameObject().isTemplate();
    RectTransform& view = Element("Scroll", &panel.transform(), t);
    view.anchorMin = {0, 0};
    view.anchorMax = {1, 1};
    view.SetOffsets({20, bottom}, {-20, -top});
    view.clipChildren = true;
    Fill(view, {0, 0, 0, 0.15f});
    RectTransform& content = Element("Content", &view.transform(), t);
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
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

// The upgrade table's cell: name and required level on top, values and price below.
// Built as the cell template, or as the sample row inside the table's template.
GameObject& BuildCell(PanelBuilder& b, RectTransform* parent) {
  RectTransform& cell = b.Element("CellStat", parent ? &parent->transform() : nullptr, true);
  cell.sizeDelta = {0, 150};
  b.Fill(cell, kCard);
  cell.gameObject().AddComponent<Button>();
  b.LabelIn("NameStat", cell, "", 38, 0.03f, 0.52f, 0.62f, 0.98f, TextLabel::Alignment::Left, true);
  b.LabelIn("LvlCaption", cell, "Нужен уровень", 28, 0.62f, 0.52f, 0.88f, 0.98f, TextLabel::Alignment::Right, true);
  b.LabelIn("LvlRequired", cell, "", 30, 0.89f, 0.52f, 0.98f, 0.98f, TextLabel::Alignment::Left);
  b.LabelIn("CurValue", cell, "", 34, 0.03f, 0.04f, 0.33f, 0.50f);
  b.LabelIn("Arrow", cell, ">", 34, 0.33f, 0.04f, 0.39f, 0.50f, TextLabel::Alignment::Center);
  b.LabelIn("NextValue", cell, "", 34, 0.39f, 0.04f, 0.68f, 0.50f);
  b.LabelIn("Cost", cell, "", 36, 0.68f, 0.04f, 0.97f, 0.50f, TextLabel::Alignment::Right).color = kGold;
  RectTransform& grey = b.Box("PanelDisable", cell, 0, 0, 1, 1);
  b.Fill(grey, {0.05f, 0.05f, 0.05f, 0.55f}, false);
  return cell.gameObject();
}

GameObject& BuildOneStat(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UIOneStat", nullptr, true, "", 0.30f, 0.70f);
  auto& script = panel.gameObject().AddComponent<UIOneStatScript>();
  panel.gameObject().AddComponent<AudioSource>().clip = "Audio/Upgrade";
  script.TextDescription =
      &b.LabelIn("TextDescription", panel, "", 36, 0.05f, 0.62f, 0.95f, 0.95f, TextLabel::Alignment::Center);
  script.TextValue = &b.LabelIn("TextValue", panel, "", 44, 0.05f, 0.44f, 0.95f, 0.60f, TextLabel::Alignment::Center);
  b.LabelIn("PriceCaption", panel, "Цена:", 38, 0.05f, 0.30f, 0.48f, 0.43f, TextLabel::Alignment::Right, true);
  TextLabel& price = b.LabelIn("TextPrice", panel, "", 40, 0.52f, 0.30f, 0.95f, 0.43f);
  price.color = kGold;
  script.TextPrice = &price;
  script.ButtonUpgrade = &b.ButtonIn("ButtonUpgradeStat", panel, "Улучшить", kButton, 0.05f, 0.05f, 0.48f, 0.24f);
  script.ButtonCancel = &b.ButtonIn("ButtonCancelStat", panel, "Отмена", kCancel, 0.52f, 0.05f, 0.95f, 0.24f);
  panel.gameObject().AddComponent<BackHandler>().button = script.ButtonCancel;
  return panel.gameObject();
}

// The item shop's button template: name, description and price, with the count badge
// and the currency icons its kind shows.
GameObject& BuildShopItem(PanelBuilder& b) {
  RectTransform& item = b.Element("ShopItem", nullptr, true);
  item.sizeDelta = {0, 190};
  b.Fill(item, kCard);
  auto& script = item.gameObject().AddComponent<UIShopItemScript>();
  script.Btn = &item.gameObject().AddComponent<Button>();
  script.TextName = &b.LabelIn("TextName", item, "", 32, 0.12f, 0.50f, 0.76f, 0.96f);
  script.TextDescription = &b.LabelIn("TextDescription", item, "", 30, 0.12f, 0.06f, 0.76f, 0.48f);
  TextLabel& price = b.LabelIn("TextPrice", item, "", 36, 0.77f, 0.25f, 0.97f, 0.75f, TextLabel::Alignment::Right);
  price.color = kGold;
  script.TextPrice = &price;
  RectTransform& money = b.Box("MoneyImage", item, 0.02f, 0.52f, 0.10f, 0.94f);
  b.Fill(money, kGold, false).sprite = "Images/UI/Money";
  money.gameObject().SetActive(false);
  script.MoneyImage = &money.gameObject();
  RectTransform& coin = b.Box("AdsCoinImage", item, 0.02f, 0.52f, 0.10f, 0.94f);
  b.Fill(coin, {0.4f, 0.8f, 1, 1}, false).sprite = "Images/UI/AdsCoin";
  coin.gameObject().SetActive(false);
  script.AdsCoinImage = &coin.gameObject();
  RectTransform& badge = b.Box("PanelCount", item, 0.02f, 0.08f, 0.10f, 0.46f);
  b.Fill(badge, kBadge, false);
  badge.gameObject().SetActive(false);
  script.PanelCount = &badge.gameObject();
  script.TextCount = &b.LabelIn("TextCount", badge, "", 30, 0, 0, 1, 1, TextLabel::Alignment::Center);
  return item.gameObject();
}

// The perk shop's button template, with its count badge and sold-out cover.
GameObject& BuildPerkItem(PanelBuilder& b) {
  RectTransform& item = b.Element("PerkItem", nullptr, true);
  item.sizeDelta = {0, 170};
  b.Fill(item, kCard);
  auto& script = item.gameObject().AddComponent<UIShopAdsItemScript>();
  script.Btn = &item.gameObject().AddComponent<Button>();
  script.TextName = &b.LabelIn("TextName", item, "", 32, 0.03f, 0.52f, 0.70f, 0.96f);
  script.TextDescription = &b.LabelIn("TextDescription", item, "", 30, 0.03f, 0.06f, 0.70f, 0.48f);
  TextLabel& price = b.LabelIn("TextPrice", item, "", 36, 0.80f, 0.25f, 0.97f, 0.75f, TextLabel::Alignment::Right);
  price.color = {0.4f, 0.8f, 1, 1};
  script.TextPrice = &price;
  RectTransform& badge = b.Box("PanelCount", item, 0.71f, 0.55f, 0.79f, 0.95f);
  b.Fill(badge, kBadge, false);
  badge.gameObject().SetActive(false);
  script.PanelCount = &badge.gameObject();
  script.TextCount = &b.LabelIn("TextCount", badge, "", 30, 0, 0, 1, 1, TextLabel::Alignment::Center);
  RectTransform& sold = b.Box("PanelSolded", item, 0, 0, 1, 1);
  b.Fill(sold, {0.05f, 0.05f, 0.05f, 0.6f}, false);
  sold.gameObject().SetActive(false);
  script.PanelSolded = &sold.gameObject();
  // Over the price, which a sold-out perk no longer needs.
  TextLabel& soldText = b.LabelIn("TextSolded", item, "Куплено", 36, 0.71f, 0.1f, 0.97f, 0.9f,
                                  TextLabel::Alignment::Right, true);
  soldText.gameObject().SetActive(false);
  script.TextSolded = &soldText;
  return item.gameObject();
}

GameObject& BuildShop(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIShop", layer, false, "Магазин");
  auto& shop = panel.gameObject().AddComponent<UIShopScript>();
  shop.MainPanel = &b.ScrollList(panel).gameObject();
  shop.ButtonItemTemplate = &BuildShopItem(b);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

GameObject& BuildShopAds(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIShopAds", layer, false, "Магазин AdsCoin");
  auto& shop = panel.gameObject().AddComponent<UIShopAdsScript>();
  // The quest sits under the title, the perks scroll below it.
  RectTransform& quest = b.Element("PanelQuestAds", &panel.transform(), false);
  quest.anchorMin = {0, 1};
  quest.anchorMax = {1, 1};
  quest.pivot = {0.5f, 1};
  quest.sizeDelta = {-40, 250};
  quest.anchoredPosition = {0, -115};
  b.Fill(quest, kCard);
  auto& widget = quest.gameObject().AddComponent<UIAdsQuest>();
  b.LabelIn("QuestTitle", quest, "Ежедневное задание: посмотрите рекламу", 34, 0.03f, 0.70f, 0.97f, 0.97f,
            TextLabel::Alignment::Left, true);
  RectTransform& bar = b.Box("ProgressBar", quest, 0.03f, 0.42f, 0.62f, 0.62f);
  b.Fill(bar, {0.08f, 0.08f, 0.1f, 1}, false);
  RectTransform& fill = b.Box("Fill", bar, 0, 0, 0, 1);
  b.Fill(fill, {0.3f, 0.8f, 0.35f, 1}, false);
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.fillRect = &fill;
  widget.ProgressBar = &slider;
  widget.TextProgress = &b.LabelIn("TextProgress", bar, "", 30, 0, 0, 1, 1, TextLabel::Alignment::Center);
  widget.TextTimer = &b.LabelIn("TextTimer", quest, "", 30, 0.03f, 0.06f, 0.62f, 0.36f);
  widget.BtnFinishQuest = &b.ButtonIn("ButtonClaimAdsQuest", quest, "Забрать", kButton, 0.66f, 0.08f, 0.97f, 0.62f);
  shop.PanelQuestAds = &quest.gameObject();
  shop.MainPanel = &b.ScrollList(panel, 380).gameObject();
  shop.ButtonItemTemplate = &BuildPerkItem(b);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

// The crystal shop: the free-crystals offer, the crystal packs, no-ads and restore. It
// stays active and is moved off screen by its pivot while closed.
GameObject& BuildShopEmerald(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIShopEmerald", layer, false, "Кристаллы");
  // Pinned to the centre with a fixed size, so that moving its pivot moves it; the height
  // fits the shortest layer (1920 units) with room for the HUD above and below.
  b.At(panel, {0.5f, 0.5f}, {994, 1380});
  panel.pivot = {-50, 0.5f};

  RectTransform& offer = b.Box("ItemShowAds", panel, 0.04f, 0.72f, 0.96f, 0.86f);
  b.Fill(offer, kCard, false);
  auto& ads = offer.gameObject().AddComponent<ItemShowAdsScript>();
  ads.Btn = &b.ButtonIn("ButtonFreeCrystals", offer, "Смотреть", kButton, 0.66f, 0.12f, 0.97f, 0.88f);
  ads.text = &b.LabelIn("TextOffer", offer, "", 36, 0.03f, 0.50f, 0.64f, 0.95f);
  ads.textEmerald = &b.LabelIn("TextEmerald", offer, "", 36, 0.03f, 0.05f, 0.64f, 0.50f);
  RectTransform& notify = b.Box("PanelNotify", offer, 0.92f, 0.70f, 1.0f, 1.0f);
  b.Fill(notify, kBadge, false);
  ads.PanelNotify = &notify.gameObject();
  ads.TextCount = &b.LabelIn("TextCount", notify, "", 28, 0, 0, 1, 1, TextLabel::Alignment::Center);
  ads.Btn->onClick.Subscribe([] {
      if (PlayerController::MyPlayer) PlayerController::MyPlayer->PressShowAds();
    });

  // The crystal packs, one per store product ("emerald_tier1" to "emerald_tier5"); their
  // presses belong to the store framework, which is wired where the framework is known.
  static const char* kTiers[] = {"100", "300", "700", "2000", "10000"};
  for (int i = 0; i < 5; ++i) {
    const float y1 = 0.69f - 0.095f * static_cast<float>(i);
    b.ButtonIn("ButtonEmeraldTier" + std::to_string(i + 1), panel, std::string("+") + kTiers[i], kCard, 0.04f,
               y1 - 0.085f, 0.96f, y1);
  }

  RectTransform& noAds = b.Box("NoAds", panel, 0.04f, 0.06f, 0.48f, 0.18f);
  auto& noAdsScript = noAds.gameObject().AddComponent<UIButtonNoAdsScript>();
  noAdsScript.Btn = &b.ButtonIn("ButtonNoAds", noAds, "Без рекламы", kButton, 0, 0, 1, 1);
  RectTransform& cover = b.Box("PanelDisable", noAds, 0, 0, 1, 1);
  b.Fill(cover, {0.05f, 0.05f, 0.05f, 0.6f}, false);
  cover.gameObject().SetActive(false);
  noAdsScript.PanelDisable = &cover.gameObject();
  TextLabel& owned = b.LabelIn("TextOwned", noAds, "Куплено", 40, 0, 0, 1, 1, TextLabel::Alignment::Center, true);
  owned.gameObject().SetActive(false);
  noAdsScript.text = &owned;

  Button& restore = b.ButtonIn("ButtonRestorePurchases", panel, "Восстановить покупки", kCard, 0.52f, 0.06f, 0.96f,
                               0.18f, 34);
  restore.gameObject().AddComponent<UIRestorePurchaseFeedback>();
  return panel.gameObject();
}

GameObject& BuildBoosterStatistics(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIBoosterStatistics", layer, false, "Бустеры", 0.30f, 0.70f);
  auto& stats = panel.gameObject().AddComponent<UIBoostersStatistic>();
  stats.TextBoosterCooler = &b.LabelIn("TextBoosterCooler", panel, "", 40, 0.06f, 0.60f, 0.94f, 0.74f);
  stats.TextBoosterDamage = &b.LabelIn("TextBoosterDamage", panel, "", 40, 0.06f, 0.44f, 0.94f, 0.58f);
  stats.TextBoosterMiniCannonDamage = &b.LabelIn("TextBoosterMiniCannonDamage", panel, "", 40, 0.06f, 0.28f, 0.94f, 0.42f);
  stats.TextBoosterMoney = &b.LabelIn("TextBoosterMoney", panel, "", 40, 0.06f, 0.12f, 0.94f, 0.26f);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

GameObject& BuildBank(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UIBank", nullptr, true, "Банк", 0.30f, 0.70f);
  auto& bank = panel.gameObject().AddComponent<UIBankScript>();
  panel.gameObject().AddComponent<AudioSource>().clip = "Audio/Cash";
  struct Row {
    const char* caption;
    const char* name;
    TextLabel** field;
  };
  const Row rows[] = {{"Вместимость:", "TextCapacity", &bank.TextCapacity},
                      {"В банке:", "TextCapital", &bank.TextCapital},
                      {"Доход в секунду:", "TextIncome", &bank.TextIncome}};
  for (int i = 0; i < 3; ++i) {
    const float y1 = 0.76f - 0.15f * static_cast<float>(i);
    b.LabelIn(std::string("Caption") + rows[i].name, panel, rows[i].caption, 40, 0.06f, y1 - 0.13f, 0.60f, y1,
              TextLabel::Alignment::Left, true);
    TextLabel& value = b.LabelIn(rows[i].name, panel, "", 42, 0.60f, y1 - 0.13f, 0.94f, y1, TextLabel::Alignment::Right);
    value.color = kGold;
    *rows[i].field = &value;
  }
  bank.ButtonGetCash = &b.ButtonIn("ButtonCollectBank", panel, "Забрать", kButton, 0.25f, 0.06f, 0.75f, 0.24f);
  return panel.gameObject();
}

GameObject& BuildUpgradeTable(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UITableUpgrade", nullptr, true, "Улучшения", 0.12f, 0.88f);
  RectTransform& content = b.ScrollList(panel);
  auto& table = panel.gameObject().AddComponent<UIUpgradeTableScript>();
  table.ContentScroll = &content.gameObject();
  table.CellScroll = &BuildCell(b, nullptr);
  // The sample row of the template, as laid out in an editor; the table replaces it.
  GameObject& sample = BuildCell(b, &content);
  sample.AddComponent<CellViewScript>();
  table.CellScroll->AddComponent<CellViewScript>().PanelDisable = table.CellScroll->FindDescendant("PanelDisable");
  return panel.gameObject();
}

// The gift panel: what the advert pays, and the watch and cancel buttons.
GameObject& BuildRewardRequest(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UIRewardRequest", nullptr, true, "Подарок", 0.30f, 0.70f);
  auto& gift = panel.gameObject().AddComponent<UIRewardRequestScript>();
  b.LabelIn("GiftCaption", panel, "Посмотрите рекламу и получите:", 38, 0.05f, 0.66f, 0.95f, 0.78f,
            TextLabel::Alignment::Center, true);
  TextLabel& reward = b.LabelIn("TextRewardVideo", panel, "", 56, 0.05f, 0.50f, 0.95f, 0.64f, TextLabel::Alignment::Center);
  reward.color = kGold;
  gift.TextRewardVideo = &reward;
  RectTransform& income = b.Box("IncomeObjectVideo", panel, 0.05f, 0.38f, 0.95f, 0.49f);
  gift.IncomeObjectVideo = &income.gameObject();
  gift.TextIncomeVideo = &b.LabelIn("TextIncomeVideo", income, "", 40, 0, 0, 0.6f, 1, TextLabel::Alignment::Right);
  b.LabelIn("IncomeCaption", income, "дохода", 36, 0.62f, 0, 1, 1, TextLabel::Alignment::Left, true);
  RectTransform& coins = b.Box("AdsCoinObjectVideo", panel, 0.05f, 0.28f, 0.95f, 0.37f);
  gift.AdsCoinObjectVideo = &coins.gameObject();
  gift.TextRewardAdsCoinVideo = &b.LabelIn("TextRewardAdsCoinVideo", coins, "+AdsCoin", 36, 0, 0, 1, 1,
                                           TextLabel::Alignment::Center);
  RectTransform& small = b.Box("IncomeObjectNoVideo", panel, 0.05f, 0.28f, 0.95f, 0.37f);
  small.gameObject().SetActive(false);
  gift.IncomeObjectNoVideo = &small.gameObject();
  gift.TextRewardNoVideo = &b.LabelIn("TextRewardNoVideo", small, "", 34, 0, 0, 0.5f, 1, TextLabel::Alignment::Right);
  gift.TextIncomeNoVideo = &b.LabelIn("TextIncomeNoVideo", small, "", 34, 0.5f, 0, 1, 1, TextLabel::Alignment::Left);
  gift.ButtonWatch = &b.ButtonIn("ButtonWatchGift", panel, "Смотреть", kButton, 0.05f, 0.05f, 0.48f, 0.24f);
  gift.ButtonCancel = &b.ButtonIn("ButtonCancelGift", panel, "Отмена", kCancel, 0.52f, 0.05f, 0.95f, 0.24f);
  panel.gameObject().AddComponent<BackHandler>().button = gift.ButtonCancel;
  return panel.gameObject();
}

// The gift star: a flashing icon near the top right, under the HUD's counters.
GameObject& BuildStar(PanelBuilder& b) {
  RectTransform& star = b.At(b.Element("GiftStar", nullptr, true), {1, 1}, {170, 170}, {-130, -420});
  auto& script = star.gameObject().AddComponent<StarFlushScript>();
  script.Obj = &star.gameObject();
  Image& glow = b.Fill(star, kGold);
  glow.sprite = "Images/UI/Star";
  script.FlushImage = &glow;
  script.ButtonStarAds = &star.gameObject().AddComponent<Button>();
  script.text = &b.LabelIn("TextGift", star, "Подарок", 30, -0.2f, -0.35f, 1.2f, 0, TextLabel::Alignment::Center, true);
  star.gameObject().name = "ButtonStarAds";
  star.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  return star.gameObject();
}

}  // namespace

void BuildPanels(SceneUi& ui) {
  Scene& scene = ui.engine.scene();
  PanelBuilder b{scene};
  Transform* front = ui.frontLayer ? &ui.frontLayer->transform() : nullptr;
  GameUIScript& root = ui.root;
  root.UIOneStat = &BuildOneStat(b);
  root.UITableUpgrade = &BuildUpgradeTable(b);
  root.UIShop = &BuildShop(b, front);
  root.UIShopAds = &BuildShopAds(b, front);
  root.UIShopEmerald = &BuildShopEmerald(b, front);
  root.UIBoosterStatistics = &BuildBoosterStatistics(b, front);
  root.UIBank = &BuildBank(b);
  root.UIRewardRequest = &BuildRewardRequest(b);
  GameObject& star = BuildStar(b);
  // The HUD creates the star; it may be built before or after the panels.
  if (auto* hud = scene.FindObjectOfType<UIPlayerScript>(true)) hud->StarTemplateRef = &star;
}
