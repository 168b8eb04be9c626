// PurchaseStandIn: the sheet's answers turned into completion and failure reports, held to
// the next frame boundary, and the owned non-consumables kept as {"owned":[...]} in their
// own file, written beside it and renamed over it so a crash leaves the old or the new.
#include "platform/sdk/PurchaseStandIn.h"

#include <cstdio>
#include <fstream>

#include "platform/Engine.h"
#include "platform/FileText.h"
#include "platform/Json.h"

namespace {
// What the store reports for an identifier it does not sell: the identifier alone.
Product NotInCatalogue(const std::string& id) {
  Product p;
  p.id = id;
  return p;
}
}  // namespace

// Calls `reply` before returning, so a headless purchase is opened, answered and queued within one
// `Purchase` call. Only its report waits for the frame boundary.
void HeadlessStoreSheet::Open(const Product& product, std::function<void(StoreSheetAnswer)> reply) {
  ++opened;
  lastProduct = product.id;
  reply(answer);
}

PurchaseStandIn::PurchaseStandIn(Engine& engine, std::string ownershipFile, std::vector<Product> catalogue)
    : engine_(engine), file_(std::move(ownershipFile)), catalogue_(std::move(catalogue)) {
  // Runs before the subscription, so what is owned is settled before `Deliver` or a listener can
  // ask.
  ReadOwnership();
  // Before the frame: a store answers whenever it likes, the first frame's start steps included.
  boundary_ = engine_.OnBeforeFrame.Subscribe([this] { Deliver(); });
}

PurchaseStandIn::~PurchaseStandIn() {
  // The subscribed callback captures `this`, so it has to go before the object does. The
  // listener's back pointer is cleared for the same reason.
  engine_.OnBeforeFrame.Unsubscribe(boundary_);
  if (listener_) SetStore(*listener_, nullptr);
}

// Returns a pointer into `catalogue_`, which is not changed after construction, so it stays valid
// as long as this object. If an id appears twice, the first entry wins.
const Product* PurchaseStandIn::FindProduct(std::string_view id) const {
  for (const Product& p : catalogue_)
    if (p.id == id) return &p;
  return nullptr;
}

void PurchaseStandIn::Say(const std::string& line) { engine_.log.Debug("Purchasing: " + line); }

void PurchaseStandIn::Initialize(PurchaseListener& listener) {
  // Connecting the same listener again does nothing; in particular its purchases are not replayed
  // a second time.
  if (listener_ == &listener) return;
  if (listener_) SetStore(*listener_, nullptr);
  // A listener keeps one store pointer, so it has to leave its previous store before that pointer
  // is overwritten.
  if (listener.store() && listener.store() != this) listener.store()->Disconnect(listener);
  listener_ = &listener;
  SetStore(listener, this);
  Say("initialised with " + std::to_string(catalogue_.size()) + " products");
  RestorePurchases();
}

void PurchaseStandIn::Disconnect(PurchaseListener& listener) {
  // A listener that has already been replaced must not cut off the current one. Reports still
  // queued go to whoever is connected when `Deliver` runs.
  if (listener_ != &listener) return;
  SetStore(listener, nullptr);
  listener_ = nullptr;
}

void PurchaseStandIn::Purchase(const std::string& productId) {
  Say("request Purchase(" + productId + ")");
  const Product* product = FindProduct(productId);
  if (!initialized()) {
    Say("not initialised: nobody to report to");
    return;
  }
  // One sheet at a time. This check comes before the catalogue check, so while a sheet is open
  // even an unknown id fails with `ExistingPurchasePending`.
  if (!pending_.empty())
    return Fail(product ? *product : NotInCatalogue(productId), PurchaseFailureReason::ExistingPurchasePending);
  if (!product) return Fail(NotInCatalogue(productId), PurchaseFailureReason::ProductUnavailable);
  if (product->type == ProductType::NonConsumable && Owns(productId))
    return Fail(*product, PurchaseFailureReason::DuplicateTransaction);
  // Must be set before `Open`: the headless sheet answers inside that call, and `Answer` ignores a
  // reply whose id does not match `pending_`.
  pending_ = productId;
  StoreSheetPresenter& sheet = presenter_ ? *presenter_ : headless_;
  Say("store sheet open: " + product->title + " for " + product->price);
  sheet.Open(*product, [this, productId](StoreSheetAnswer answer) { Answer(productId, answer); });
}

void PurchaseStandIn::Answer(const std::string& productId, StoreSheetAnswer answer) {
  if (pending_ != productId) return;  // answered already
  pending_.clear();
  // Never null, since `Purchase` sets `pending_` only to an id it found in the catalogue.
  const Product& product = *FindProduct(productId);
  switch (answer) {
    case StoreSheetAnswer::Buy:
      Say("bought " + productId);
      if (product.type == ProductType::NonConsumable) {
        owned_.insert(productId);
        // The result is not checked: if the write fails, the purchase still completes and counts
        // as owned until the program ends.
        WriteOwnership();
      }
      Complete(product);
      break;
    case StoreSheetAnswer::Cancel:
      Say("sheet cancelled");
      Fail(product, PurchaseFailureReason::UserCancelled);
      break;
    case StoreSheetAnswer::Fail:
      Say("payment failed");
      Fail(product, PurchaseFailureReason::PaymentDeclined);
      break;
  }
}

