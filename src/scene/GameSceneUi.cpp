// The host scene's user interface: the background, main and front layers, the HUD with
// its counters, bars and navigation, the enemy panel, the tutorial line and hands, the
// dialog templates, and the UI root's references. Laid out for a portrait phone.
#include <string>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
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
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "scene/SceneUi.h"
#include "ui/GameUIScript.h"
#include "ui/PanelMainUIScript.h"
#include "ui/RatingScript.h"
#include "ui/TutorialHand.h"
#include "ui/UIEnemyScript.h"
#include "ui/UIHitDamageScript.h"
#include "ui/UIMagnetResource.h"
#include "ui/UIModalWindowScript.h"
#include "ui/UIPlayerScript.h"
#include "ui/UISettingsScript.h"
#include "ui/UITutorialScript.h"
#include "ui/layout/RelativeSizer.h"
#include "ui/layout/ResizeNotifier.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

constexpr int kBackgroundOrder = -10;
constexpr int kMainOrder = 0;
constexpr int kFrontOrder = 10;

constexpr Color kPanelColor{0.12f, 0.14f, 0.22f, 0.94f};
constexpr Color kButtonColor{0.22f, 0.3f, 0.5f, 1};
constexpr Color kYesColor{0.2f, 0.55f, 0.3f, 1};
constexpr Color kNoColor{0.6f, 0.22f, 0.22f, 1};
constexpr Color kDimColor{0, 0, 0, 0.55f};
constexpr Color kTextColor{1, 1, 1, 1};
constexpr Color kInfoColor{0.92f, 0.92f, 0.85f, 1};

struct UiBuilder {
  Scene& scene;
  bool templates = false;  // building a template tree

  GameObject& Object(const std::string& name, Transform* parent) {
    return templates ? scene.CreateTemplate(name, parent) : scene.CreateObject(name, parent);
  }

  RectTransform& Element(const std::string& name, Transform* parent) {
    return Object(name, parent).AddComponent<RectTransform>();
  }

  // Pinned to a corner of the parent: anchor and pivot both at `corner`, offset from it.
  RectTransform& Pinned(const std::string& name, Transform* parent, Vector2 corner, Vector2 offset, Vector2 size) {
    RectTransform& rt = Element(name, parent);
    rt.SetAnchor(corner);
    rt.pivot = corner;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return rt;
  }
  // From the parent's upper-left corner, y downwards.
  RectTransform& Top(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return Pinned(name, parent, {0, 1}, {x, -y}, {w, h});
  }
  // From the parent's lower-left corner, y upwards.
  RectTransform& Bottom(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return Pinned(name, parent, {0, 0}, {x, y}, {w, h});
  }
  RectTransform& Centered(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return Pinned(name, parent, {0.5f, 0.5f}, {x, y}, {w, h});
  }
  RectTransform& Stretched(const std::string& name, Transform* parent, float inset = 0) {
    RectTransform& rt = Element(name, parent);
    rt.StretchToParent(inset, inset, inset, inset);
    return rt;
  }

  Image& Picture(RectTransform& rt, const std::string& sprite, Color color = Color::White(), bool raycast = true) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = raycast;
    return image;
  }

  TextLabel& Text(RectTransform& rt, const std::string& text, float fontSize,
                  TextLabel::Alignment alignment = TextLabel::Alignment::Center, bool translate = false) {
    TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = kTextColor;
    if (translate) rt.gameObject().AddComponent<LocalizedText>();
    return label;
  }

  // A filled rectangle with a label across it (the label's object is named "Text").
  Button& LabelledButton(RectTransform& rt, const std::string& caption, float fontSize, Color color,
                         bool translate = true) {
    Picture(rt, "Images/UI/Button", color);
    Button& button = rt.gameObject().AddComponent<Button>();
    if (!caption.empty() || !translate) {
      RectTransform& text = Stretched("Text", &rt.transform(), 8);
      Text(text, caption, fontSize, TextLabel::Alignment::Center, translate);
    }
    return button;
  }

  // A navigation button: icon above, caption below.
  Button& NavButton(RectTransform& rt, const std::string& icon, const std::string& caption) {
    Picture(rt, "Images/UI/Button", kButtonColor);
    Button& button = rt.gameObject().AddComponent<Button>();
    RectTransform& iconRt = Pinned("Icon", &rt.transform(), {0.5f, 1}, {0, -10}, {90, 90});
    Picture(iconRt, icon, Color::White(), false);
    RectTransform& text = Pinned("Text", &rt.transform(), {0.5f, 0}, {0, 6}, {rt.sizeDelta.x - 8, 50});
    Text(text, caption, 28, TextLabel::Alignment::Center, true).wrap = false;
    return button;
  }

  // A horizontal gauge: a dark track and a fill rectangle driven by the slider.
  Slider& Gauge(RectTransform& rt, Color fill, Image** fillImage) {
    Picture(rt, "Images/UI/BarBack", {0.05f, 0.05f, 0.08f, 0.85f}, false);
    Slider& slider = rt.gameObject().AddComponent<Slider>();
    RectTransform& fillRt = Stretched("Fill", &rt.transform());
    Image& image = Picture(fillRt, "Images/UI/BarFill", fill, false);
    slider.fillRect = &fillRt;
    if (fillImage) *fillImage = &image;
    return slider;
  }
};

