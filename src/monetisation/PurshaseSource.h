// PurshaseSource: the scene component the in-app purchase framework reports to. A completed
// purchase grants its crystals or the removal of adverts, is counted, saved and reported; a
// failed one is only logged. Completions that arrive before the saved game is loaded wait.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/sdk/PurchaseSdk.h"

class PurshaseSource : public Behaviour<PurshaseSource>, public PurchaseListener {
 public:
  PurshaseSource() = default;
  // A clone is a new handler: unconnected, holding nothing.
  PurshaseSource(const PurshaseSource& other) : Behaviour<PurshaseSource>(other), PurchaseListener(other) {}

  void OnPurshaseComplete(const Product& product) override;
  void OnPurchaseFailure(const Product& product, PurchaseFailureReason reason) override;

  // Completions waiting for the load, oldest first.
  const std::vector<std::string>& HeldCompletions() const { return held_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Granting before the load would have the save that follows write a fresh game's
  // values over the stored one, and the load then read those back.
  static bool GameLoaded();
  void Complete(const std::string& id);
  void ApplyHeld();

  std::vector<std::string> held_;
};
