// Reading receipts and their Android payloads.
#include "kit/analytics/Receipt.h"

#include <initializer_list>
#include <utility>

#include "platform/Json.h"

namespace kit {

namespace {

// Turns receipt JSON into plain structs in two stages, since the payload is itself JSON text
// inside the receipt. ReadTextFields does the parsing and checking for both stages and fills the
// strings it is pointed at. ReadReceipt and ReadPayloadAndroid report failure through an empty
// optional and `error`, while ReadStoreReceipt chains them and throws instead.
bool ReadTextFields(const std::string& text, std::initializer_list<std::pair<const char*, std::string*>> fields,
                    std::string* error) {
  std::string why;
  const auto root = json::Parse(text, &why);
  if (!root) {
    if (error) *error = why;
    return false;
  }
  if (!root->IsObject()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  for (const auto& [key, out] : fields) {
    const json::Value* v = root->Find(key);
    // A missing field and an explicit null are treated alike: the target keeps what it held, which
    // is empty for the callers here.
    if (!v || v->IsNull()) continue;
    if (!v->IsString()) {
      if (error) *error = std::string("\"") + key + "\" is not a text";
      return false;
    }
    *out = v->AsString();
  }
  return true;
}

}  // namespace

std::optional<Receipt> ReadReceipt(const std::string& text, std::string* error) {
  Receipt r;
  // A failure on a later field can leave earlier ones filled in, so the partly read struct is
  // discarded, not returned.
  if (!ReadTextFields(text, {{"Store", &r.Store}, {"TransactionID", &r.TransactionID}, {"Payload", &r.Payload}},
                      error))
    return std::nullopt;
  return r;
}

std::optional<PayloadAndroid> ReadPayloadAndroid(const std::string& text, std::string* error) {
  PayloadAndroid p;
  if (!ReadTextFields(text, {{"json", &p.json}, {"signature", &p.signature}}, error)) return std::nullopt;
  return p;
}

StoreReceipt ReadStoreReceipt(const std::string& revenueReceipt) {
  std::string why;
  const auto receipt = ReadReceipt(revenueReceipt, &why);
  if (!receipt) throw ReceiptError("unreadable receipt: " + why);
  // The second stage parses the Payload string taken from the first, and its separate message
  // tells which of the two was unreadable.
  const auto payload = ReadPayloadAndroid(receipt->Payload, &why);
  if (!payload) throw ReceiptError("unreadable receipt payload: " + why);
  return {*receipt, *payload};
}

}  // namespace kit
