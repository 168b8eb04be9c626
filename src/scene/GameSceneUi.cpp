// The host scene's user interface: the background, main and front layers, the HUD with
// its counters, bars and navigation, the enemy panel, the tutorial line and hands, the
// dialog templates, and the UI root's references. Laid out for a portrait phone; the
// dialogs share the panels' look (opaque rounded cards with a title, as the advert overlay
// and the store sheet), and light text over the sky carries a dark rim.
#include <string>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/PlayerController.h"
#include "localisation/LocalizedText.h"
#include "localisation/Translator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteSwarm.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextSizeGroup.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "scene/DialogTemplatesUi.h"
#include "scene/EffectTemplatesUi.h"
#include "scene/SceneUi.h"
#include "scene/SettingsPanelUi.h"
#include "scene/UiBuilder.h"
#include "ui/GameUIScript.h"
#include "ui/LevelUpBanner.h"
#include "ui/PanelCloseButton.h"
#include "ui/PanelMainUIScript.h"
#include "ui/RatingScript.h"
#include "ui/TutorialHand.h"
#include "ui/UIEnemyScript.h"
#include "ui/UIHitDamageScript.h"
#include "ui/UIMagnetResource.h"
#include "ui/UIModalWindowScript.h"
#include "ui/UIPlayerScript.h"
#include "ui/UISettingsScript.h"
#include "ui/UISparkle.h"
#include "ui/UITutorialScript.h"
#include "ui/layout/RelativeSizer.h"
#include "ui/layout/ResizeNotifier.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

constexpr int kBackgroundOrder = -10;
constexpr int kMainOrder = 0;
constexpr int kFrontOrder = 10;

// A counter: an icon and a number beside it. Returns the icon, the flying icons' target.
GameObject& Counter(UiBuilder& b, Transform* parent, const std::string& name, const std::string& icon, float x,
                    float w, TextLabel** label, const std::string& labelName) {
  RectTransform& panel = b.Top(name, parent, x, 20, w, 100);
  b.Picture(panel, "Images/UI/CounterBack", kCounterBackColor, false);
  RectTransform& iconRt = b.Top(name + "Icon", &panel.transform(), 10, 10, 80, 80);
  b.Picture(iconRt, icon, Color::White(), false);
  RectTransform& text = b.Top(labelName, &panel.transform(), 100, 10, w - 120, 80);
  *label = &UiBuilder::Rimmed(b.Text(text, "0", 48, TextLabel::Alignment::Left));
  (*label)->wrap = false;
  return iconRt.gameObject();
}

// The enemy panel's level buttons: an arrow at the outer side and the level ("Lvl 4").
Button& LevelButton(UiBuilder& b, RectTransform& rt, bool next) {
  b.Picture(rt, "Images/UI/Button", kButtonColor);
  Button& button = rt.gameObject().AddComponent<Button>();
  RectTransform& arrow = b.Pinned("Arrow", &rt.transform(), {next ? 1.0f : 0.0f, 0.5f}, {next ? -8.0f : 8.0f, 0}, {52, 52});
  b.Picture(arrow, next ? "Images/UI/ArrowRight" : "Images/UI/ArrowLeft", Color::White(), false);
  RectTransform& text = b.Element("Text", &rt.transform());
  text.StretchToParent(next ? 10 : 60, 8, next ? 60 : 10, 8);
  b.Text(text, "", 40).wrap = false;
  return button;
}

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

