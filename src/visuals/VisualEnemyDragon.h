// VisualEnemyDragon: draws the enemy as a dragon of sprite parts whose look follows its level;
// it tints for poison and hits, shakes away from hits, and loses and regrows horns and wings
// with the enemy's hit points. It only reads the enemy; no game state changes here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"
#include "visuals/DestructibleObject.h"

class EnemyScript;
class GameObject;
class SpriteRenderer;

class VisualEnemyDragon : public Behaviour<VisualEnemyDragon> {
 public:
  VisualEnemyDragon() = default;
  // The copy's records are its own; its list points at them, not at the original's.
  VisualEnemyDragon(const VisualEnemyDragon& other);

  EnemyScript* Enemy = nullptr;
  SpriteRenderer* Dragon = nullptr;  // the body sprite, tinted here
  float CurrentKoefHitReaction = 0;  // 0..1, set to 1 by a hit
  float SpeedHitReaction = 5;        // per second: a full tint fades in 0.2 s
  GameObject* EnemyBody = nullptr;   // shifted by hits (its local position is ours)
  Vector3 ShiftVector;
  Vector3 SpeedShift;
  GameObject* Patch = nullptr;  // shown while bruised
  GameObject* Armor = nullptr;  // shown while the rubber shell is on
  GameObject* Aced = nullptr;   // shown while poisoned
  GameObject* BigHorn = nullptr;
  GameObject* SmallHornes = nullptr;
  GameObject* MediumHorn = nullptr;
  GameObject* Wing1 = nullptr;  // 1 and 2: the big pair
  GameObject* Wing2 = nullptr;
  GameObject* Wing3 = nullptr;  // 3 and 4: the small pair
  GameObject* Wing4 = nullptr;
  // The wing animation; any component will do, only its enabled flag is driven.
  Component* AnimationController = nullptr;
  GameObject* Eyes1 = nullptr;
  GameObject* Eyes2 = nullptr;
  GameObject* Eyes3 = nullptr;
  GameObject* Mouth = nullptr;
  GameObject* MouthSmile = nullptr;
  Color MainColor = Color::White();
  float ScaleFactor = 0.14f;  // the enemy's share of the canvas width at this level
  std::vector<DestructibleObject*> DestrObjects;  // the five breakable parts, in order
  DestructibleObject DBigHorn;
  DestructibleObject DBigWindLeft;
  DestructibleObject DBigWindRigth;
  DestructibleObject DSmallWindLeft;
  DestructibleObject DSmallWindRight;

  // The colours the body blends toward.
  static constexpr Color kPoisonColor{0.4f, 0.7f, 0.4f, 1};
  static constexpr Color kHitColor{1, 0.2f, 0.2f, 1};
  static constexpr Color kDarkBody{0.2f, 0.2f, 0.2f, 1};
  static constexpr Color kYellowEyes{1, 0.92f, 0.016f, 1};
  static constexpr Color kRedEyes{1, 0, 0, 1};

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

  void Restart();
  void HitReaction(const Vector3& HitPosition, float Damage, bool bIsCritical);

  void ResetVisual();
  void VisualFromLvl(int Lvl);
  void SetDestructible();

  // What a hit asks the UI to show above it.
  struct HitText {
    std::string text;
    Color color;
    float speed = 0;
    float lifeTime = 0;
    std::int32_t fontSize = 0;
  };
  static HitText HitTextFor(float Damage, bool bIsCritical);

  // The feel of a hit beyond the tint: the body swells a little and settles (the flash),
  // and a critical hit shakes the screen for a few frames. Neither plays when the player
  // asks for less motion.
  static constexpr float kPunchScale = 0.1f;      // the swell, as a share of the body
  static constexpr float kPunchSpeed = 7;         // per second, back to rest
  static constexpr int kShakeFrames = 10;
  static constexpr float kShakeAmplitude = 0.12f;  // world units, halving every four frames
  float punch() const { return punch_; }
  int shakeFramesLeft() const { return shakeFrames_; }

 private:
  void KnockOff(GameObject& part);
  void GrowIn(GameObject& part);
  bool AnyWingShown() const;

  void UpdateShake();

  SubscriptionId hitSubscription_ = 0;
  SubscriptionId restartSubscription_ = 0;
  float punch_ = 0;
  int shakeFrames_ = 0;
  Vector3 cameraHome_;
};
