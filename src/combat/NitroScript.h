// NitroScript: the liquid-nitro button. While it is held the cannon spends nitro and
// cools; it shows the nitro stock and stays hidden until the nitro stat is bought.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class AudioSource;
class CannonScript;
class GameObject;
class Image;
class PointerHandler;
class Slider;

class NitroScript : public Behaviour<NitroScript> {
 public:
  GameObject* eventSys = nullptr;  // the scene's UI event system; not used
  CannonScript* CannonRef = nullptr;
  // On an object of its own: it is hidden while nitro is not bought, and this script
  // must keep running meanwhile to show it again.
  Slider* SliderRef = nullptr;
  Image* ImageRef = nullptr;  // takes the presses

 private:
  bool bUseNitro = false;
  bool bOldUseNitro = false;

 public:
  // Played while nitro flows; the object's own sound unless the scene gives another.
  AudioSource* NitroSound = nullptr;

  // The UI event system's pointer handlers, heard from the pointer handler on the
  // image's object.
  void OnPointerDown();
  void OnPointerUp();
  void OnPointerExit();

  bool IsUsingNitro() const { return bUseNitro; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  PointerHandler* pointer_ = nullptr;
  SubscriptionId down_ = 0, up_ = 0, exit_ = 0;
};
