// The crystal shop's panel, its advert offer and its store buttons.
#include "scene/CrystalShopUi.h"

#include <string>

#include "core/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/PanelBuilder.h"
#include "ui/ItemShowAdsScript.h"
#include "ui/UIButtonNoAdsScript.h"
#include "ui/UIRestorePurchaseFeedback.h"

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

}  // namespace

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
