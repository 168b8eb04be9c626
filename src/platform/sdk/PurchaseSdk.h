// PurchaseSdk: the in-app purchase framework as the game sees it: the product record, the
// reasons a purchase fails, the listener the framework reports completions and failures
// to, and the framework's requests (connect a listener, buy, restore). The working
// stand-in for desktop and page play builds on it (PurchaseStandIn.h).
#pragma once

#include <string>
#include <string_view>

enum class ProductType { Consumable, NonConsumable };

// The framework's product record: the game buys by `id` and shows the store's `price`.
struct Product {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::string title;
  std::string price;  // as the store shows it
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
// The value's name, as the game logs it.
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

class PurchaseSdk;

// Whoever the framework reports to (the game's purchase handler). Disconnects itself from
// the framework when it goes, and is told when the framework goes first.
class PurchaseListener {
 public:
  PurchaseListener() = default;
  PurchaseListener(const PurchaseListener&) {}  // a copy starts unconnected
  PurchaseListener& operator=(const PurchaseListener&) { return *this; }
  virtual ~PurchaseListener();

  virtual void OnPurshaseComplete(const Product& product) = 0;
  virtual void OnPurchaseFailure(const Product& product, PurchaseFailureReason reason) = 0;

  PurchaseSdk* store() const { return store_; }

 private:
  friend class PurchaseSdk;
  PurchaseSdk* store_ = nullptr;
};

class PurchaseSdk {
 public:
  virtual ~PurchaseSdk() = default;

  // Connects the listener, the one the framework reports to from now on; the owned
  // products are then restored to it.
  virtual void Initialize(PurchaseListener& listener) = 0;
  virtual void Disconnect(PurchaseListener& listener) = 0;
  // Starts buying the product; the outcome reaches the listener later.
  virtual void Purchase(const std::string& productId) = 0;
  // Reports every owned non-consumable through the completion callback again.
  virtual void RestorePurchases() = 0;
  // The catalogue's record of a product, with its display price; null for an id the
  // catalogue does not hold.
  virtual const Product* ProductById(std::string_view productId) const = 0;

 protected:
  // The framework's half of the connection a listener keeps.
  static void SetStore(PurchaseListener& listener, PurchaseSdk* store) { listener.store_ = store; }
};
