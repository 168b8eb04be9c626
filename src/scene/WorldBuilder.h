// WorldBuilder: the few builders the world's objects are made with (a sprite, a projectile
// template with its trail) and the contact layers that let projectiles touch the enemy
// and never each other.
#pragma once

#include <cstdint>
#include <string>

#include "combat/ProjectileScript.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

class Engine;

// Contact layers: projectiles touch the enemy, never each other.
constexpr std::uint32_t kLayerEnemy = 1u << 0;
constexpr std::uint32_t kLayerProjectile = 1u << 1;

struct WorldBuilder {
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

};
