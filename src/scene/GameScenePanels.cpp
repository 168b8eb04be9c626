// The host scene's panels: the upgrade table and its cell, the one-stat panel, the item,
// perk and crystal shops, the booster overview, the bank, the gift panel and the gift
// star, laid out on the 1080-unit-wide front layer of a portrait phone. Every panel is an
// opaque rounded card with its title and a cross that closes it (the back key presses the
// cross); lists are cards with a picture, and every price shows its currency.
#include <string>

#include "core/PlayerController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/ItemShopUi.h"
#include "scene/PanelBuilder.h"
#include "scene/PerkShopUi.h"
#include "scene/SceneUi.h"
#include "scene/UpgradePanelsUi.h"
#include "ui/GameUIScript.h"
#include "ui/ItemShowAdsScript.h"
#include "ui/StarFlushScript.h"
#include "ui/UIBankScript.h"
#include "ui/UIBoostersStatistic.h"
#include "ui/UIButtonNoAdsScript.h"
#include "ui/UIPlayerScript.h"
#include "ui/UIRestorePurchaseFeedback.h"
#include "ui/UIRewardRequestScript.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

// A crystal pack of the crystal shop: its heap of gems, the crystals it brings and the
// store's price on a tag. The whole card is the store's purchase button.
void BuildCrystalPack(PanelBuilder& b, RectTransform& panel, int tier, const char* crystals, float y0, float y1) {
  RectTransform& card = b.Box("ButtonEmeraldTier" + std::to_string(tier), panel, 0.04f, y0, 0.96f, y1);
  b.Card(card);
  card.gameObject().AddComponent<Button>();
  b.Icon("PackIcon", card, "Images/Shop/CrystalPack" + std::to_string(tier), 0.02f, 0.06f, 0.14f, 0.94f);
  TextLabel& amount = b.LabelIn("TextAmount", card, std::string("+") + crystals, 46, 0.17f, 0.1f, 0.47f, 0.9f,
                                TextLabel::Alignment::Right);
  amount.bold = true;
  amount.wrap = false;
  b.Icon("AmountIcon", card, "Images/UI/Crystal", 0.48f, 0.2f, 0.56f, 0.8f);
  RectTransform& tag = b.Box("PriceTag", card, 0.66f, 0.14f, 0.98f, 0.86f);
  b.Fill(tag, kPriceTag, false).sprite = "Images/UI/Button";
  // The store's display price, written when the store is known (the scene binds it).
  TextLabel& price = b.LabelIn("TextStorePrice", tag, "", 40, 0.05f, 0.08f, 0.95f, 0.92f, TextLabel::Alignment::Center);
  price.bold = true;
  price.wrap = false;
}

// The crystal shop: the free-crystals offer, the crystal packs, no-ads and restore. It
// stays active and is moved off screen by its pivot while closed.
GameObject& BuildShopEmerald(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIShopEmerald", layer, false, "Кристаллы");
  b.Cross(panel);
  // Pinned to the centre with a fixed size, so that moving its pivot moves it; the height
  // fits the shortest layer (1440 units, a landscape window's column) under the counters
  // and the heat bar.
  b.At(panel, {0.5f, 0.5f}, {994, 1160}, {0, -kUnderHud / 2});
  panel.SetPivot({-50, 0.5f});

  RectTransform& offer = b.Box("ItemShowAds", panel, 0.04f, 0.73f, 0.96f, 0.88f);
  b.Card(offer, kCard, false);
  auto& ads = offer.gameObject().AddComponent<ItemShowAdsScript>();
  b.Icon("OfferIcon", offer, "Images/UI/AdPlay", 0.02f, 0.12f, 0.13f, 0.88f);
  ads.Btn = &b.ButtonIn("ButtonFreeCrystals", offer, "Смотреть", kButton, 0.66f, 0.14f, 0.97f, 0.86f);
  ads.text = &b.LabelIn("TextOffer", offer, "", 36, 0.15f, 0.50f, 0.64f, 0.95f);
  ads.text->bold = true;
  ads.textEmerald = &b.LabelIn("TextEmerald", offer, "", 38, 0.15f, 0.05f, 0.30f, 0.50f, TextLabel::Alignment::Right);
  ads.textEmerald->wrap = false;
  b.Icon("EmeraldIcon", offer, "Images/UI/Crystal", 0.31f, 0.08f, 0.37f, 0.46f);
  RectTransform& notify = b.Box("PanelNotify", offer, 0.92f, 0.66f, 1.0f, 1.0f);
  b.Fill(notify, kBadge, false).sprite = "Images/UI/Notify";
  ads.PanelNotify = &notify.gameObject();
  ads.TextCount = &b.LabelIn("TextCount", notify, "", 28, 0, 0, 1, 1, TextLabel::Alignment::Center);
  ads.Btn->onClick.Subscribe([] {
      if (PlayerController::MyPlayer) PlayerController::MyPlayer->PressShowAds();
    });

  // The crystal packs, one per store product ("emerald_tier1" to "emerald_tier5"); their
  // presses belong to the store framework, which is wired where the framework is known.
  static const char* kTiers[] = {"100", "300", "700", "2000", "10000"};
  for (int i = 0; i < 5; ++i) {
    const float y1 = 0.70f - 0.10f * static_cast<float>(i);
    BuildCrystalPack(b, panel, i + 1, kTiers[i], y1 - 0.088f, y1);
  }

  RectTransform& noAds = b.Box("NoAds", panel, 0.04f, 0.05f, 0.48f, 0.18f);
  auto& noAdsScript = noAds.gameObject().AddComponent<UIButtonNoAdsScript>();
  noAdsScript.Btn = &b.ButtonIn("ButtonNoAds", noAds, "Без рекламы", kButton, 0, 0, 1, 1);
  // The caption over the store's price.
  RectTransform& caption = *RectTransform::Of(*noAdsScript.Btn->gameObject().FindDescendant("Caption"));
  b.Span(caption, 0.04f, 0.45f, 0.96f, 0.95f);
  TextLabel& price = b.LabelIn("TextStorePrice", *RectTransform::Of(noAdsScript.Btn->gameObject()), "", 34, 0.04f, 0.06f,
                               0.96f, 0.46f, TextLabel::Alignment::Center);
  price.color = kGold;
  price.bold = true;
  RectTransform& cover = b.Box("PanelDisable", noAds, 0, 0, 1, 1);
  b.Card(cover, {0.05f, 0.05f, 0.05f, 0.6f}, false);
  cover.gameObject().SetActive(false);
  noAdsScript.PanelDisable = &cover.gameObject();
  TextLabel& owned = b.LabelIn("TextOwned", noAds, "Куплено", 40, 0, 0, 1, 1, TextLabel::Alignment::Center, true);
  owned.bold = true;
  owned.gameObject().SetActive(false);
  noAdsScript.text = &owned;

  Button& restore = b.ButtonIn("ButtonRestorePurchases", panel, "Восстановить покупки", kCard, 0.52f, 0.05f, 0.96f,
                               0.18f, 34);
  restore.gameObject().FindDescendant("Caption")->GetComponent<TextLabel>()->wrap = true;
  restore.gameObject().AddComponent<UIRestorePurchaseFeedback>();
  return panel.gameObject();
}

