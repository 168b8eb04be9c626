// The tutorial line and the level-up banner.
#include "scene/HudMessagesUi.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIGroup.h"
#include "scene/SceneUi.h"
#include "scene/UiBuilder.h"
#include "ui/LevelUpBanner.h"
#include "ui/UITutorialScript.h"

void BuildTutorialLine(UiBuilder& b, SceneUi& ui, Transform* hudT) {
  // The tutorial line, in the gap between the enemy and the cannon.
  RectTransform& tutorialRt = b.Element("TextTutorial", hudT);
  // Both anchors share one height, so the line is a strip: its y size is the full 120 units, while
  // the x size of -40 is taken off the parent's width.
  tutorialRt.SetAnchorMin({0, 0.345f});
  tutorialRt.SetAnchorMax({1, 0.345f});
  tutorialRt.SetSizeDelta({-40, 120});
  auto& tutorial = tutorialRt.gameObject().AddComponent<UITutorialScript>();
  tutorial.TextTutorial = &UiBuilder::Rimmed(b.Text(tutorialRt, "", 42));
  tutorial.TextTutorial->bold = true;
  // The label starts fully transparent as well as empty, so nothing shows until its alpha is
  // raised.
  tutorial.TextTutorial->color.a = 0;
  tutorial.CannonRef = &ui.cannon;
}

// The script and the fanfare sit on a holder that spans the safe area, and only the card inside it
// is handed over as Banner. Switching the card off therefore leaves the script and its sound
// active.
void BuildLevelUpBanner(UiBuilder& b, Transform* hudT) {
  // The level-up banner, in the sky between the enemy and the tutorial line; it takes no
  // presses.
  RectTransform& bannerHolder = b.Stretched("LevelUp", hudT);
  auto& banner = bannerHolder.gameObject().AddComponent<LevelUpBanner>();
  auto& fanfare = bannerHolder.gameObject().AddComponent<AudioSource>();
  fanfare.clip = "Audio/LevelUp";
  banner.Sound = &fanfare;
  RectTransform& card = b.Element("LevelUpBanner", &bannerHolder.transform());
  // A single anchor point makes the size delta the card's whole size, and 0.47 of the height keeps
  // its middle above the tutorial line's 0.345.
  card.SetAnchor({0.5f, 0.47f});
  card.SetSizeDelta({700, 190});
  b.Picture(card, "Images/UI/Panel", {0.98f, 0.76f, 0.2f, 1}, false);
  auto& fade = card.gameObject().AddComponent<UIGroup>();
  fade.SetBlocksRaycasts(false);
  banner.BannerGroup = &fade;
  banner.Banner = &card.gameObject();
  // The stars mirror each other at the card's two ends. The texts run from 150 to 550 of its 700
  // units, which leaves 150 at each side for a star.
  b.Picture(b.Pinned("StarLeft", &card.transform(), {0, 0.5f}, {24, 0}, {110, 110}), "Images/UI/Star", Color::White(),
            false);
  b.Picture(b.Pinned("StarRight", &card.transform(), {1, 0.5f}, {-24, 0}, {110, 110}), "Images/UI/Star",
            Color::White(), false);
  TextLabel& cheer = b.Text(b.Top("TextLevelUp", &card.transform(), 150, 18, 400, 84), "Новый уровень!", 56,
                            TextLabel::Alignment::Center, true);
  cheer.bold = true;
  cheer.wrap = false;
  cheer.outline = 0.1f;
  // This line starts at 104, just under the cheer, which ends at 18 + 84 = 102. It ends at 172, so
  // the card's 190 keeps 18 units free at the foot as at the top.
  TextLabel& reached = b.Text(b.Top("TextLevelReached", &card.transform(), 150, 104, 400, 68), "", 44);
  reached.bold = true;
  reached.wrap = false;
  reached.color = {0.25f, 0.12f, 0.02f, 1};
  banner.TextLevel = &reached;
}
