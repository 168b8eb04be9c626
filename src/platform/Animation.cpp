/*
 * Times a one-shot play: Play restarts the clock and Update adds frame time until duration is
 * reached.
 */
#include "platform/Animation.h"

#include "platform/Engine.h"

void Animation::Play() {
  playing_ = true;
  elapsed_ = 0;
  ++playCount_;
}

void Animation::Stop() { playing_ = false; }

void Animation::Update() {
  if (!playing_) return;
  elapsed_ += engine().time.deltaTime;
  if (elapsed_ >= duration) playing_ = false;
}