GameObject& BuildBoosterStatistics(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIBoosterStatistics", layer, false, "Бустеры", 0.24f, 0.76f);
  b.Cross(panel);
  auto& stats = panel.gameObject().AddComponent<UIBoostersStatistic>();
  struct Line {
    const char* name;
    const char* icon;
    TextLabel* UIBoostersStatistic::*field;
  };
  const Line lines[] = {{"TextBoosterCooler", "Images/Shop/PermanentCooler", &UIBoostersStatistic::TextBoosterCooler},
                        {"TextBoosterDamage", "Images/Shop/PermanentDamage", &UIBoostersStatistic::TextBoosterDamage},
                        {"TextBoosterMiniCannonDamage", "Images/Shop/PermanentMiniCannon",
                         &UIBoostersStatistic::TextBoosterMiniCannonDamage},
                        {"TextBoosterMoney", "Images/Shop/PermanentMoney", &UIBoostersStatistic::TextBoosterMoney}};
  for (int i = 0; i < 4; ++i) {
    const float y1 = 0.84f - 0.11f * static_cast<float>(i);
    b.Icon(std::string(lines[i].name) + "Icon", panel, lines[i].icon, 0.05f, y1 - 0.10f, 0.15f, y1);
    stats.*(lines[i].field) = &b.LabelIn(lines[i].name, panel, "", 40, 0.17f, y1 - 0.10f, 0.95f, y1);
  }
  // The one-hour boosters running now, each with the time it has left.
  RectTransform& running = b.Box("PanelActiveBoosters", panel, 0.05f, 0.05f, 0.95f, 0.38f);
  b.Card(running, kCard, false);
  stats.TextActiveBoosters = &b.LabelIn("TextActiveBoosters", running, "", 36, 0.05f, 0.05f, 0.95f, 0.95f);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

GameObject& BuildBank(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UIBank", nullptr, true, "Банк", 0.30f, 0.70f);
  b.Cross(panel);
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

// The gift panel: what the advert pays, and the watch and cancel buttons.
GameObject& BuildRewardRequest(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UIRewardRequest", nullptr, true, "Подарок", 0.30f, 0.70f);
  auto& gift = panel.gameObject().AddComponent<UIRewardRequestScript>();
  b.LabelIn("GiftCaption", panel, "Посмотрите рекламу и получите:", 38, 0.05f, 0.66f, 0.95f, 0.78f,
            TextLabel::Alignment::Center, true);
  TextLabel& reward = b.LabelIn("TextRewardVideo", panel, "", 56, 0.05f, 0.50f, 0.58f, 0.64f, TextLabel::Alignment::Right);
  reward.color = kGold;
  reward.bold = true;
  b.Icon("RewardIcon", panel, "Images/UI/Money", 0.60f, 0.51f, 0.70f, 0.63f);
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
  b.Cross(panel, gift.ButtonCancel);
  return panel.gameObject();
}

// The gift star: a flashing icon at the right edge, below the level readout and the
// next-level button and right of the enemy's hit-point bar (which ends at 936 units), and
// above the tutorial line on the shortest layer (1440 units), so it covers no readout and
// no control on any screen.
GameObject& BuildStar(PanelBuilder& b) {
  RectTransform& star = b.At(b.Element("GiftStar", nullptr, true), {1, 1}, {128, 128}, {-72, -594});
  auto& script = star.gameObject().AddComponent<StarFlushScript>();
  script.Obj = &star.gameObject();
  Image& glow = b.Fill(star, kGold);
  glow.sprite = "Images/UI/Star";
  script.FlushImage = &glow;
  script.ButtonStarAds = &star.gameObject().AddComponent<Button>();
  script.text = &b.LabelIn("TextGift", star, "Подарок", 30, -0.03f, -0.4f, 1.03f, 0, TextLabel::Alignment::Center, true);
  script.text->wrap = false;
  script.text->outline = 0.1f;  // over the sky
  script.text->bold = true;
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
