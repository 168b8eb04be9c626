// Sound switching: the music tapes' volumes are then kept by the UI root each frame.
#include "ui/UISettingsScript.h"

#include "core/PlayerController.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

void UISettingsScript::Start() {
  if (Sound) Sound->onClick.Subscribe([this] { PressSound(); });
  if (Music) Music->onClick.Subscribe([this] { PressMusic(); });
}

void UISettingsScript::PressSound() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  pc->bSoundOn = !pc->bSoundOn;
  const float volume = pc->bSoundOn ? 1.0f : 0.0f;
  for (AudioSource* source : scene().FindObjectsOfType<AudioSource>(true)) source->volume = volume;
}

void UISettingsScript::PressMusic() {}

void UISettingsScript::RemapReferences(const CloneMap& map) {
  Sound = map.Map(Sound);
  Music = map.Map(Music);
}
