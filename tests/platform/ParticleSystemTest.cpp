// The particle emitter: emission at its rate up to its bound, particles flying from where
// and how they were emitted under gravity, expiring after their lifetime in emission order,
// also when the lifetime changes while some are out, and living out a stop.
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace {

struct Emitter : EngineFixture {
  ParticleSystem* p = nullptr;
  Emitter() {
    GameObject& o = scene().CreateObject("Emitter");
    o.transform().SetLocalPosition({1, 2, 0});
    p = &o.AddComponent<ParticleSystem>();
    p->emissionRate = 60;  // one a frame at 60 frames a second
    p->lifetime = 0.5f;
    p->speed = 2;
    p->spreadDegrees = 0;
    p->direction = {1, 0, 0};
    p->gravity = 10;
    p->maxParticles = 100;
    scene().Load();
    p->Play();
  }
};

}  // namespace

TEST(ParticleSystem, ParticlesFlyFromWhereTheyWereEmittedAndExpireAfterTheirLifetime) {
  Emitter e;
  e.Frames(1);
  ASSERT_EQ(e.p->particles().size(), 1u);
  const ParticleSystem::Particle first = e.p->particles()[0];
  EXPECT_EQ(first.position, Vector3(1, 2, 0));
  EXPECT_NEAR(first.velocity.x, 2, 1e-5f);
  EXPECT_NEAR(first.velocity.y, 0, 1e-5f);
  e.Frames(18);  // 0.3 s after the first one's emission
  const float t = e.p->AgeOf(e.p->particles()[0]);
  EXPECT_NEAR(t, 0.3f, 1e-4f);
  const Vector3 at = e.p->PositionOf(e.p->particles()[0]);
  EXPECT_NEAR(at.x, 1 + 2 * t, 1e-4f);
  EXPECT_NEAR(at.y, 2 - 0.5f * 10 * t * t, 1e-4f);
  EXPECT_EQ(e.p->particles().size(), 19u);
  e.Frames(60);  // a steady state: as many out as a lifetime holds, the oldest first
  EXPECT_NEAR(static_cast<float>(e.p->particles().size()), 30, 1);
  for (std::size_t i = 1; i < e.p->particles().size(); ++i)
    EXPECT_GE(e.p->AgeOf(e.p->particles()[i - 1]), e.p->AgeOf(e.p->particles()[i]));
  for (const auto& q : e.p->particles()) EXPECT_LT(e.p->AgeOf(q), 0.5f);
}

TEST(ParticleSystem, ALifetimeChangedWhileParticlesAreOutExpiresEachByItsOwn) {
  Emitter e;
  e.Frames(12);  // twelve long-lived particles
  e.p->lifetime = 0.05f;
  e.Frames(6);   // six short-lived ones after them, the first of which expire first
  for (const auto& q : e.p->particles()) EXPECT_LT(e.p->AgeOf(q), q.lifetime);
  std::size_t longLived = 0;
  for (const auto& q : e.p->particles()) longLived += q.lifetime == 0.5f ? 1 : 0;
  EXPECT_EQ(longLived, 12u);
  EXPECT_LT(e.p->particles().size(), 18u);
}

TEST(ParticleSystem, AStoppedSystemsParticlesLiveOutAndTheBoundHolds) {
  Emitter e;
  e.p->maxParticles = 5;
  e.Frames(20);
  EXPECT_EQ(e.p->particles().size(), 5u);
  e.p->Stop();
  EXPECT_TRUE(e.p->isPlaying());
  e.Frames(40);
  EXPECT_TRUE(e.p->particles().empty());
  EXPECT_FALSE(e.p->isPlaying());
}
