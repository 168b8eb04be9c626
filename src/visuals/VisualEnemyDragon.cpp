// The dragon's look per level, its tints, overlays and shake, and its breakable parts.
#include "visuals/VisualEnemyDragon.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "combat/EnemyScript.h"
#include "combat/FlyWithGravity.h"
#include "core/PlayerController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "ui/GameUIScript.h"
#include "ui/layout/RelativeSizer.h"
#include "visuals/VisualCommon.h"

VisualEnemyDragon::VisualEnemyDragon(const VisualEnemyDragon& other)
    : Behaviour<VisualEnemyDragon>(other),
      Enemy(other.Enemy),
      Dragon(other.Dragon),
      CurrentKoefHitReaction(other.CurrentKoefHitReaction),
      SpeedHitReaction(other.SpeedHitReaction),
      EnemyBody(other.EnemyBody),
      ShiftVector(other.ShiftVector),
      SpeedShift(other.SpeedShift),
      Patch(other.Patch),
      Armor(other.Armor),
      Aced(other.Aced),
      BigHorn(other.BigHorn),
      SmallHornes(other.SmallHornes),
      MediumHorn(other.MediumHorn),
      Wing1(other.Wing1),
      Wing2(other.Wing2),
      Wing3(other.Wing3),
      Wing4(other.Wing4),
      AnimationController(other.AnimationController),
      Eyes1(other.Eyes1),
      Eyes2(other.Eyes2),
      Eyes3(other.Eyes3),
      Mouth(other.Mouth),
      MouthSmile(other.MouthSmile),
      MainColor(other.MainColor),
      ScaleFactor(other.ScaleFactor),
      DBigHorn(other.DBigHorn),
      DBigWindLeft(other.DBigWindLeft),
      DBigWindRigth(other.DBigWindRigth),
      DSmallWindLeft(other.DSmallWindLeft),
      DSmallWindRight(other.DSmallWindRight) {
  const DestructibleObject* theirs[] = {&other.DBigHorn, &other.DBigWindLeft, &other.DBigWindRigth,
                                        &other.DSmallWindLeft, &other.DSmallWindRight};
  DestructibleObject* ours[] = {&DBigHorn, &DBigWindLeft, &DBigWindRigth, &DSmallWindLeft, &DSmallWindRight};
  for (const DestructibleObject* d : other.DestrObjects)
    for (int i = 0; i < 5; ++i)
      if (d == theirs[i]) DestrObjects.push_back(ours[i]);
}

void VisualEnemyDragon::Start() {
  if (Enemy) {
    hitSubscription_ = Enemy->SubscribeHit(
        [this](const Vector3& position, float damage, bool critical) { HitReaction(position, damage, critical); });
    restartSubscription_ = Enemy->SubscribeRestart([this] { Restart(); });
  }
  DBigHorn = DestructibleObject(BigHorn, 0.9f, 0.8f);
  DBigWindLeft = DestructibleObject(Wing1, 0.7f, 0.6f);
  DBigWindRigth = DestructibleObject(Wing2, 0.5f, 0.4f);
  DSmallWindLeft = DestructibleObject(Wing3, 0.6f, 0.5f);
  DSmallWindRight = DestructibleObject(Wing4, 0.4f, 0.3f);
  DestrObjects = {&DBigHorn, &DBigWindLeft, &DBigWindRigth, &DSmallWindLeft, &DSmallWindRight};
}

// The enemy lives as long as we do (we hang under it), and at teardown every component
// hears OnDestroy while all the others still exist.
void VisualEnemyDragon::OnDestroy() {
  if (!Enemy) return;
  Enemy->UnsubscribeHit(hitSubscription_);
  Enemy->UnsubscribeRestart(restartSubscription_);
}

void VisualEnemyDragon::RemapReferences(const CloneMap& map) {
  Enemy = map.Map(Enemy);
  Dragon = map.Map(Dragon);
  AnimationController = map.Map(AnimationController);
  for (GameObject** o : {&EnemyBody, &Patch, &Armor, &Aced, &BigHorn, &SmallHornes, &MediumHorn, &Wing1, &Wing2,
                         &Wing3, &Wing4, &Eyes1, &Eyes2, &Eyes3, &Mouth, &MouthSmile})
    *o = map.Map(*o);
  for (DestructibleObject* d : {&DBigHorn, &DBigWindLeft, &DBigWindRigth, &DSmallWindLeft, &DSmallWindRight})
    d->Obj = map.Map(d->Obj);
}

void VisualEnemyDragon::Restart() {
  ResetVisual();
  VisualFromLvl(Enemy ? Enemy->Lvl : 1);
  SetDestructible();
}

namespace {

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void Tint(GameObject* eyes, const Color& c) {
  if (!eyes) return;
  if (SpriteRenderer* r = eyes->GetComponent<SpriteRenderer>()) r->color = c;
}

}  // namespace

