// The in-app purchase framework's unified receipt, as the revenue providers read it: the
// store, the transaction and the store's own payload (JSON text), which on Android holds
// the purchase data and its signature.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace kit {

struct Receipt {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
};

struct PayloadAndroid {
  std::string json;
  std::string signature;
};

// What a provider throws for a receipt it cannot read; the routing logs it and goes on.
class ReceiptError : public std::runtime_error {
 public:
  explicit ReceiptError(const std::string& what) : std::runtime_error(what) {}
};

// A field the text lacks stays empty, as the engine's reader has it; a text that is not
// a JSON object, or a field that is not a text, is unreadable.
std::optional<Receipt> ReadReceipt(const std::string& text, std::string* error);
std::optional<PayloadAndroid> ReadPayloadAndroid(const std::string& text, std::string* error);

// The receipt and the payload inside it, or a ReceiptError.
struct StoreReceipt {
  Receipt receipt;
  PayloadAndroid payload;
};
StoreReceipt ReadStoreReceipt(const std::string& revenueReceipt);

}  // namespace kit
