#include "scene/GameScene.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsSystem.h"
#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "combat/HandCoolerScript.h"
#include "combat/MiniCannon.h"
#include "combat/NitroScript.h"
#include "combat/ProjectileScript.h"
#include "core/PlayerController.h"
#include "kit/KitWorldRunner.h"
#include "localisation/Translator.h"
#include "monetisation/ABTestingSystem.h"
#include "monetisation/PurshaseSource.h"
#include "monetisation/ProductCatalogue.h"
#include "platform/sdk/PurchaseSdk.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/DisplaySettings.h"
#include "ui/GameUIScript.h"
#include "ui/UISaveNotices.h"
#include "ui/WelcomeBackScript.h"
#include "platform/ui/RectTransform.h"
#include "scene/CombatSounds.h"
#include "scene/SceneUi.h"
#include "ui/layout/RelativeSizer.h"
#include "ui/layout/WorldFrameFitter.h"

namespace {

// Start order: the translator loads its table before anything shows a text, the
// services exist before anyone reports to them, and the controller starts (and loads the
// save) before the enemy, the cannon and the purchase handler.
constexpr int kOrderTranslator = -400;
constexpr int kOrderServices = -300;
constexpr int kOrderUi = -200;
constexpr int kOrderController = -100;
constexpr int kOrderPurchases = -90;

// Contact layers: projectiles touch the enemy, never each other.
constexpr std::uint32_t kLayerEnemy = 1u << 0;
constexpr std::uint32_t kLayerProjectile = 1u << 1;

struct Builder {
  Engine& engine;
  Scene& scene;

  GameObject& Sprite(const std::string& name, const std::string& sprite, Vector3 position, Vector3 size,
                     int order, Transform* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.size = size;
    r.sortingOrder = order;
    return o;
  }

  // A projectile template: a small body that seeks contacts, with a fading trail.
  ProjectileScript* Projectile(const std::string& kind, float radius, Color trailColor) {
    GameObject& t = scene.CreateTemplate("Projectile" + kind);
    auto& r = t.AddComponent<SpriteRenderer>();
    r.sprite = "Images/Projectile/" + kind;
    r.size = {radius * 2, radius * 2, 0};
    r.sortingOrder = 20;
    auto& c = t.AddComponent<Collider>();
    c.radius = radius;
    c.isMoving = true;
    c.acceptsTaps = false;
    c.layerBits = kLayerProjectile;
    c.contactMask = kLayerEnemy;
    GameObject& trail = scene.CreateTemplate("Trail", &t.transform());
    auto& p = trail.AddComponent<ParticleSystem>();
    p.playOnAwake = true;
    p.emissionRate = 40;
    p.lifetime = 0.25f;
    p.speed = 0.3f;
    p.spreadDegrees = 180;
    p.size = radius * 1.2f;
    p.startColor = trailColor;
    p.endColor = {trailColor.r, trailColor.g, trailColor.b, 0};
    p.maxParticles = 16;
    auto& projectile = t.AddComponent<ProjectileScript>();
    projectile.RefTrail = &trail;
    return &projectile;
  }

  TextLabel& Label(const std::string& name, Transform* parent, const std::string& text) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& l = o.AddComponent<TextLabel>();
    l.text = text;
    return l;
  }
};


// A HUD element pinned to the lower-left corner of the safe area, in reference units.
RectTransform& HudSpot(Scene& scene, Transform* safeArea, const std::string& name, float x, float y, float w, float h) {
  GameObject& o = scene.CreateObject(name, safeArea);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchor({0, 0});
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({x, y});
  rt.SetSizeDelta({w, h});
  return rt;
}

