// PurchaseStandIn: a working in-app purchase framework for desktop and headless play: the
// product catalogue the front end hands it, with display prices, a store sheet the player answers, completion
// and failure callbacks at frame boundaries, and restoring owned non-consumables, whose
// ownership it keeps in a file of its own, apart from the game's save.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/sdk/PurchaseSdk.h"

class Engine;

enum class StoreSheetAnswer { Buy, Cancel, Fail };

// The store's confirmation sheet as the UI layer draws it: the product, its price, and
// buy, cancel and (for testers) a button that makes the payment fail.
class StoreSheetPresenter {
 public:
  virtual ~StoreSheetPresenter() = default;
  // `answer` may be called at once or later, once; later calls are ignored.
  virtual void Open(const Product& product, std::function<void(StoreSheetAnswer)> answer) = 0;
};

// The sheet of a run without a display: answers every sheet at once with `answer`.
class HeadlessStoreSheet final : public StoreSheetPresenter {
 public:
  void Open(const Product& product, std::function<void(StoreSheetAnswer)> reply) override;

  StoreSheetAnswer answer = StoreSheetAnswer::Buy;
  int opened = 0;
  std::string lastProduct;
};

class PurchaseStandIn final : public PurchaseSdk {
 public:
  // Reads the owned products from `ownershipFile` (missing: nothing owned). Hooks itself to
  // the engine's frame boundaries, so it must not outlive the engine.
  // `catalogue` is what the store sells, as the front end hands it.
  PurchaseStandIn(Engine& engine, std::string ownershipFile, std::vector<Product> catalogue);
  ~PurchaseStandIn() override;
  PurchaseStandIn(const PurchaseStandIn&) = delete;
  PurchaseStandIn& operator=(const PurchaseStandIn&) = delete;

  const std::vector<Product>& Catalogue() const { return catalogue_; }
  const Product* FindProduct(std::string_view id) const;

  // Connects the listener. Like a store that restores at start-up, the owned
  // non-consumables are then replayed to it at the next frame boundary, which can come
  // before the game has loaded its save.
  void Initialize(PurchaseListener& listener) override;
  bool initialized() const { return listener_ != nullptr; }
  void Disconnect(PurchaseListener& listener) override;

  // Opens the store sheet for the product; its answer is reported at the next boundary.
  void Purchase(const std::string& productId) override;
  // Replays every owned non-consumable through the completion callback.
  void RestorePurchases() override;
  const Product* ProductById(std::string_view productId) const override { return FindProduct(productId); }

  bool Owns(const std::string& productId) const { return owned_.count(productId) != 0; }
  // Records ownership of a non-consumable as if bought earlier (a tester's shortcut).
  bool GrantOwnership(const std::string& productId);
  const std::string& ownershipFile() const { return file_; }
  // Why the ownership file could not be read or written; empty when all went well.
  const std::string& fileProblem() const { return fileProblem_; }

  // Null puts back the headless sheet. A presenter set here must stay alive until it is
  // replaced or the stand-in goes.
  void SetPresenter(StoreSheetPresenter* presenter) { presenter_ = presenter; }
  HeadlessStoreSheet& headlessSheet() { return headless_; }

  bool purchasePending() const { return !pending_.empty(); }

 private:
  struct Report {
    Product product;
    bool completed = true;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  };

  void Answer(const std::string& productId, StoreSheetAnswer answer);
  void Fail(Product product, PurchaseFailureReason reason);
  void Complete(const Product& product);
  void Deliver();
  void ReadOwnership();
  bool WriteOwnership();
  void Say(const std::string& line);

  Engine& engine_;
  std::string file_;
  std::vector<Product> catalogue_;
  std::string fileProblem_;
  // The file is there but could not be read (a folder, too large): never written over.
  bool keepFile_ = false;
  std::set<std::string> owned_;
  PurchaseListener* listener_ = nullptr;
  StoreSheetPresenter* presenter_ = nullptr;
  HeadlessStoreSheet headless_;
  std::string pending_;  // the product whose sheet is open
  std::vector<Report> queue_;
  SubscriptionId boundary_ = 0;
};
