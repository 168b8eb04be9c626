// UISettingsScript: the settings panel, a list of switches each saying its state in words
// and in its picture: sound on and off for every source in the scene, music on and off,
// the text size, high contrast and reduced motion; the save's ways in and out of the
// game: its code copied to the clipboard or written to a file, and a code pasted or read
// from a file put in the save's place once the player confirms (only the ways the front
// end offers are shown, SaveTransfer); the version of the running build at its foot,
// whose line is also the hidden switch of the developer mode.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"

class Button;
class Image;
class TextLabel;

class UISettingsScript : public Behaviour<UISettingsScript> {
 public:
  static constexpr const char* FileName = "overheat-save.txt";

  Button* Sound = nullptr;
  Button* Music = nullptr;
  Image* SoundIcon = nullptr;  // a speaker, struck through while the sound is off
  Image* MusicIcon = nullptr;
  Button* TextSize = nullptr;
  Button* HighContrast = nullptr;
  Button* ReduceMotion = nullptr;
  // Shows the application's version when the front end that started the game gave one;
  // a player reporting a fault reads it from here. Pressed five times in a row, it
  // switches the developer mode (DisplaySettings).
  TextLabel* TextVersion = nullptr;
  GameObject* SaveCaption = nullptr;   // the heading of the save's ways, hidden with them
  GameObject* ClipboardRow = nullptr;  // the row of ButtonCopySave and ButtonPasteSave
  GameObject* FileRow = nullptr;       // the row of ButtonSaveFile and ButtonLoadFile
  Button* ButtonCopySave = nullptr;
  Button* ButtonPasteSave = nullptr;
  Button* ButtonSaveFile = nullptr;
  Button* ButtonLoadFile = nullptr;

  UISettingsScript() = default;
  UISettingsScript(const UISettingsScript& other);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void PressSound();
  void PressMusic();
  void PressCopySave();
  void PressPasteSave();
  void PressSaveFile();
  void PressLoadFile();
  void PressTextSize();
  void PressHighContrast();
  void PressReduceMotion();
  void PressVersion();
  void RemapReferences(const CloneMap& map) override;

  // The whole save as it stands now, as one line of text (SaveCode).
  std::string CurrentCode();

 private:
  // A code brought in: refused with a window saying why, or put in the save's place once
  // the player says yes.
  void Offer(const std::string& text, bool fromFile);
  // A row of the list the front end does not offer: hidden, and the panel shorter by it.
  void HideRow(GameObject* row);

  // Answers may come after the panel is gone; they then do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