// The two-button and one-button question windows: a dimmed screen that catches every
// press, a window in the middle, the message and the answer buttons.
GameObject& ModalTemplate(UiBuilder& b, const std::string& name, bool twoButtons) {
  RectTransform& root = b.Stretched(name, nullptr);
  b.Picture(root, "", kDimColor);
  auto& modal = root.gameObject().AddComponent<UIModalWindowScript>();
  modal.MainWindow = &root.gameObject();
  RectTransform& window = b.Centered("Window", &root.transform(), 0, 0, 960, 760);
  b.Picture(window, "Images/UI/Panel", kPanelColor);
  window.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  RectTransform& message = b.Top("MessageText", &window.transform(), 30, 30, 900, 500);
  modal.MessageText = &b.Text(message, "", 40);
  if (twoButtons) {
    RectTransform& yes = b.Bottom("BtnYes", &window.transform(), 60, 50, 380, 130);
    modal.BtnYes = &b.LabelledButton(yes, "Да", 46, kYesColor);
    RectTransform& no = b.Bottom("BtnNo", &window.transform(), 520, 50, 380, 130);
    modal.BtnNo = &b.LabelledButton(no, "Нет", 46, kNoColor);
  } else {
    RectTransform& yes = b.Bottom("BtnYes", &window.transform(), 290, 50, 380, 130);
    modal.BtnYes = &b.LabelledButton(yes, "ОК", 46, kYesColor);
  }
  // The back key answers no, or acknowledges a window that has only the one answer.
  root.gameObject().AddComponent<BackHandler>().button = twoButtons ? modal.BtnNo : modal.BtnYes;
  return root.gameObject();
}

GameObject& SettingsTemplate(UiBuilder& b) {
  // A little above the middle: the free area low on the right still closes it with a tap,
  // and it stays whole on a 3:4 tablet or a landscape window's column.
  RectTransform& root = b.Centered("UISettings", nullptr, 0, 160, 900, 1060);
  b.Picture(root, "Images/UI/Panel", kPanelColor);
  root.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  // Top to bottom: rows a front end does not offer are hidden and the rest move up.
  auto& stack = root.gameObject().AddComponent<LayoutGroup>();
  stack.spacing = 16;
  stack.paddingTop = 30;
  stack.paddingBottom = 24;
  stack.stretchAcross = false;
  Transform* panel = &root.transform();
  b.Text(b.Top("TextTitle", panel, 30, 30, 840, 90), "Настройки", 56, TextLabel::Alignment::Center, true);
  auto& settings = root.gameObject().AddComponent<UISettingsScript>();
  settings.Sound = &b.LabelledButton(b.Top("ButtonSound", panel, 150, 150, 600, 130), "Звук", 48, kButtonColor);
  settings.Music = &b.LabelledButton(b.Top("ButtonMusic", panel, 150, 305, 600, 130), "Музыка", 48, kButtonColor);
  // The save's ways out and in; the panel hides those its front end does not offer.
  settings.ButtonCopySave = &b.LabelledButton(b.Top("ButtonCopySave", panel, 90, 480, 720, 120),
                                              "Копировать код сохранения", 38, kButtonColor);
  settings.ButtonPasteSave = &b.LabelledButton(b.Top("ButtonPasteSave", panel, 90, 620, 720, 120),
                                               "Вставить код сохранения", 38, kButtonColor);
  settings.ButtonSaveFile = &b.LabelledButton(b.Top("ButtonSaveFile", panel, 90, 760, 720, 120), "Сохранить в файл",
                                              38, kButtonColor);
  settings.ButtonLoadFile = &b.LabelledButton(b.Top("ButtonLoadFile", panel, 90, 900, 720, 120),
                                              "Загрузить из файла", 38, kButtonColor);
  TextLabel& version = b.Text(b.Top("TextVersion", panel, 30, 1160, 840, 60), "", 30);
  version.color = kInfoColor;
  settings.TextVersion = &version;
  return root.gameObject();
}

