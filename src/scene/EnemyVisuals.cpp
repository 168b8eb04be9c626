// The scene parts of the two enemy presentations: the dragon's sprites and the classic
// face's vector shapes, laid out in the enemy's own units (its sizing box is 1 x 1).
#include "scene/EnemyVisuals.h"

#include <string>

#include "combat/EnemyScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/shapes/VectorShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/GameUIScript.h"
#include "ui/layout/RelativeSizer.h"
#include "visuals/CanvasRenderMode.h"
#include "visuals/FadingDamageNumber.h"
#include "visuals/VisualEnemyDragon.h"
#include "visuals/VisualEnemyScript.h"
#include "visuals/WingFlap.h"

std::optional<EnemyVisualKind> EnemyVisualKindFromName(std::string_view name) {
  if (name == "dragon") return EnemyVisualKind::Dragon;
  if (name == "classic") return EnemyVisualKind::Classic;
  return std::nullopt;
}

namespace {

// Sorting: the dragon's wings behind its body, horns just behind, the face and the effect
// overlays in front, all below the cannon (10) and the projectiles (20).
constexpr int kOrderSmallWings = 2;
constexpr int kOrderBigWings = 3;
constexpr int kOrderHorns = 4;
constexpr int kOrderBody = 5;
constexpr int kOrderFace = 7;
constexpr int kOrderOverlay = 8;
constexpr int kOrderShell = 9;

GameObject& Part(Scene& scene, const std::string& name, Transform& parent, const std::string& sprite,
                 Vector3 position, Vector3 size, int order, bool flipX = false, bool shown = false) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition(position);
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = sprite;
  r.size = size;
  r.sortingOrder = order;
  r.flipX = flipX;
  o.SetActive(shown);
  return o;
}

// The enemy's own sprite stays as the box its sizer fits, but draws nothing: the
// presentation draws the enemy, and the dragon's body must be free to shake inside it.
void HideEnemySprite(EnemyScript& enemy) {
  if (SpriteRenderer* own = enemy.gameObject().GetComponent<SpriteRenderer>()) own->SetEnabled(false);
}

void AddDragon(Scene& scene, EnemyScript& enemy) {
  GameObject& root = scene.CreateObject("VisualEnemyDragon", &enemy.transform());
  auto& dragon = root.AddComponent<VisualEnemyDragon>();
  dragon.executionOrder = enemy.executionOrder - 1;
  dragon.Enemy = &enemy;

  GameObject& body = scene.CreateObject("EnemyBody", &root.transform());
  auto& bodySprite = body.AddComponent<SpriteRenderer>();
  bodySprite.sprite = "Images/Dragon/Body";
  bodySprite.size = {1, 1, 0};
  bodySprite.sortingOrder = kOrderBody;
  dragon.Dragon = &bodySprite;
  dragon.EnemyBody = &body;
  Transform& b = body.transform();

  // One picture per wing size, drawn as the left wing; the right one is its mirror.
  dragon.Wing1 = &Part(scene, "Wing1", b, "Images/Dragon/WingBig", {-0.62f, 0.18f, 0}, {0.75f, 0.9f, 0},
                       kOrderBigWings);
  dragon.Wing2 = &Part(scene, "Wing2", b, "Images/Dragon/WingBig", {0.62f, 0.18f, 0}, {0.75f, 0.9f, 0},
                       kOrderBigWings, true);
  dragon.Wing3 = &Part(scene, "Wing3", b, "Images/Dragon/WingSmall", {-0.55f, -0.12f, 0}, {0.5f, 0.55f, 0},
                       kOrderSmallWings);
  dragon.Wing4 = &Part(scene, "Wing4", b, "Images/Dragon/WingSmall", {0.55f, -0.12f, 0}, {0.5f, 0.55f, 0},
                       kOrderSmallWings, true);
  dragon.BigHorn = &Part(scene, "BigHorn", b, "Images/Dragon/BigHorn", {0, 0.56f, 0}, {0.28f, 0.42f, 0}, kOrderHorns);
  dragon.MediumHorn =
      &Part(scene, "MediumHorn", b, "Images/Dragon/MediumHorn", {0, 0.5f, 0}, {0.22f, 0.3f, 0}, kOrderHorns);
  dragon.SmallHornes =
      &Part(scene, "SmallHornes", b, "Images/Dragon/SmallHorns", {0, 0.45f, 0}, {0.75f, 0.25f, 0}, kOrderHorns);
  dragon.Eyes1 = &Part(scene, "Eyes1", b, "Images/Dragon/Eyes1", {0, 0.12f, 0}, {0.56f, 0.22f, 0}, kOrderFace);
  dragon.Eyes2 = &Part(scene, "Eyes2", b, "Images/Dragon/Eyes2", {0, 0.12f, 0}, {0.56f, 0.22f, 0}, kOrderFace);
  dragon.Eyes3 = &Part(scene, "Eyes3", b, "Images/Dragon/Eyes3", {0, 0.12f, 0}, {0.56f, 0.22f, 0}, kOrderFace);
  dragon.MouthSmile =
      &Part(scene, "MouthSmile", b, "Images/Dragon/MouthSmile", {0, -0.2f, 0}, {0.36f, 0.14f, 0}, kOrderFace);
  dragon.Mouth = &Part(scene, "Mouth", b, "Images/Dragon/Mouth", {0, -0.22f, 0}, {0.44f, 0.2f, 0}, kOrderFace);
  dragon.Patch = &Part(scene, "Patch", b, "Images/Dragon/Patch", {-0.16f, 0.14f, 0}, {0.3f, 0.26f, 0}, kOrderOverlay);
  dragon.Aced = &Part(scene, "Aced", b, "Images/Dragon/Aced", {0, 0, 0}, {1, 1, 0}, kOrderOverlay);
  dragon.Armor = &Part(scene, "Armor", b, "Images/Dragon/Armor", {0, 0.05f, 0}, {1.5f, 1.5f, 0}, kOrderShell);

  auto& flap = body.AddComponent<WingFlap>();
  flap.Wings = {{dragon.Wing1, 1}, {dragon.Wing2, -1}, {dragon.Wing3, 1}, {dragon.Wing4, -1}};
  flap.SetEnabled(false);
  dragon.AnimationController = &flap;
}