void VisualEnemyDragon::ResetVisual() {
  for (GameObject* o : {BigHorn, MediumHorn, SmallHornes, Wing1, Wing2, Wing3, Wing4, Eyes1, Eyes2, Eyes3, Mouth,
                        MouthSmile})
    Show(o, false);
  for (GameObject* eyes : {Eyes1, Eyes2, Eyes3}) Tint(eyes, Color::White());
  ScaleFactor = 0.14f;
  if (AnimationController) AnimationController->SetEnabled(false);
}

void VisualEnemyDragon::VisualFromLvl(int Lvl) {
  MainColor = Lvl % 2 == 0 ? kDarkBody : Color::White();

  // Eyes: the plain pair, then the narrowed pair, then the glowing one in three colours.
  if (Lvl <= 8) {
    Show(Eyes1, true);
  } else if (Lvl <= 12) {
    Show(Eyes2, true);
  } else {
    Show(Eyes3, true);
    Tint(Eyes3, Lvl <= 14 ? Color::White() : Lvl <= 18 ? kYellowEyes : kRedEyes);
  }

  // Mouth: a smile while young, none in the middle levels, the fanged one from 25.
  if (Lvl >= 3 && Lvl <= 5) Show(MouthSmile, true);
  if (Lvl >= 25) Show(Mouth, true);

  // Horns.
  if (Lvl >= 7 && Lvl <= 8) Show(MediumHorn, true);
  if (Lvl >= 9 && Lvl <= 10) Show(SmallHornes, true);
  if (Lvl >= 11) Show(BigHorn, true);
  if (Lvl >= 17) Show(SmallHornes, true);

  // Wings: the small pair first, then the big pair, then both. Level 20 keeps the big
  // pair of the levels before it, so it has wings to flap and to lose like its neighbours.
  if (Lvl >= 5 && Lvl <= 8) {
    Show(Wing3, true);
    Show(Wing4, true);
  }
  if (Lvl >= 9) {
    Show(Wing1, true);
    Show(Wing2, true);
  }
  if (Lvl >= 21) {
    Show(Wing3, true);
    Show(Wing4, true);
  }

  if (Lvl >= 23) {
    ScaleFactor = 0.25f;
  } else if (Lvl >= 15) {
    ScaleFactor = 0.2f;
  } else if (Lvl >= 11) {
    ScaleFactor = 0.18f;
  } else if (Lvl >= 9) {
    ScaleFactor = 0.17f;
  } else if (Lvl >= 5) {
    ScaleFactor = 0.16f;
  }

  if (Lvl >= 5 && AnimationController) AnimationController->SetEnabled(true);

  if (Enemy)
    if (RelativeSizer* sizer = Enemy->gameObject().GetComponent<RelativeSizer>()) {
      sizer->RelWidth = ScaleFactor;
      sizer->UpdateSize();
    }
}

void VisualEnemyDragon::SetDestructible() {
  for (DestructibleObject* d : DestrObjects) d->Init();
}

void VisualEnemyDragon::Update() {
  const float dt = engine().time.deltaTime;

  // 1. Body tint: poison green (fading out over the second after it ends), then the red
  //    of a fresh hit on top.
  if (Dragon) {
    Color c = MainColor;
    if (Enemy && Enemy->RemainingTimeAced > -1) c = Color::Lerp(c, kPoisonColor, EffectStrength(Enemy->RemainingTimeAced));
    Dragon->color = Color::Lerp(c, kHitColor, CurrentKoefHitReaction);
  }

  // 2. Overlays.
  if (Enemy) {
    Show(Armor, Enemy->ModifyStats.ChanceGum > 0);
    Show(Patch, Enemy->RemainingTimeShiner > 0);
    Show(Aced, Enemy->RemainingTimeAced > 0);
  }

  // 3. The hit tint fades.
  CurrentKoefHitReaction = std::max(0.0f, CurrentKoefHitReaction - SpeedHitReaction * dt);

  // 4. Shake, damped once per frame.
  ShiftVector = (ShiftVector + SpeedShift * dt) * 0.75f;
  SpeedShift = SpeedShift * 0.75f;
  if (EnemyBody) EnemyBody->transform().SetLocalPosition(ShiftVector);
  punch_ = std::max(0.0f, punch_ - kPunchSpeed * dt);
  if (EnemyBody) {
    const float s = 1 + kPunchScale * punch_ * punch_;
    EnemyBody->transform().SetLocalScale({s, s, 1});
  }
  UpdateShake();

  // 5. Breakable parts, in list order. Before the enemy's first restart there are no hit
  //    points to compare with.
  if (Enemy && Enemy->MaxHitPoints > 0) {
    const float p = static_cast<float>(Enemy->HitPoints / Enemy->MaxHitPoints);
    for (DestructibleObject* d : DestrObjects) {
      const std::int32_t reaction = d->UpdateHpAndReaction(p);
      if (!d->Obj) continue;
      if (reaction == DestructibleObject::KnockOff) {
        KnockOff(*d->Obj);
      } else if (reaction == DestructibleObject::GrowBack) {
        d->Obj->SetActive(true);
        GrowIn(*d->Obj);
      }
    }
  }

  // 6. Nothing to flap without a wing.
  if (AnimationController) AnimationController->SetEnabled(AnyWingShown());
}

