// Animation: a short procedural animation (a punch of the object's scale) that a
// component restarts with Stop() then Play(), as the game does on every shot.
#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class Animation : public Behaviour<Animation> {
 public:
  float duration = 0.15f;
  float punch = 0.12f;  // how much bigger the object gets at the peak

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  int playCount() const { return playCount_; }

  void Update() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0;
  int playCount_ = 0;
};
