// GameClips: the table of the game's clips and the other names the panels give them.
#include "scene/content/GameClips.h"

#include "scene/content/BackgroundMusic.h"
#include "scene/content/SoundEffects.h"

ClipLibrary SynthesizeGameClips(int rate) {
  ClipLibrary lib;
  lib.Add("Audio/Shot", GameSounds::Shot(rate));
  lib.Add("Audio/Hit", GameSounds::Hit(rate));
  lib.Add("Audio/CriticalHit", GameSounds::CriticalHit(rate));
  lib.Add("Audio/Purchase", GameSounds::Purchase(rate));
  lib.Add("Audio/Coin", GameSounds::Coin(rate));
  lib.Add("Audio/Click", GameSounds::Click(rate));
  lib.Add("Audio/Overheat", GameSounds::Overheat(rate));
  lib.Add("Audio/Cooling", GameSounds::Cooling(rate));
  lib.Add("Audio/Nitro", GameSounds::NitroLoop(rate));
  lib.Add("Audio/LevelUp", GameSounds::LevelUp(rate));
  lib.Add("Audio/BackMusic1", GameSounds::MusicLoop(rate));
  // The names the panels use for the same sounds.
  lib.AddAlias("Audio/Upgrade", "Audio/Purchase");
  lib.AddAlias("Audio/Cash", "Audio/Coin");
  return lib;
}