void PurchaseStandIn::RestorePurchases() {
  Say("request RestorePurchases");
  if (!initialized()) return;
  for (const Product& p : catalogue_)
    if (p.type == ProductType::NonConsumable && Owns(p.id)) {
      Say("restoring " + p.id);
      Complete(p);
    }
}

// Queues no report; the listener hears of the product at the next restore. False means an unknown
// id, a consumable or a failed write, and after a failed write the id still counts as owned in
// memory.
bool PurchaseStandIn::GrantOwnership(const std::string& productId) {
  const Product* product = FindProduct(productId);
  if (!product || product->type != ProductType::NonConsumable) return false;
  if (Owns(productId)) return true;
  owned_.insert(productId);
  return WriteOwnership();
}

void PurchaseStandIn::Fail(Product product, PurchaseFailureReason reason) {
  // Logged first, because the next line moves `product` away.
  Say("failure " + product.id + ": " + PurchaseFailureReasonName(reason));
  queue_.push_back({std::move(product), false, reason});
}

void PurchaseStandIn::Complete(const Product& product) {
  queue_.push_back({product, true, PurchaseFailureReason::Unknown});
}

void PurchaseStandIn::Deliver() {
  if (queue_.empty()) return;
  std::vector<Report> batch;
  // Callbacks may buy or restore, which appends to `queue_`. Looping over a swapped-out batch
  // keeps the iteration valid and leaves new reports for the next boundary: a retry made inside
  // `OnPurchaseFailure` is reported one frame later.
  batch.swap(queue_);
  for (const Report& r : batch) {
    // Checked for each report, since a callback may disconnect the listener halfway through the
    // batch.
    if (!listener_) {
      Say("nobody to report " + r.product.id + " to; dropped");
      continue;
    }
    if (r.completed) {
      Say("event OnPurshaseComplete(" + r.product.id + ")");
      listener_->OnPurshaseComplete(r.product);
    } else {
      Say(std::string("event OnPurchaseFailure(") + r.product.id + ", " + PurchaseFailureReasonName(r.reason) + ")");
      listener_->OnPurchaseFailure(r.product, r.reason);
    }
  }
}

void PurchaseStandIn::ReadOwnership() {
  if (file_.empty()) return;
  const FileText read = FileText::Read(file_, FileText::kSmallFileLimit);
  if (read.status == FileText::Status::Missing) return;  // nothing bought yet
  if (!read.ok()) {
    fileProblem_ = "cannot read " + file_ + ": it " + read.reason + "; nothing is owned";
    engine_.log.Exception("Purchasing: " + fileProblem_);
    keepFile_ = true;
    return;
  }
  const std::string& text = read.text;
  std::string error;
  const auto value = json::Parse(text, &error);
  const json::Value* list = value ? value->Find("owned") : nullptr;
  // Every item is checked before one is inserted, so a bad list is refused whole:
  // {"owned":["noads",3]} leaves nothing owned, not just "noads".
  bool wellFormed = list && list->IsArray();
  if (wellFormed)
    for (const json::Value& item : list->Items()) wellFormed = wellFormed && item.IsString();
  if (!wellFormed) {
    fileProblem_ = file_ + " is not a list of owned products (" +
                   (value ? std::string("expected {\"owned\": [\"noads\"]}") : error) + "); nothing is owned";
    engine_.log.Exception("Purchasing: " + fileProblem_);
    return;
  }
  for (const json::Value& item : list->Items()) owned_.insert(item.AsString());
}

bool PurchaseStandIn::WriteOwnership() {
  // Without a file name ownership lives in memory only, which counts as success.
  if (file_.empty()) return true;
  if (keepFile_) {
    fileProblem_ = "cannot read " + file_ + ", so it is not written over";
    engine_.log.Exception("Purchasing: " + fileProblem_ + "; the purchase stands for this session only");
    return false;
  }
  json::Value list = json::Value::Array();
  for (const std::string& id : owned_) list.Push(id);
  json::Value root = json::Value::Object();
  root.Set("owned", std::move(list));
  const std::string text = json::Write(root) + "\n";
  const std::string temporary = file_ + ".tmp";
  bool ok = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the state is read, so that errors in writing buffered text show in `ok`. The
    // enclosing block then closes the file before it is renamed.
    out.flush();
    ok = static_cast<bool>(out);
  }
  ok = ok && std::rename(temporary.c_str(), file_.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    fileProblem_ = "cannot write " + file_;
    engine_.log.Exception("Purchasing: " + fileProblem_ + "; the purchase stands for this session only");
  } else {
    fileProblem_.clear();
  }
  return ok;
}
