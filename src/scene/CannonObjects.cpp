// The cannon's object with its projectiles, and the mini-cannons'.
#include "scene/CannonObjects.h"

#include <string>

#include "combat/CannonScript.h"
#include "combat/MiniCannon.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"
#include "scene/WorldBuilder.h"

// Builds the cannon as one object with a muzzle and a smoke child, then links its parts to
// CannonScript by pointer. It fills in parts.cannon, so a builder that reads that field, as the
// nitro button's does, has to run after this one.
void BuildCannon(WorldBuilder& b, GameSceneParts& parts) {
  Scene& scene = b.scene;

  // The cannon: a tap on it fires.
  GameObject& cannon = b.Sprite("Cannon", "Images/Cannon", {-3.2f, -5.5f, 0}, {2.6f, 1.8f, 0}, 10);
  auto& cannonCollider = cannon.AddComponent<Collider>();
  cannonCollider.shape = Collider::Shape::Box;
  cannonCollider.size = {2.8f, 2.4f, 0};
  // The box is there for taps. With no layer bits and no contact bits it stays out of the
  // projectile contacts that the enemy's collider is set up for.
  cannonCollider.layerBits = 0;
  cannonCollider.contactMask = 0;
  auto& animation = cannon.AddComponent<Animation>();
  auto& sound = cannon.AddComponent<AudioSource>();
  sound.clip = "Audio/Overheat";
  parts.cannon = &cannon.AddComponent<CannonScript>();
  parts.cannon->CannonAnimation = &animation;
  parts.cannon->CannonSound = &sound;
  // As a child of the cannon, the muzzle keeps its local offset when the cannon moves or turns.
  GameObject& muzzle = scene.CreateObject("BulletEmmiter", &cannon.transform());
  muzzle.transform().SetLocalPosition({1.1f, 0.45f, 0});
  parts.cannon->BulletEmmiter = &muzzle;
  GameObject& smoke = scene.CreateObject("Smoke", &cannon.transform());
  smoke.transform().SetLocalPosition({0.6f, 0.6f, 0});
  auto& smokeParticles = smoke.AddComponent<ParticleSystem>();
  // At 12 puffs a second living 1.2 seconds each, about 14 are alive at once, well under the cap
  // of 40 set below. Raising the rate or the lifetime much further would make the cap cut the
  // smoke short.
  smokeParticles.emissionRate = 12;
  smokeParticles.lifetime = 1.2f;
  smokeParticles.speed = 1.2f;
  smokeParticles.size = 0.45f;
  smokeParticles.startColor = {0.55f, 0.55f, 0.6f, 0.8f};
  // Alpha falls from 0.8 to 0 over a puff's life, so it fades out instead of vanishing suddenly.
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
}

std::array<GameObject*, 5> BuildMiniCannons(WorldBuilder& b) {
  Scene& scene = b.scene;

  // Mini-cannons: four bought with money, with growing damage factors, and the golden
  // one of the AdsCoin perk. Each starts hidden until the controller activates it.
  struct MiniSpec {
    const char* name;
    Vector3 position;
    float amplify;
    const char* sprite;
  };
  // The row order is a contract: row i becomes element i of the returned array, so the golden
  // cannon must stay last, at index 4.
  const MiniSpec minis[] = {{"MiniCannon1", {-4.6f, -3.3f, 0}, 1.0f, "Images/MiniCannon"},
                            {"MiniCannon2", {-2.1f, -3.6f, 0}, 1.1f, "Images/MiniCannon"},
                            {"MiniCannon3", {-4.7f, -1.6f, 0}, 1.2f, "Images/MiniCannon"},
                            {"MiniCannon4", {-2.4f, -1.9f, 0}, 1.4f, "Images/MiniCannon"},
                            {"MiniCannonFromAds", {-3.5f, 0.0f, 0}, 1.5f, "Images/MiniCannonGold"}};
  std::array<GameObject*, 5> miniObjects{};
  // The 5 is repeated in the loop and in the array type. A sixth row added to the table alone
  // would never be built.
  for (int i = 0; i < 5; ++i) {
    GameObject& o = b.Sprite(minis[i].name, minis[i].sprite, minis[i].position, {1.1f, 0.8f, 0}, 9);
    auto& a = o.AddComponent<Animation>();
    auto& m = o.AddComponent<MiniCannon>();
    m.AmplifyDamageModifier = minis[i].amplify;
    m.CannonAnimation = &a;
    // Names run from "Mini1" to "Mini5", so each mini-cannon has a template of its own even though
    // the numbers and colour are the same.
    m.ProjectileSimple = b.Projectile(std::string("Mini") + std::to_string(i + 1), 0.12f, {1, 0.9f, 0.6f, 0.7f});
    // This child has the same name as the big cannon's muzzle, so the pointer stored below, not
    // the name, tells them apart.
    GameObject& mm = scene.CreateObject("BulletEmmiter", &o.transform());
    mm.transform().SetLocalPosition({0.5f, 0.2f, 0});
    m.BulletEmmiter = &mm;
    miniObjects[i] = &o;
  }
  return miniObjects;
}
