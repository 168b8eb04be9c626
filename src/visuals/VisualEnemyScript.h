// VisualEnemyScript: the classic enemy, a vector face with the level in its eyes, a mouth
// that turns from smile to frown as hit points fall, tints, a shell outline, a bruise, a
// magnetic field, floating damage numbers and a camera shake. It only reads the enemy.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"

class Camera;
class CanvasRenderMode;
class EnemyScript;
class GameObject;
class TextMesh;
class VectorShape;

class VisualEnemyScript : public Behaviour<VisualEnemyScript> {
 public:
  EnemyScript* Enemy = nullptr;
  TextMesh* LetterLeft = nullptr;   // the eyes
  TextMesh* LetterRight = nullptr;
  VectorShape* Smile = nullptr;     // the mouth: a path of at least two segments
  VectorShape* Shiner = nullptr;    // the bruise overlay
  GameObject* MagneticField = nullptr;
  Camera* RefCamera = nullptr;
  CanvasRenderMode* RefCanvas = nullptr;
  float CurrentKoefHitReaction = 0;  // 0..1, set to 1 by a hit
  static constexpr float SpeedHitReaction = 5;  // per second, fixed
  GameObject* HitReactionText = nullptr;  // template of the floating damage number

  static constexpr Color kBodyColor{0.4f, 0.4f, 0.4f, 1};
  static constexpr Color kPoisonColor{0.4f, 0.7f, 0.4f, 1};
  static constexpr Color kHitColor{0.4f, 0.2f, 0.2f, 1};
  static constexpr Color kCriticalTextColor{0.7f, 0, 0, 1};
  // Where the shake assumes the camera rests.
  static constexpr Vector3 kCameraHome{0, 0, -10};

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

  void Refresh();
  void Death(EnemyScript& Enemy);
  void HitReaction(const Vector3& HitPosition, float Damage, bool bIsCritical);
  void Shake();

  void UpdateSmile();
  void UpdateAced();
  void UpdateGum();
  void UpdateShiner();
  void UpdateMiss();

 private:
  // Each eye keeps to its half of the face: its text at most this wide, in the face's
  // units (the face is 1 across), and a digit about this wide in heights of its text.
  static constexpr float kEyeWidth = 0.3f;
  static constexpr float kDigitAdvance = 0.64f;
  void FitEye(TextMesh& eye, const Vector3& rest);

  // The eyes' scales as the scene set them, for a one-digit level.
  Vector3 eyeRest_[2];
  bool eyeRestKnown_ = false;
  SubscriptionId restartSubscription_ = 0;
  SubscriptionId hitSubscription_ = 0;
  SubscriptionId deathSubscription_ = 0;
};