// The tap cooler (hidden until its perk is owned), the nitro button (hidden until the
// nitro stat is bought) and the three labels the controller writes.
void BuildCoolingAidsAndLabels(Engine& engine, SceneUi& ui, GameSceneParts& parts) {
  Scene& scene = engine.scene();
  GameObject* safe = ui.mainLayer ? ui.mainLayer->FindDescendant("SafeArea") : nullptr;
  Transform* at = safe ? &safe->transform() : (ui.mainLayer ? &ui.mainLayer->transform() : nullptr);
  PlayerController& pc = *parts.controller;

  RectTransform& handCooler = HudSpot(scene, at, "HandCooler", 540, 190, 160, 150);
  handCooler.gameObject().AddComponent<Image>().sprite = "Images/UI/HandCooler";
  handCooler.gameObject().AddComponent<Button>();
  handCooler.gameObject().AddComponent<HandCoolerScript>();
  pc.HandCooler = &handCooler.gameObject();

  RectTransform& nitro = HudSpot(scene, at, "Nitro", 720, 190, 160, 150);
  auto& nitroImage = nitro.gameObject().AddComponent<Image>();
  nitroImage.sprite = "Images/UI/Nitro";
  // Held, not clicked: the script follows the press, the release and the pointer leaving.
  nitro.gameObject().AddComponent<PointerHandler>();
  auto& nitroSound = nitro.gameObject().AddComponent<AudioSource>();
  nitroSound.clip = "Audio/Nitro";
  nitroSound.loop = true;
  GameObject& sliderObject = scene.CreateObject("NitroSlider", &nitro.transform());
  auto& sliderRect = sliderObject.AddComponent<RectTransform>();
  sliderRect.SetAnchor({0.5f, 0});
  sliderRect.SetPivot({0.5f, 0});
  sliderRect.SetAnchoredPosition({0, -24});
  sliderRect.SetSizeDelta({150, 18});
  sliderObject.AddComponent<Image>().color = {0.4f, 0.8f, 1, 1};
  auto& slider = sliderObject.AddComponent<Slider>();
  auto& nitroScript = nitro.gameObject().AddComponent<NitroScript>();
  nitroScript.CannonRef = parts.cannon;
  nitroScript.SliderRef = &slider;
  nitroScript.ImageRef = &nitroImage;
  nitroScript.NitroSound = &nitroSound;

  // Small print over the grass on the right, clear of the buttons: the lines for testers.
  auto label = [&](const char* name, float y) -> TextLabel& {
    RectTransform& rt = HudSpot(scene, at, name, 600, y, 460, 32);
    auto& l = rt.gameObject().AddComponent<TextLabel>();
    l.fontSize = 22;
    l.alignment = TextLabel::Alignment::Right;
    l.color = {1, 1, 1, 0.55f};
    return l;
  };
  pc.TextFPS = &label("TextFPS", 380);
  pc.InterstitialTimerText = &label("InterstitialTimerText", 412);
  pc.DebugText = &label("DebugText", 444);
  // Players never see them: they show in developer mode only.
  if (auto* display = parts.ui->gameObject().GetComponent<DisplaySettings>())
    display->DeveloperOnly = {&pc.TextFPS->gameObject(), &pc.InterstitialTimerText->gameObject(),
                              &pc.DebugText->gameObject()};
}

// The crystal shop's purchase buttons ask the in-app purchase framework for their
// products and show the prices its catalogue gives; what it answers reaches the game
// through the purchase handler.
void BindStoreButtons(Scene& scene, PurchaseSdk& store) {
  const std::pair<const char*, const char*> buttons[] = {
      {"ButtonEmeraldTier1", "emerald_tier1"}, {"ButtonEmeraldTier2", "emerald_tier2"},
      {"ButtonEmeraldTier3", "emerald_tier3"}, {"ButtonEmeraldTier4", "emerald_tier4"},
      {"ButtonEmeraldTier5", "emerald_tier5"}, {"ButtonNoAds", "noads"}};
  for (const auto& [name, product] : buttons) {
    for (GameObject* o : scene.Objects()) {
      if (o->name != name) continue;
      if (auto* button = o->GetComponent<Button>())
        button->onClick.Subscribe([&store, id = std::string(product)] { store.Purchase(id); });
      if (const Product* p = store.ProductById(product))
        if (GameObject* price = o->FindDescendant("TextStorePrice"))
          if (auto* label = price->GetComponent<TextLabel>()) label->text = p->price;
    }
  }
  for (GameObject* o : scene.Objects())
    if (o->name == "ButtonRestorePurchases")
      if (auto* button = o->GetComponent<Button>()) button->onClick.Subscribe([&store] { store.RestorePurchases(); });
}

}  // namespace