GameObject& RatingTemplate(UiBuilder& b) {
  RectTransform& root = b.Stretched("UIRating", nullptr);
  b.Picture(root, "", kDimColor);
  auto& rating = root.gameObject().AddComponent<RatingScript>();
  RectTransform& window = b.Centered("Window", &root.transform(), 0, 0, 960, 720);
  b.Picture(window, "Images/UI/Panel", kPanelColor);
  window.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  b.Text(b.Top("TextRating", &window.transform(), 30, 30, 900, 150), "Вам нравится игра? Оцените её!", 48,
         TextLabel::Alignment::Center, true);
  for (int i = 0; i < RatingScript::kStars; ++i) {
    RectTransform& starRt = b.Top("Star" + std::to_string(i + 1), &window.transform(), 60 + i * 172.0f, 220, 150, 150);
    auto& star = starRt.gameObject().AddComponent<StarRatingScript>();
    star.Image = &b.Picture(starRt, star.SpriteEmptyStar, {1, 0.85f, 0.2f, 1});
    starRt.gameObject().AddComponent<PointerHandler>();
    star.Rating = &rating;
    star.RatingValue = i + 1;
    rating.StarsRating[i] = &star;
  }
  rating.ButtonRating =
      &b.LabelledButton(b.Bottom("ButtonRating", &window.transform(), 60, 50, 380, 130), "Оценить", 44, kYesColor);
  rating.ButtonCancel =
      &b.LabelledButton(b.Bottom("ButtonCancel", &window.transform(), 520, 50, 380, 130), "Отмена", 44, kNoColor);
  root.gameObject().AddComponent<BackHandler>().button = rating.ButtonCancel;
  return root.gameObject();
}

GameObject& IconTemplate(UiBuilder& b, const std::string& name, const std::string& sprite) {
  RectTransform& rt = b.Centered(name, nullptr, 0, 0, 72, 72);
  b.Picture(rt, sprite, Color::White(), false);
  rt.gameObject().AddComponent<UIMagnetResource>();
  return rt.gameObject();
}

GameObject& FlyOffTemplate(UiBuilder& b) {
  RectTransform& rt = b.Centered("FlyOffText", nullptr, 0, 0, 700, 90);
  TextLabel& label = b.Text(rt, "", 36);
  label.wrap = false;
  rt.gameObject().AddComponent<UIHitDamageScript>();
  return rt.gameObject();
}

// A counter: an icon and a number beside it. Returns the icon, the flying icons' target.
GameObject& Counter(UiBuilder& b, Transform* parent, const std::string& name, const std::string& icon, float x,
                    float w, TextLabel** label, const std::string& labelName) {
  RectTransform& panel = b.Top(name, parent, x, 20, w, 100);
  b.Picture(panel, "Images/UI/CounterBack", {0, 0, 0, 0.35f}, false);
  RectTransform& iconRt = b.Top(name + "Icon", &panel.transform(), 10, 10, 80, 80);
  b.Picture(iconRt, icon, Color::White(), false);
  if (label) {
    RectTransform& text = b.Top(labelName, &panel.transform(), 100, 10, w - 110, 80);
    *label = &b.Text(text, "0", 48, TextLabel::Alignment::Left);
    (*label)->wrap = false;
  }
  return iconRt.gameObject();
}

