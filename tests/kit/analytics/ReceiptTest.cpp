// Reading the unified receipt and its Android payload: absent fields stay empty, wrong
// shapes are unreadable.
#include "kit/analytics/Receipt.h"

#include <gtest/gtest.h>

TEST(KitReceipt, ReadsTheReceiptAndThePayloadInsideIt) {
  const std::string text =
      R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"{\\\"orderId\\\":1}\",\"signature\":\"c2ln\"}"})";
  const kit::StoreReceipt r = kit::ReadStoreReceipt(text);
  EXPECT_EQ(r.receipt.Store, "GooglePlay");
  EXPECT_EQ(r.receipt.TransactionID, "GPA.1");
  EXPECT_EQ(r.payload.json, "{\"orderId\":1}");
  EXPECT_EQ(r.payload.signature, "c2ln");

  const auto partial = kit::ReadReceipt(R"({"Store":"GooglePlay","Extra":3})", nullptr);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->TransactionID, "");
}

TEST(KitReceipt, UnreadableReceiptsThrowWithTheReason) {
  const char* cases[] = {
      "",
      "{\"Store\":",
      "[\"GooglePlay\"]",
      "{\"Store\":7}",
      "{\"Payload\":\"not json\"}",
      "{\"Payload\":\"[]\"}",
      "{\"Payload\":\"{\\\"signature\\\":false}\"}",
      "{\"Store\":\"GooglePlay\"}",  // no payload at all: nothing to read the purchase from
  };
  for (const char* text : cases) EXPECT_THROW(kit::ReadStoreReceipt(text), kit::ReceiptError) << text;
}