GameSceneParts BuildGameScene(Engine& engine, const GameSceneSettings& settings) {
  Scene& scene = engine.scene();
  Builder b{engine, scene};
  GameSceneParts parts;
  engine.application.identifier = kGameAppIdentifier;

  GameObject& cameraObject = scene.CreateObject("Main Camera");
  parts.camera = &cameraObject.AddComponent<Camera>();
  parts.camera->orthographicSize = 10;
  engine.SetMainCamera(parts.camera);

  // Services.
  GameObject& translator = scene.CreateObject("Translator");
  translator.AddComponent<Translator>().executionOrder = kOrderTranslator;
  GameObject& services = scene.CreateObject("Services");
  services.AddComponent<AnalyticsSystem>().executionOrder = kOrderServices;
  services.AddComponent<ABTestingSystem>().executionOrder = kOrderServices;

  // The user interface root and the labels the controller writes.
  GameObject& uiRoot = scene.CreateObject("GameUI");
  parts.ui = &uiRoot.AddComponent<GameUIScript>();
  parts.ui->executionOrder = kOrderUi;
  if (settings.saveNotices) parts.saveNotices = &uiRoot.AddComponent<UISaveNotices>();
  // The player's text size, contrast and motion, from the save, before anything is drawn.
  uiRoot.AddComponent<DisplaySettings>().executionOrder = kOrderUi;
  // Tells the player what the bank collected while they were away.
  uiRoot.AddComponent<WelcomeBackScript>();

  // The enemy, fitted to the screen by its sizer at every restart.
  GameObject& enemy = b.Sprite("Enemy", "Images/Dragon/Body", {2.2f, 0.5f, 0}, {1, 1, 0}, 5);
  auto& enemyCollider = enemy.AddComponent<Collider>();
  enemyCollider.radius = 0.45f;
  enemyCollider.acceptsTaps = false;
  enemyCollider.layerBits = kLayerEnemy;
  enemyCollider.contactMask = kLayerProjectile;
  auto& sizer = enemy.AddComponent<RelativeSizer>();
  sizer.RelWidth = 0.5f;
  sizer.RelHeight = 0.3f;
  sizer.RelPosition = {0.7f, 0.55f};
  parts.enemy = &enemy.AddComponent<EnemyScript>();
  GameObject& letterLeft = scene.CreateObject("LetterLeft", &enemy.transform());
  letterLeft.transform().SetLocalPosition({-0.18f, 0.1f, -0.1f});
  letterLeft.AddComponent<TextMesh>();
  GameObject& letterRight = scene.CreateObject("LetterRight", &enemy.transform());
  letterRight.transform().SetLocalPosition({0.18f, 0.1f, -0.1f});
  letterRight.AddComponent<TextMesh>();
  parts.enemy->LetterLeft = &letterLeft;
  parts.enemy->LetterRight = &letterRight;
  AddEnemyVisual(engine, *parts.enemy, settings.enemyVisual);

  // The cannon: a tap on it fires.
  GameObject& cannon = b.Sprite("Cannon", "Images/Cannon", {-3.2f, -5.5f, 0}, {2.6f, 1.8f, 0}, 10);
  auto& cannonCollider = cannon.AddComponent<Collider>();
  cannonCollider.shape = Collider::Shape::Box;
  cannonCollider.size = {2.8f, 2.4f, 0};
  cannonCollider.layerBits = 0;
  cannonCollider.contactMask = 0;
  auto& animation = cannon.AddComponent<Animation>();
  auto& sound = cannon.AddComponent<AudioSource>();
  sound.clip = "Audio/Overheat";
  parts.cannon = &cannon.AddComponent<CannonScript>();
  parts.cannon->CannonAnimation = &animation;
  parts.cannon->CannonSound = &sound;
  GameObject& muzzle = scene.CreateObject("BulletEmmiter", &cannon.transform());
  muzzle.transform().SetLocalPosition({1.1f, 0.45f, 0});
  parts.cannon->BulletEmmiter = &muzzle;
  GameObject& smoke = scene.CreateObject("Smoke", &cannon.transform());
  smoke.transform().SetLocalPosition({0.6f, 0.6f, 0});
  auto& smokeParticles = smoke.AddComponent<ParticleSystem>();
  smokeParticles.emissionRate = 12;
  smokeParticles.lifetime = 1.2f;
  smokeParticles.speed = 1.2f;
  smokeParticles.size = 0.45f;
  smokeParticles.startColor = {0.55f, 0.55f, 0.6f, 0.8f};
  smokeParticles.endColor = {0.4f, 0.4f, 0.45f, 0};
  smokeParticles.maxParticles = 40;
  parts.cannon->Smoke = &smokeParticles;
  parts.cannon->ProjectileSimple = b.Projectile("Simple", 0.18f, {1, 0.8f, 0.4f, 0.8f});
  parts.cannon->ProjectileShrapnel = b.Projectile("Shrapnel", 0.11f, {0.8f, 0.8f, 0.8f, 0.7f});
  parts.cannon->ProjectileAced = b.Projectile("Aced", 0.18f, {0.3f, 0.9f, 0.3f, 0.8f});
  parts.cannon->ProjectileCold = b.Projectile("Cold", 0.18f, {0.4f, 0.8f, 1, 0.8f});
  parts.cannon->ProjectileUnGum = b.Projectile("UnGum", 0.18f, {0.9f, 0.9f, 0.2f, 0.8f});
  parts.cannon->ProjectileShiner = b.Projectile("Shiner", 0.18f, {0.75f, 0.4f, 1, 0.8f});
  parts.cannon->ProjectileCritical = b.Projectile("Critical", 0.3f, {1, 0.35f, 0.2f, 0.9f});

  // Mini-cannons: four bought with money, with growing damage factors, and the golden
  // one of the AdsCoin perk. Each starts hidden until the controller activates it.
  struct MiniSpec {
    const char* name;
    Vector3 position;
    float amplify;
    const char* sprite;
  };
  const MiniSpec minis[] = {{"MiniCannon1", {-4.6f, -3.3f, 0}, 1.0f, "Images/MiniCannon"},
                            {"MiniCannon2", {-2.1f, -3.6f, 0}, 1.1f, "Images/MiniCannon"},
                            {"MiniCannon3", {-4.7f, -1.6f, 0}, 1.2f, "Images/MiniCannon"},
                            {"MiniCannon4", {-2.4f, -1.9f, 0}, 1.4f, "Images/MiniCannon"},
                            {"MiniCannonFromAds", {-3.5f, 0.0f, 0}, 1.5f, "Images/MiniCannonGold"}};
  GameObject* miniObjects[5];
  for (int i = 0; i < 5; ++i) {
    GameObject& o = b.Sprite(minis[i].name, minis[i].sprite, minis[i].position, {1.1f, 0.8f, 0}, 9);
    auto& a = o.AddComponent<Animation>();
    auto& m = o.AddComponent<MiniCannon>();
    m.AmplifyDamageModifier = minis[i].amplify;
    m.CannonAnimation = &a;
    m.ProjectileSimple = b.Projectile(std::string("Mini") + std::to_string(i + 1), 0.12f, {1, 0.9f, 0.6f, 0.7f});
    GameObject& mm = scene.CreateObject("BulletEmmiter", &o.transform());
    mm.transform().SetLocalPosition({0.5f, 0.2f, 0});
    m.BulletEmmiter = &mm;
    miniObjects[i] = &o;
  }

  // The world keeps its design frame in view on any screen; the cannon and the mini-
  // cannons stand on the ground, at the bottom left whatever the screen's shape.
  auto& frame = cameraObject.AddComponent<WorldFrameFitter>();
  frame.CameraRef = parts.camera;
  frame.Grounded = {&cannon, miniObjects[0], miniObjects[1], miniObjects[2], miniObjects[3], miniObjects[4]};

  // The controller: references to its objects and labels.
  GameObject& controllerObject = scene.CreateObject("PlayerController");
  parts.controller = &controllerObject.AddComponent<PlayerController>();
  PlayerController& pc = *parts.controller;
  pc.executionOrder = kOrderController;
  pc.MiniCannon1 = miniObjects[0];
  pc.MiniCannon2 = miniObjects[1];
  pc.MiniCannon3 = miniObjects[2];
  pc.MiniCannon4 = miniObjects[3];
  pc.MiniCannonFromAds = miniObjects[4];
  pc.AdAppKey = settings.adAppKey;

  // The purchase handler: it applies what the store reports once the save is loaded.
  GameObject& purchases = scene.CreateObject("PurshaseSource");
  parts.purchases = &purchases.AddComponent<PurshaseSource>();
  parts.purchases->executionOrder = kOrderPurchases;
  if (settings.purchases) settings.purchases->Initialize(*parts.purchases);

  // The user interface: layers, HUD, panels and dialogs, then the cooling aids and the
  // controller's labels in free spots of the HUD.
  SceneUi ui{engine, *parts.ui, pc, *parts.cannon, *parts.enemy};
  BuildGameSceneUi(ui);
  BuildCoolingAidsAndLabels(engine, ui, parts);
  // The main panel fires wherever it is pressed; the focus ring and a keyboard press go to
  // the cannon itself, which is what a player means by it.
  if (Accessible* fire = parts.ui->PanelMainUIRef->gameObject().GetComponent<Accessible>()) {
    Engine* owner = &engine;
    const GameSceneParts shown = parts;
    fire->area = [owner, shown](Rect& out) {
      float x = 0, y = 0;
      if (!CannonScreenPoint(*owner, shown, x, y)) return false;
      const float side = 0.22f * static_cast<float>(std::min(owner->screen.width, owner->screen.height));
      out = {x - side / 2, y - side / 2, side, side};
      return true;
    };
  }
  if (settings.purchases) BindStoreButtons(scene, *settings.purchases);

  // The shot and hit sounds.
  GameObject& sounds = scene.CreateObject("CombatSounds");
  auto& combatSounds = sounds.AddComponent<CombatSounds>();
  combatSounds.Cannon = parts.cannon;
  combatSounds.Enemy = parts.enemy;
  combatSounds.ShotSound = &sounds.AddComponent<AudioSource>();
  combatSounds.ShotSound->clip = "Audio/Shot";
  combatSounds.ShotSound->volume = 0.6f;
  combatSounds.HitSound = &sounds.AddComponent<AudioSource>();
  combatSounds.HitSound->clip = "Audio/Hit";
  combatSounds.HitSound->volume = 0.5f;

  // The service kit's world, run in the engine's update and late-update phases.
  parts.kit = &kit::InstallKit(engine);
  return parts;
}

bool CannonScreenPoint(Engine& engine, const GameSceneParts& parts, float& x, float& y) {
  if (!parts.cannon || !parts.camera) return false;
  const Vector3 at = parts.camera->WorldToScreenPoint(engine.screen, parts.cannon->transform().position());
  x = at.x;
  y = at.y;
  return true;
}
