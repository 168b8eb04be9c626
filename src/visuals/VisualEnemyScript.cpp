// The classic face: smile, tints, shell outline, bruise, magnetic field, damage numbers
// and the camera shake of critical hits.
#include "visuals/VisualEnemyScript.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "combat/EnemyScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/shapes/VectorShape.h"
#include "platform/ui/TextLabel.h"
#include "ui/GameUIScript.h"
#include "visuals/CanvasRenderMode.h"
#include "visuals/VisualCommon.h"

void VisualEnemyScript::Start() {
  if (Enemy) {
    restartSubscription_ = Enemy->SubscribeRestart([this] { Refresh(); });
    hitSubscription_ = Enemy->SubscribeHit(
        [this](const Vector3& position, float damage, bool critical) { HitReaction(position, damage, critical); });
    deathSubscription_ = Enemy->SubscribeDeath([this](EnemyScript& enemy) { Death(enemy); });
  }
  Refresh();
}

// The enemy outlives us (we hang under it), and at teardown every component hears
// OnDestroy while all the others still exist.
void VisualEnemyScript::OnDestroy() {
  if (!Enemy) return;
  Enemy->UnsubscribeRestart(restartSubscription_);
  Enemy->UnsubscribeHit(hitSubscription_);
  Enemy->UnsubscribeDeath(deathSubscription_);
}

void VisualEnemyScript::RemapReferences(const CloneMap& map) {
  Enemy = map.Map(Enemy);
  LetterLeft = map.Map(LetterLeft);
  LetterRight = map.Map(LetterRight);
  Smile = map.Map(Smile);
  Shiner = map.Map(Shiner);
  MagneticField = map.Map(MagneticField);
  RefCamera = map.Map(RefCamera);
  RefCanvas = map.Map(RefCanvas);
}

void VisualEnemyScript::Refresh() {
  if (!Enemy) return;
  const std::string level = EnemyScript::GetTextFromLvl(Enemy->Lvl);
  if (!eyeRestKnown_) {
    eyeRest_[0] = LetterLeft ? LetterLeft->transform().localScale() : Vector3{1, 1, 1};
    eyeRest_[1] = LetterRight ? LetterRight->transform().localScale() : Vector3{1, 1, 1};
    eyeRestKnown_ = true;
  }
  int i = 0;
  for (TextMesh* eye : {LetterLeft, LetterRight}) {
    const Vector3 rest = eyeRest_[i++];
    if (!eye) continue;
    eye->text = level;
    eye->sortingOrder = 1;
    FitEye(*eye, rest);
  }
}

void VisualEnemyScript::FitEye(TextMesh& eye, const Vector3& rest) {
  // From level 10 on two eyes of full-size digits would run together ("2020"), and three
  // digits would spill over the face: a longer number is drawn smaller instead, so both
  // stay two numbers inside the face up to the last level.
  const float width = static_cast<float>(eye.text.size()) * kDigitAdvance * rest.x;
  const float fit = width > kEyeWidth ? kEyeWidth / width : 1.0f;
  eye.transform().SetLocalScale({rest.x * fit, rest.y * fit, rest.z});
}

void VisualEnemyScript::Death(EnemyScript& /*Enemy*/) {
  // The restart that follows every death refreshes the face; nothing shows the death itself.
}

void VisualEnemyScript::Update() {
  UpdateSmile();
  UpdateAced();
  UpdateGum();
  UpdateShiner();
  UpdateMiss();
  CurrentKoefHitReaction = std::max(0.0f, CurrentKoefHitReaction - SpeedHitReaction * engine().time.deltaTime);
}

