// GameClips: the table of the game's clips and the other names the panels give them, made
// all at once or a step at a time.
#include "scene/content/GameClips.h"

#include "scene/content/BackgroundMusic.h"
#include "scene/content/SoundEffects.h"

GameClipSynthesis::GameClipSynthesis(int rate) : rate_(rate), music_(rate) {}

bool GameClipSynthesis::Step() {
  if (done_) return true;
  if (!effects_) {
    clips_.Add("Audio/Shot", GameSounds::Shot(rate_));
    clips_.Add("Audio/Hit", GameSounds::Hit(rate_));
    clips_.Add("Audio/CriticalHit", GameSounds::CriticalHit(rate_));
    clips_.Add("Audio/Purchase", GameSounds::Purchase(rate_));
    clips_.Add("Audio/Coin", GameSounds::Coin(rate_));
    clips_.Add("Audio/Click", GameSounds::Click(rate_));
    clips_.Add("Audio/Overheat", GameSounds::Overheat(rate_));
    clips_.Add("Audio/Cooling", GameSounds::Cooling(rate_));
    clips_.Add("Audio/Nitro", GameSounds::NitroLoop(rate_));
    clips_.Add("Audio/LevelUp", GameSounds::LevelUp(rate_));
    // The names the panels use for the same sounds.
    clips_.AddAlias("Audio/Upgrade", "Audio/Purchase");
    clips_.AddAlias("Audio/Cash", "Audio/Coin");
    effects_ = true;
    return false;
  }
  if (music_.AddBar()) return false;
  clips_.Add("Audio/BackMusic1", music_.Finish());
  done_ = true;
  return true;
}

ClipLibrary SynthesizeGameClips(int rate) {
  GameClipSynthesis synthesis(rate);
  while (!synthesis.Step()) {
  }
  return synthesis.Take();
}
