/*
 * Keeps a playing flag and a play count; it produces no sound itself.
 */
#include "platform/AudioSource.h"

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  playing_ = true;
  ++playCount_;
}

void AudioSource::Stop() { playing_ = false; }
