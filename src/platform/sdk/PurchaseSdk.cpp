// PurchaseSdk: the failure reasons' names and the listener's goodbye to its framework.
#include "platform/sdk/PurchaseSdk.h"

// Gives each purchase failure reason its fixed log text, and lets a listener that goes first take
// itself off the framework it is connected to.
const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

PurchaseListener::~PurchaseListener() {
  // Derived parts are already destroyed here, so Disconnect must not call the listener's
  // callbacks; store_ is null when no framework is connected.
  if (store_) store_->Disconnect(*this);
}
