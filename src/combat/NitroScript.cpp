// Nitro flow while held, its sound, and the stock display.
#include "combat/NitroScript.h"

#include "combat/CannonScript.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Slider.h"

// Pointer events merely switch bUseNitro; Update does the work, spending nitro through the cannon
// each frame while it is set. Comparing it with bOldUseNitro starts and stops the sound on changes
// only. Update also shows the stock on the slider and hides the controls while the player has no
// nitro strength.
void NitroScript::Awake() {
  if (!NitroSound) NitroSound = gameObject().GetComponent<AudioSource>();
  // The image receives the presses; its object's pointer handler reports them.
  GameObject& pressed = ImageRef ? ImageRef->gameObject() : gameObject();
  pointer_ = pressed.GetComponent<PointerHandler>();
  if (!pointer_) return;
  down_ = pointer_->onPointerDown.Subscribe([this] { OnPointerDown(); });
  up_ = pointer_->onPointerUp.Subscribe([this] { OnPointerUp(); });
  exit_ = pointer_->onPointerExit.Subscribe([this] { OnPointerExit(); });
}

void NitroScript::OnDestroy() {
  // The handlers capture this object, so they are removed unless the pointer handler went first.
  if (pointer_ && !pointer_->IsDestroyed()) {
    pointer_->onPointerDown.Unsubscribe(down_);
    pointer_->onPointerUp.Unsubscribe(up_);
    pointer_->onPointerExit.Unsubscribe(exit_);
  }
  pointer_ = nullptr;
}

void NitroScript::OnPointerDown() { bUseNitro = true; }
void NitroScript::OnPointerUp() { bUseNitro = false; }
void NitroScript::OnPointerExit() { bUseNitro = false; }

void NitroScript::Update() {
  if (bUseNitro) {
    // Without a cannon the flow ends at once.
    const bool a = CannonRef && CannonRef->UseNitro(engine().time.deltaTime);
    // An empty tank ends the flow even while the button is still held.
    bUseNitro = a;
    if (a != bOldUseNitro && NitroSound) {
      if (a)
        NitroSound->Play();
      else
        NitroSound->Stop();
    }
  } else if (bOldUseNitro && NitroSound) {
    NitroSound->Stop();
  }
  bOldUseNitro = bUseNitro;

  const PlayerController* player = PlayerController::MyPlayer;
  const float volume = player && player->VolumeNitro ? player->VolumeNitro->Value : 0.0f;
  // The slider gets a fraction: 50 of 200 ml is 0.25. The volume check avoids dividing by zero.
  if (SliderRef && CannonRef && volume > 0) SliderRef->SetValue(CannonRef->CurrentNitro / volume);
  const bool available = player && player->StrenghtNitro && player->StrenghtNitro->Value > 0;
  // Switched only on a change, not every frame.
  if (SliderRef && SliderRef->gameObject().activeSelf() != available) SliderRef->gameObject().SetActive(available);
  if (ImageRef) ImageRef->SetEnabled(available);
}