bool VisualEnemyDragon::AnyWingShown() const {
  for (GameObject* w : {Wing1, Wing2, Wing3, Wing4})
    if (w && w->activeSelf()) return true;
  return false;
}

void VisualEnemyDragon::KnockOff(GameObject& part) {
  Transform& from = part.transform();
  GameObject& copy = scene().Instantiate(part, from.position());
  Vector3 turn = copy.transform().localEulerAngles();
  turn.z = from.worldRotationZ();
  copy.transform().SetLocalEulerAngles(turn);
  copy.transform().SetLocalScale(from.lossyScale());
  if (PlayerController* pc = PlayerController::MyPlayer) copy.transform().SetParent(&pc->transform(), true);
  Random& random = engine().random;
  auto& fly = copy.AddComponent<FlyWithGravity>();
  const float sx = random.Range(-0.17f, 0.08f);
  const float sy = random.Range(0.09f, 0.34f);
  fly.Speed = {sx, sy, 0};
  fly.AngleRotation = random.Range(-500, 500);
  // The debris removes itself once this has passed, so broken parts never pile up.
  fly.LifeTime = 3;
  part.SetActive(false);
}

void VisualEnemyDragon::UpdateShake() {
  if (shakeFrames_ <= 0) return;
  Camera* camera = engine().mainCamera();
  if (!camera) {
    shakeFrames_ = 0;
    return;
  }
  --shakeFrames_;
  // Side to side, fading: the last frame puts the camera back where it rested.
  const int step = kShakeFrames - shakeFrames_;
  const float fade = std::pow(0.5f, static_cast<float>(step) / 4.0f);
  const float x = shakeFrames_ == 0 ? 0.0f : (step % 2 == 1 ? 1.0f : -1.0f) * kShakeAmplitude * fade;
  const float y = shakeFrames_ == 0 ? 0.0f : (step % 4 < 2 ? 0.5f : -0.5f) * kShakeAmplitude * fade;
  camera->transform().SetPosition(cameraHome_ + Vector3(x, y, 0));
}

void VisualEnemyDragon::GrowIn(GameObject& part) {
  // Routines may overlap; each simply writes the scale it has reached, 21 frames long.
  GameObject* target = &part;
  auto i = std::make_shared<int>(0);
  StartSequence([target, i]() -> Wait {
    if (*i > 20) return Wait::Finish();
    const float s = 0.05f * static_cast<float>(*i);
    target->transform().SetLocalScale({s, s, s});
    ++*i;
    return Wait::NextFrame();
  });
}

VisualEnemyDragon::HitText VisualEnemyDragon::HitTextFor(float Damage, bool bIsCritical) {
  HitText t;
  // Bold white digits in a dark rim (the fly-off template's) read over the sky, the
  // clouds and the enemy alike; a critical hit is larger, gold and exclaimed.
  t.text = DamageText(Damage) + (bIsCritical ? "!" : "");
  t.color = bIsCritical ? Color(1, 0.78f, 0.2f, 1) : Color::White();
  t.speed = bIsCritical ? 80.0f : 140.0f;
  t.lifeTime = bIsCritical ? 1.4f : 0.8f;
  t.fontSize = bIsCritical ? 62 : 42;
  return t;
}

void VisualEnemyDragon::HitReaction(const Vector3& HitPosition, float Damage, bool bIsCritical) {
  // A hit exactly at our position has no direction: it shakes nothing, rather than
  // normalising a zero vector into NaNs that would make the body vanish.
  const Vector3 away = transform().position() - HitPosition;
  const float length = away.Magnitude();
  const Vector3 d = length > 1e-6f ? away / length : Vector3{};
  CurrentKoefHitReaction = 1;
  SpeedShift = d * 8;
  if (!engine().accessibility.reduceMotion) {
    punch_ = 1;
    if (bIsCritical) {
      // One shake at a time: a second critical hit starts it again from the same rest.
      Camera* camera = engine().mainCamera();
      if (camera && shakeFrames_ == 0) cameraHome_ = camera->transform().position();
      if (camera) shakeFrames_ = kShakeFrames;
    }
  }

  const float dx = engine().random.Range(0.4f, 2.4f);
  if (GameUIScript* ui = GameUIScript::Instance) {
    const HitText t = HitTextFor(Damage, bIsCritical);
    ui->CreateFlyOffText(HitPosition + Vector3(dx, 0.5f, 0), t.text, t.color, t.speed, t.lifeTime, t.fontSize);
  }
}
