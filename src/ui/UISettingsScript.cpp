// Sound and music switching (the music tapes' volumes are then kept by the UI root each
// frame), the captions that show the switches' state, and the version line.
#include "ui/UISettingsScript.h"

#include <string>
#include <vector>

#include "core/PlayerController.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/GameUIScript.h"

namespace {
// "Версия 0.1.0" in the current language; nothing without a version.
std::string VersionText(const std::string& version) {
  if (version.empty()) return "";
  return FormatText(Translator::Translate("Версия {0}"), std::vector<std::string>{version});
}

void Caption(Button* button, const char* on, const char* off, bool state) {
  if (!button) return;
  if (TextLabel* label = button->gameObject().GetComponentInChildren<TextLabel>())
    label->text = Translator::Translate(state ? on : off);
}
}  // namespace

void UISettingsScript::Start() {
  if (Sound) Sound->onClick.Subscribe([this] { PressSound(); });
  if (Music) Music->onClick.Subscribe([this] { PressMusic(); });
  if (TextVersion) TextVersion->text = VersionText(engine().application.version);
  Update();
}

void UISettingsScript::Update() {
  const PlayerController* pc = PlayerController::MyPlayer;
  Caption(Sound, "Звук: вкл", "Звук: выкл", pc ? pc->bSoundOn : true);
  Caption(Music, "Музыка: вкл", "Музыка: выкл", GameUIScript::Instance ? GameUIScript::Instance->IsMusicOn() : true);
}

void UISettingsScript::PressSound() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  pc->bSoundOn = !pc->bSoundOn;
  const float volume = pc->bSoundOn ? 1.0f : 0.0f;
  for (AudioSource* source : scene().FindObjectsOfType<AudioSource>(true)) source->volume = volume;
}

void UISettingsScript::PressMusic() {
  if (GameUIScript* ui = GameUIScript::Instance) ui->SetMusicOn(!ui->IsMusicOn());
}

void UISettingsScript::RemapReferences(const CloneMap& map) {
  Sound = map.Map(Sound);
  Music = map.Map(Music);
  TextVersion = map.Map(TextVersion);
}
