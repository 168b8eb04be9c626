// UIRestorePurchaseFeedback: answers a press of the restore-purchases button, after a
// short wait, with a window saying the purchases were restored. The store's restore flow
// reports what it found through the purchase handler; this only reassures the player.
#pragma once

#include "platform/Component.h"

class UIRestorePurchaseFeedback : public Behaviour<UIRestorePurchaseFeedback> {
 public:
  void Start() override;

 private:
  void ShowFeedback();
};
