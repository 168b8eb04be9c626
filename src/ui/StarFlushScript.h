// StarFlushScript: the gift star: a flashing icon, faster every five seconds, that offers
// a money reward for an advert. It goes after its lifetime or when tapped, and either way
// starts the HUD's gift timer again.
#pragma once

#include "platform/Component.h"

class Button;
class GameObject;
class Image;
class TextLabel;

class StarFlushScript : public Behaviour<StarFlushScript> {
 public:
  static constexpr float kLifeTime = 20;

  Image* FlushImage = nullptr;
  GameObject* Obj = nullptr;  // the star object to remove
  TextLabel* text = nullptr;
  float RemaningLifeTime = kLifeTime;
  Button* ButtonStarAds = nullptr;

  void ReInit() { RemaningLifeTime = kLifeTime; }
  // The opacity of the flash at t seconds since the star appeared.
  static float FlushAlpha(float t);

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void PressStar();
  void ReArmAndRemove();
  bool removed_ = false;
};