VectorShape& Shape(GameObject& o, ShapePath path, Color fill, Color outline, float width, int order) {
  auto& s = o.AddComponent<VectorShape>();
  s.SetPaths({std::move(path)});
  s.SetFillColor(fill);
  s.SetOutlineColor(outline);
  s.SetOutlineWidth(width);
  s.sortingOrder = order;
  return s;
}

void AddClassic(Engine& engine, Scene& scene, EnemyScript& enemy) {
  // The face fills its box, where the dragon's wings reach out of it; a third of the
  // screen's width keeps it about as large as a grown dragon.
  if (RelativeSizer* sizer = enemy.gameObject().GetComponent<RelativeSizer>()) sizer->RelWidth = 0.3f;

  // Drawn bottom to top: the field, the body, the bruise, the level in the eyes (the
  // visual puts the labels at 1), the mouth.
  GameObject& face = scene.CreateObject("VisualEnemyScript", &enemy.transform());
  Shape(face, CirclePath({0, 0, 0}, 0.5f), VisualEnemyScript::kBodyColor, Color::Black(), 0, -1);
  auto& visual = face.AddComponent<VisualEnemyScript>();
  visual.executionOrder = enemy.executionOrder - 1;
  visual.Enemy = &enemy;
  enemy.Visual = &visual;

  GameObject& field = scene.CreateObject("MagneticField", &face.transform());
  Shape(field, CirclePath({0, 0, 0}, 0.72f), Color::Clear(), {0.35f, 0.6f, 1, 0.75f}, 0.05f, -2);
  field.SetActive(false);
  visual.MagneticField = &field;

  GameObject& shiner = scene.CreateObject("Shiner", &face.transform());
  shiner.transform().SetLocalPosition({-0.18f, 0.1f, 0});
  visual.Shiner = &Shape(shiner, EllipsePath({0, 0, 0}, 0.15f, 0.13f), {0.5f, 0, 0.5f, 0}, Color::Clear(), 0, 0);

  GameObject& smile = scene.CreateObject("Smile", &face.transform());
  smile.transform().SetLocalPosition({0, -0.2f, 0});
  ShapePath mouth;
  mouth.segments = {{{-0.22f, 0, 0}, {0, -0.12f, 0}, {0.22f, 0, 0}}, {{0.22f, 0, 0}, {0.22f, 0, 0}, {0.22f, 0, 0}}};
  visual.Smile = &Shape(smile, mouth, Color::Clear(), Color::Black(), 0.05f, 2);

  // The enemy's letters are the eyes; at character size 1 they would be as tall as the
  // face, so they are drawn at a third of that. Both rest at size 1, the size the bruise
  // shrinks the left one from.
  for (GameObject* letter : {enemy.LetterLeft, enemy.LetterRight}) {
    if (!letter) continue;
    letter->transform().SetLocalScale({0.3f, 0.3f, 1});
    if (TextMesh* eye = letter->GetComponent<TextMesh>()) eye->characterSize = 1;
  }
  visual.LetterLeft = enemy.LetterLeft ? enemy.LetterLeft->GetComponent<TextMesh>() : nullptr;
  visual.LetterRight = enemy.LetterRight ? enemy.LetterRight->GetComponent<TextMesh>() : nullptr;

  // A UI element: the visual puts it on the front layer, at a point of the world.
  GameObject& number = scene.CreateTemplate("HitReactionText");
  auto& numberRect = number.AddComponent<RectTransform>();
  numberRect.SetSizeDelta({320, 80});
  auto& label = number.AddComponent<TextLabel>();
  label.wrap = false;
  label.fontSize = 36;
  label.color = Color::Black();
  number.AddComponent<FadingDamageNumber>();
  visual.HitReactionText = &number;

  visual.RefCamera = engine.mainCamera();
  if (GameUIScript* ui = GameUIScript::Instance) {
    CanvasRenderMode* mode = ui->gameObject().GetComponent<CanvasRenderMode>();
    visual.RefCanvas = mode ? mode : &ui->gameObject().AddComponent<CanvasRenderMode>();
  }
}

}  // namespace

void AddEnemyVisual(Engine& engine, EnemyScript& enemy, EnemyVisualKind kind) {
  Scene& scene = engine.scene();
  HideEnemySprite(enemy);
  if (kind == EnemyVisualKind::Dragon)
    AddDragon(scene, enemy);
  else
    AddClassic(engine, scene, enemy);
}