void VisualEnemyScript::UpdateSmile() {
  if (!Smile || !Enemy) return;
  const float p = Enemy->MaxHitPoints > 0 ? static_cast<float>(Enemy->HitPoints / Enemy->MaxHitPoints) : 0.0f;
  std::vector<QuadraticSegment> segments = Smile->segments(0);
  if (segments.size() < 2) segments.resize(2);
  // Full health bends the curve down (a smile), none bends it up (a frown).
  segments[0] = {{-0.22f, 0, 0}, {0, 0.12f - 0.24f * p, 0}, {0.22f, 0, 0}};
  // The second segment is folded into the end point: it draws nothing.
  segments[1] = {{0.22f, 0, 0}, {0.22f, 0, 0}, {0.22f, 0, 0}};
  Smile->SetSegments(std::move(segments), 0);
}

void VisualEnemyScript::UpdateAced() {
  VectorShape* body = gameObject().GetComponent<VectorShape>();
  if (!body) return;
  Color c = kBodyColor;
  if (Enemy && Enemy->RemainingTimeAced > -1) c = Color::Lerp(c, kPoisonColor, EffectStrength(Enemy->RemainingTimeAced));
  body->SetFillColor(Color::Lerp(c, kHitColor, CurrentKoefHitReaction));
}

void VisualEnemyScript::UpdateGum() {
  VectorShape* body = gameObject().GetComponent<VectorShape>();
  if (!body || !Enemy) return;
  body->SetOutlineColor(Color::Black());
  float k = Enemy->ModifyStats.ChanceGum == 0 ? 0.0f : 1.0f;
  // The shell grows back over the second after the spikes wear off.
  const float u = Enemy->RemainingTimeUnGum;
  if (k == 1 && u > -1 && u < 0) k = -u;
  k = std::clamp(k, 0.0f, 1.0f);
  body->SetOutlineWidth(0.1f * k);
}

void VisualEnemyScript::UpdateShiner() {
  if (!Enemy) return;
  const float f = EffectStrength(Enemy->RemainingTimeShiner);
  if (Shiner) Shiner->SetFillColor({0.5f, 0, 0.5f, f});
  if (LetterLeft) LetterLeft->characterSize = 1 - 0.25f * f;
}

void VisualEnemyScript::UpdateMiss() {
  if (MagneticField && Enemy) MagneticField->SetActive(Enemy->BaseStats.ChanceMiss > 0);
}

void VisualEnemyScript::HitReaction(const Vector3& /*HitPosition*/, float Damage, bool bIsCritical) {
  // A player who asked for less motion gets no shaking screen.
  if (bIsCritical && !engine().accessibility.reduceMotion) Shake();
  CurrentKoefHitReaction = 1;
  if (!HitReactionText) return;

  // On the front layer, where the UI draws it over the world.
  GameUIScript* ui = GameUIScript::Instance;
  Transform* layer = ui && ui->CanvasFrontRef ? &ui->CanvasFrontRef->transform() : nullptr;
  GameObject& number = scene().Instantiate(*HitReactionText, layer);
  Random& random = engine().random;
  const float dx = random.Range(-1, 1);
  const float dy = random.Range(1, 1.3f);
  const Vector3 at = Enemy ? Enemy->transform().position() : transform().position();
  number.transform().SetPosition(at + Vector3(dx, dy, 0));
  if (TextLabel* label = number.GetComponentInChildren<TextLabel>(true)) {
    label->text = DamageText(Damage);
    if (bIsCritical) {
      label->fontSize = 50;
      label->bold = true;
      label->color = kCriticalTextColor;
    }
  }
}

void VisualEnemyScript::Shake() {
  // Nine frames: right, back, left, back; several shakes may run side by side.
  auto i = std::make_shared<int>(0);
  Camera* camera = RefCamera;
  CanvasRenderMode* canvas = RefCanvas;
  StartSequence([i, camera, canvas]() -> Wait {
    if (*i > 8) return Wait::Finish();
    const int phase = *i % 4;
    const float x = phase == 1 ? 0.1f : phase == 3 ? -0.1f : 0.0f;
    if (camera) camera->transform().SetPosition({kCameraHome.x + x, kCameraHome.y, kCameraHome.z});
    if (canvas) canvas->renderMode = CanvasRenderMode::Mode::WorldSpace;
    ++*i;
    return Wait::NextFrame();
  });
}
