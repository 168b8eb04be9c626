// The gift star's and the gift panel's templates.
#include "scene/GiftUi.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/PanelBuilder.h"
#include "ui/StarFlushScript.h"
#include "ui/UIRewardRequestScript.h"
#include "ui/layout/SafeAreaFilter.h"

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