// A hand waits hidden at its place until the UI root shows it.
GameObject& Hand(UiBuilder& b, RectTransform& placed, GameObject& target) {
  auto& hand = placed.gameObject().AddComponent<TutorialHand>();
  hand.Target = &target;
  hand.Speed = 4;
  b.Picture(placed, "Images/UI/Hand", Color::White(), false);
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
  panelMain.gameObject().AddComponent<BackHandler>().onBack.Subscribe([&root] { root.DestroyAllWidgets(); });

  RectTransform& safe = b.Stretched("SafeArea", mainT);
  safe.gameObject().AddComponent<SafeAreaFilter>();
  Transform* hudT = &safe.transform();
  auto& hud = safe.gameObject().AddComponent<UIPlayerScript>();
  hud.Cannon = &ui.cannon;

  // Top row: money, crystals, AdsCoin, settings.
  root.TargetForMoney = &Counter(b, hudT, "PanelMoney", "Images/UI/Money", 20, 440, &hud.PlayerMoney, "PlayerMoney");
  root.TargetForCrystall =
      &Counter(b, hudT, "PanelEmerald", "Images/UI/Crystal", 480, 300, &hud.PlayerEmerald, "PlayerEmerald");
  root.TargetForAdsCoin = &Counter(b, hudT, "PanelAdsCoin", "Images/UI/AdsCoin", 800, 140, nullptr, "");
  RectTransform& settings = b.Top("ButtonSettings", hudT, 960, 20, 100, 100);
  hud.ButtonSettings = &b.LabelledButton(settings, "", 0, kButtonColor);
  b.Picture(b.Stretched("Icon", &settings.transform(), 12), "Images/UI/Settings", Color::White(), false);

  // The cannon's temperature.
  RectTransform& tempLabel = b.Top("CannonTemperature", hudT, 20, 140, 1040, 56);
  hud.CannonTemperature = &b.Text(tempLabel, "", 38);
  hud.CannonTemperature->wrap = false;
  RectTransform& tempBar = b.Top("CannonTemperatureBar", hudT, 20, 204, 1040, 40);
  hud.CannonTemperatureBar = &b.Gauge(tempBar, {0, 0.4f, 0.9f, 1}, &hud.CannonTemperatureBarImage);

  // The enemy panel: level buttons, reward and income, the stats, the hit-point bar.
  auto& enemyPanel = b.Top("EnemyPanel", hudT, 0, 270, 1080, 360).gameObject().AddComponent<UIEnemyScript>();
  Transform* enemyT = &enemyPanel.transform();
  enemyPanel.Enemy = &ui.enemy;
  enemyPanel.ButtonPrev = &b.LabelledButton(b.Top("ButtonPrev", enemyT, 20, 0, 200, 110), "", 44, kButtonColor, false);
  enemyPanel.ButtonNext = &b.LabelledButton(b.Top("ButtonNext", enemyT, 860, 0, 200, 110), "", 44, kButtonColor, false);
  RectTransform& worth = b.Top("PanelWorth", enemyT, 240, 5, 290, 100);
  b.Picture(b.Top("WorthIcon", &worth.transform(), 0, 10, 80, 80), "Images/UI/Money", Color::White(), false);
  enemyPanel.TextWorth = &b.Text(b.Top("TextWorth", &worth.transform(), 90, 10, 200, 80), "", 40,
                                 TextLabel::Alignment::Left);
  enemyPanel.TextWorth->wrap = false;
  RectTransform& income = b.Top("PanelIncome", enemyT, 550, 5, 290, 100);
  enemyPanel.PanelIncome = &income.gameObject();
  b.Picture(b.Top("IncomeIcon", &income.transform(), 0, 10, 80, 80), "Images/UI/Income", Color::White(), false);
  enemyPanel.TextIncome = &b.Text(b.Top("TextIncome", &income.transform(), 90, 10, 200, 80), "", 40,
                                  TextLabel::Alignment::Left);
  enemyPanel.TextIncome->wrap = false;
  RectTransform& info = b.Top("EnemyInfo", enemyT, 20, 130, 520, 220);
  enemyPanel.EnemyInfo = &b.Text(info, "", 36, TextLabel::Alignment::Left);
  enemyPanel.EnemyInfo->color = kInfoColor;
  enemyPanel.EnemyInfo->verticalAlignment = TextLabel::VerticalAlignment::Top;
  // The hit-point bar follows the enemy in the world, outside the safe area's layout.
  RectTransform& hpBar = b.Centered("HPBar", mainT, 0, 0, 360, 44);
  enemyPanel.HPBar = &b.Gauge(hpBar, {0.85f, 0.15f, 0.15f, 1}, nullptr);
  enemyPanel.HPBar->SetValue(1);
  enemyPanel.HPBarText = &b.Text(b.Stretched("HPBarText", &hpBar.transform()), "", 30);
  enemyPanel.HPBarText->wrap = false;

  // The tutorial line, in the gap between the enemy and the cannon.
  RectTransform& tutorialRt = b.Element("TextTutorial", hudT);
  tutorialRt.anchorMin = {0, 0.345f};
  tutorialRt.anchorMax = {1, 0.345f};
  tutorialRt.sizeDelta = {-40, 120};
  auto& tutorial = tutorialRt.gameObject().AddComponent<UITutorialScript>();
  tutorial.TextTutorial = &b.Text(tutorialRt, "", 40);
  tutorial.TextTutorial->color.a = 0;
  tutorial.CannonRef = &ui.cannon;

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
  RectTransform* navRts[6] = {};
  for (int i = 0; i < 6; ++i) {
    navRts[i] = &b.Bottom(navs[i].name, hudT, 7 + i * 178.0f, 10, 168, 160);
    hud.*(navs[i].field) = &b.NavButton(*navRts[i], navs[i].icon, navs[i].caption);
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
  root.TutorialHandUpgrade = &Hand(b, b.Bottom("TutorialHandUpgrade", frontT, 7 + 4 * 178.0f + 40, 200, 100, 100),
                                   navRts[4]->gameObject());
  root.TutorialHandNextLevel =
      &Hand(b, b.Top("TutorialHandNextLevel", frontT, 900, 420, 100, 100),
            enemyPanel.ButtonNext->gameObject());
  root.TutorialHandShop = &Hand(b, b.Bottom("TutorialHandShop", frontT, 47, 200, 100, 100),
                                navRts[0]->gameObject());
  root.TutorialHandAdsShop =
      &Hand(b, b.Bottom("TutorialHandAdsShop", frontT, 7 + 2 * 178.0f + 40, 200, 100, 100),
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

  BuildPanels(ui);
  InstallUIInput(engine);
}