void BuildGameSceneUi(SceneUi& ui) {
  Engine& engine = ui.engine;
  Scene& scene = engine.scene();
  UiBuilder b{scene};
  GameUIScript& root = ui.root;

  // Layers: the background behind the world, the HUD over it, the panels in front.
  UILayer& background = CreateUILayer(scene, "CanvasBackground", kBackgroundOrder);
  UILayer& main = CreateUILayer(scene, "CanvasMain", kMainOrder);
  UILayer& front = CreateUILayer(scene, "CanvasFront", kFrontOrder);
  ui.mainLayer = &main.gameObject();
  ui.frontLayer = &front.gameObject();
  root.CanvasRef = ui.mainLayer;
  root.CanvasFrontRef = ui.frontLayer;
  main.gameObject().AddComponent<ResizeNotifier>();

  // The enemy is fitted to the main layer, and again whenever the screen changes.
  if (RelativeSizer* sizer = ui.enemy.gameObject().GetComponent<RelativeSizer>()) sizer->CanvasRef = ui.mainLayer;

  Transform* bg = &background.transform();
  RectTransform& oldBg = b.Stretched("BackgroundOld", bg);
  root.BackgroundOld = &b.Picture(oldBg, "Images/New_visual/background", Color::White(), false);
  RectTransform& newBg = b.Stretched("BackgroundNew", bg);
  root.BackgroundNew = &b.Picture(newBg, "Images/New_visual/background", Color::White(), false);
  // The picture keeps its shape on every screen (a round sun stays round): it covers the
  // screen, cut at the sides of a tall one and mostly above on a wide one, where the
  // ground the cannon stands on must stay.
  for (Image* picture : {root.BackgroundOld, root.BackgroundNew}) {
    picture->aspect = Image::Aspect::Cover;
    picture->aspectAlignY = 0.3f;
  }
  GameObject& music = scene.CreateObject("Music");
  for (int i = 0; i < 2; ++i) {
    GameObject& tape = scene.CreateObject(i == 0 ? "Music1" : "Music2", &music.transform());
    auto& source = tape.AddComponent<AudioSource>();
    source.loop = true;
    source.volume = 0;
    (i == 0 ? root.Music1 : root.Music2) = &source;
  }

  // The main panel: the free screen area, under everything else of the HUD.
  Transform* mainT = &main.transform();
  RectTransform& panelMain = b.Stretched("PanelMainUI", mainT);
  root.PanelMainUIRef = &b.Picture(panelMain, "", Color::Clear(), true);
  panelMain.gameObject().AddComponent<PointerHandler>();
  panelMain.gameObject().AddComponent<PanelMainUIScript>();
  // Under everything: the back key closes the open panel when nothing above it takes it.
  auto& mainBack = panelMain.gameObject().AddComponent<BackHandler>();
  mainBack.closesSomething = [&root] { return root.IsShowAnyWidget; };
  mainBack.onBack.Subscribe([&root] { root.DestroyAllWidgets(); });
  // A press anywhere on it fires: to the keyboard and a screen reader it is the cannon.
  panelMain.gameObject().AddComponent<Accessible>().name = "Огонь";

  RectTransform& safe = b.Stretched("SafeArea", mainT);
  safe.gameObject().AddComponent<SafeAreaFilter>();
  Transform* hudT = &safe.transform();
  auto& hud = safe.gameObject().AddComponent<UIPlayerScript>();
  hud.Cannon = &ui.cannon;

  // Top row: money, crystals, AdsCoin, settings.
  root.TargetForMoney = &Counter(b, hudT, "PanelMoney", "Images/UI/Money", 20, 370, &hud.PlayerMoney, "PlayerMoney");
  root.TargetForCrystall =
      &Counter(b, hudT, "PanelEmerald", "Images/UI/Crystal", 405, 270, &hud.PlayerEmerald, "PlayerEmerald");
  root.TargetForAdsCoin =
      &Counter(b, hudT, "PanelAdsCoin", "Images/UI/AdsCoin", 690, 255, &hud.PlayerAdsCoin, "PlayerAdsCoin");
  RectTransform& settings = b.Top("ButtonSettings", hudT, 960, 20, 100, 100);
  hud.ButtonSettings = &b.LabelledButton(settings, "", 0, kButtonColor);
  settings.gameObject().AddComponent<Accessible>().name = "Настройки";
  b.Picture(b.Stretched("Icon", &settings.transform(), 12), "Images/UI/Settings", Color::White(), false);

  // The cannon's temperature.
  RectTransform& tempLabel = b.Top("CannonTemperature", hudT, 20, 140, 1040, 56);
  hud.CannonTemperature = &UiBuilder::Rimmed(b.Text(tempLabel, "", 40));
  hud.CannonTemperature->wrap = false;
  RectTransform& tempBar = b.Top("CannonTemperatureBar", hudT, 20, 204, 1040, 40);
  hud.CannonTemperatureBar = &b.Gauge(tempBar, {0, 0.4f, 0.9f, 1}, &hud.CannonTemperatureBarImage);

  // The enemy panel: level buttons, reward and income, the stats, the hit-point bar.
  auto& enemyPanel = b.Top("EnemyPanel", hudT, 0, 270, 1080, 360).gameObject().AddComponent<UIEnemyScript>();
  Transform* enemyT = &enemyPanel.transform();
  enemyPanel.Enemy = &ui.enemy;
  enemyPanel.ButtonPrev = &LevelButton(b, b.Top("ButtonPrev", enemyT, 20, 0, 200, 110), false);
  enemyPanel.ButtonNext = &LevelButton(b, b.Top("ButtonNext", enemyT, 860, 0, 200, 110), true);
  RectTransform& worth = b.Top("PanelWorth", enemyT, 240, 5, 290, 100);
  b.Picture(b.Top("WorthIcon", &worth.transform(), 0, 10, 80, 80), "Images/UI/Money", Color::White(), false);
  enemyPanel.TextWorth = &UiBuilder::Rimmed(b.Text(b.Top("TextWorth", &worth.transform(), 90, 10, 200, 80), "", 42,
                                                   TextLabel::Alignment::Left));
  enemyPanel.TextWorth->wrap = false;
  // What the number is: the money a kill of this enemy pays.
  TextLabel& worthCaption = UiBuilder::Rimmed(b.Text(b.Top("TextWorthCaption", &worth.transform(), 90, 82, 200, 42),
                                                     "за победу", 26, TextLabel::Alignment::Left, true));
  worthCaption.wrap = false;
  RectTransform& income = b.Top("PanelIncome", enemyT, 550, 5, 290, 100);
  enemyPanel.PanelIncome = &income.gameObject();
  b.Picture(b.Top("IncomeIcon", &income.transform(), 0, 10, 80, 80), "Images/UI/Income", Color::White(), false);
  enemyPanel.TextIncome = &UiBuilder::Rimmed(b.Text(b.Top("TextIncome", &income.transform(), 90, 10, 200, 80), "",
                                                    42, TextLabel::Alignment::Left));
  enemyPanel.TextIncome->wrap = false;
  RectTransform& info = b.Top("EnemyInfo", enemyT, 20, 130, 520, 220);
  enemyPanel.EnemyInfo = &UiBuilder::Rimmed(b.Text(info, "", 38, TextLabel::Alignment::Left));
  enemyPanel.EnemyInfo->color = kInfoColor;
  enemyPanel.EnemyInfo->verticalAlignment = TextLabel::VerticalAlignment::Top;
  // The enemy's level over the player's best, on the right across from the stats.
  RectTransform& level = b.Top("TextLevel", enemyT, 670, 125, 360, 110);
  enemyPanel.TextLevel = &UiBuilder::Rimmed(b.Text(level, "", 38, TextLabel::Alignment::Right));
  enemyPanel.TextLevel->bold = true;
  enemyPanel.TextLevel->verticalAlignment = TextLabel::VerticalAlignment::Top;
  // On a squat screen or under a deep notch the enemy comes down, its bar clear of it.
  if (RelativeSizer* sizer = ui.enemy.gameObject().GetComponent<RelativeSizer>()) {
    sizer->KeepBelow = &level.gameObject();
    sizer->Headroom = UIEnemyScript::kHPBarLift - 0.5f;
    sizer->HeadroomUnits = 22 + 12;  // half the bar, and a gap
  }
  // The hit-point bar follows the enemy in the world, outside the safe area's layout.
  RectTransform& hpBar = b.Centered("HPBar", mainT, 0, 0, 360, 44);
  enemyPanel.HPBar = &b.Gauge(hpBar, {0.85f, 0.15f, 0.15f, 1}, nullptr);
  enemyPanel.HPBar->SetValue(1);
  enemyPanel.HPBarText = &UiBuilder::Rimmed(b.Text(b.Stretched("HPBarText", &hpBar.transform()), "", 32));
  enemyPanel.HPBarText->bold = true;
  enemyPanel.HPBarText->wrap = false;

  // The tutorial line, in the gap between the enemy and the cannon.
  RectTransform& tutorialRt = b.Element("TextTutorial", hudT);
  tutorialRt.SetAnchorMin({0, 0.345f});
  tutorialRt.SetAnchorMax({1, 0.345f});
  tutorialRt.SetSizeDelta({-40, 120});
  auto& tutorial = tutorialRt.gameObject().AddComponent<UITutorialScript>();
  tutorial.TextTutorial = &UiBuilder::Rimmed(b.Text(tutorialRt, "", 42));
  tutorial.TextTutorial->bold = true;
  tutorial.TextTutorial->color.a = 0;
  tutorial.CannonRef = &ui.cannon;

  // The level-up banner, in the sky between the enemy and the tutorial line; it takes no
  // presses.
  RectTransform& bannerHolder = b.Stretched("LevelUp", hudT);
  auto& banner = bannerHolder.gameObject().AddComponent<LevelUpBanner>();
  auto& fanfare = bannerHolder.gameObject().AddComponent<AudioSource>();
  fanfare.clip = "Audio/LevelUp";
  banner.Sound = &fanfare;
  RectTransform& card = b.Element("LevelUpBanner", &bannerHolder.transform());
  card.SetAnchor({0.5f, 0.47f});
  card.SetSizeDelta({700, 190});
  b.Picture(card, "Images/UI/Panel", {0.98f, 0.76f, 0.2f, 1}, false);
  auto& fade = card.gameObject().AddComponent<UIGroup>();
  fade.SetBlocksRaycasts(false);
  banner.BannerGroup = &fade;
  banner.Banner = &card.gameObject();
  b.Picture(b.Pinned("StarLeft", &card.transform(), {0, 0.5f}, {24, 0}, {110, 110}), "Images/UI/Star", Color::White(),
            false);
  b.Picture(b.Pinned("StarRight", &card.transform(), {1, 0.5f}, {-24, 0}, {110, 110}), "Images/UI/Star",
            Color::White(), false);
  TextLabel& cheer = b.Text(b.Top("TextLevelUp", &card.transform(), 150, 18, 400, 84), "Новый уровень!", 56,
                            TextLabel::Alignment::Center, true);
  cheer.bold = true;
  cheer.wrap = false;
  cheer.outline = 0.1f;
  TextLabel& reached = b.Text(b.Top("TextLevelReached", &card.transform(), 150, 104, 400, 68), "", 44);
  reached.bold = true;
  reached.wrap = false;
  reached.color = {0.25f, 0.12f, 0.02f, 1};
  banner.TextLevel = &reached;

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
  root.TutorialHandUpgrade =
      &Hand(b, b.Bottom("TutorialHandUpgrade", frontT, navX[0], 200, 100, 100), navRts[4]->gameObject(), -0.3f);
  root.TutorialHandNextLevel =
      &Hand(b, b.Top("TutorialHandNextLevel", frontT, 910, 420, 100, 100),
            enemyPanel.ButtonNext->gameObject());
  root.TutorialHandShop = &Hand(b, b.Bottom("TutorialHandShop", frontT, navX[1], 200, 100, 100),
                                navRts[0]->gameObject());
  root.TutorialHandAdsShop =
      &Hand(b, b.Bottom("TutorialHandAdsShop", frontT, navX[2], 200, 100, 100),
            navRts[2]->gameObject());

  // Templates, instantiated per use on the front layer.
  UiBuilder t{scene, true};
  root.ModalWindow = &ModalTemplate(t, "ModalWindow", true);
  root.ModalWindowOneButton = &ModalTemplate(t, "ModalWindowOneButton", false);
  root.UISettings = &SettingsTemplate(t);
  root.UIRating = &RatingTemplate(t);
  root.MoneyForSpawn = &IconTemplate(t, "MoneyIcon", "Images/UI/Money");
  root.CrystallForSpawn = &IconTemplate(t, "CrystalIcon", "Images/UI/Crystal");
  root.AdsCoinForSpawn = &IconTemplate(t, "AdsCoinIcon", "Images/UI/AdsCoin");
  root.FlyOffText = &FlyOffTemplate(t);
  root.SparkleForSpawn = &SparkleTemplate(t);
  auto& chime = root.gameObject().AddComponent<AudioSource>();
  chime.clip = "Audio/Purchase";
  root.PurchaseSound = &chime;

  BuildPanels(ui);

  // The flying icons are drawn with the front layer itself, before anything on it: over
  // the HUD's counters they fly into, under every panel and window.
  front.gameObject().AddComponent<SpriteSwarm>();
  root.FlyingIcons = &front.gameObject().AddComponent<UIMagnetResource>();

  InstallUIInput(engine);
  InstallUIFocus(engine).translate = [](const std::string& text) { return Translator::Translate(text, -2); };
}
