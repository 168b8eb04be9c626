// The purchase stand-in on its own: the catalogue, the store sheet's answers and the
// failure reasons, reports at frame boundaries, restoring, and ownership kept in its file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monetisation/ProductCatalogue.h"
#include "platform/sdk/PurchaseStandIn.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace {

// Writes down every report as "complete:<id>" or "fail:<id>:<reason>".
struct Journaling final : PurchaseListener {
  // Since this overrides a virtual function, the name has to be spelled exactly as
  // PurchaseListener spells it, or the file stops compiling. A completed purchase and a restored
  // one both arrive here, so the journal entry looks the same for either.
  void OnPurshaseComplete(const Product& p) override { reports.push_back("complete:" + p.id); }
  void OnPurchaseFailure(const Product& p, PurchaseFailureReason r) override {
    reports.push_back("fail:" + p.id + ":" + PurchaseFailureReasonName(r));
  }
  // Swapping with an empty vector hands over the entries and clears the journal in one step. Each
  // comparison therefore sees just the reports made since the previous Take, and a test can throw
  // away start-up reports by ignoring the result.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(reports);
    return out;
  }
  std::vector<std::string> reports;
};

using Reports = std::vector<std::string>;

// The order of the ids matters: entry i of the catalogue is compared with ids[i], and i < 5 marks
// the consumables, which leaves index 5, noads, as the single non-consumable.
TEST(PurchaseStandIn, SellsTheSixProductsItIsHandedWithTheirPrices) {
  const char* ids[] = {"emerald_tier1", "emerald_tier2", "emerald_tier3", "emerald_tier4", "emerald_tier5", "noads"};
  EngineFixture f;
  const PurchaseStandIn store(f.engine, "", GameProductCatalogue());
  const std::vector<Product>& catalogue = store.Catalogue();
  // Stops the test here on a wrong size, because the loop below indexes six entries without
  // checking.
  ASSERT_EQ(catalogue.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(catalogue[i].id, ids[i]);
    EXPECT_EQ(catalogue[i].type, i < 5 ? ProductType::Consumable : ProductType::NonConsumable) << ids[i];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the price text must begin with the dollar sign.
    EXPECT_EQ(catalogue[i].price.rfind("$", 0), 0u) << ids[i];
    EXPECT_FALSE(catalogue[i].title.empty());
    // Compares addresses, not contents: FindProduct must point into the same vector that Catalogue
    // returns, not at a copy.
    EXPECT_EQ(store.FindProduct(ids[i]), &catalogue[i]);
  }
  EXPECT_EQ(store.FindProduct("emerald_tier6"), nullptr);
}

TEST(PurchaseStandIn, NamesEachFailureReason) {
  const struct {
    PurchaseFailureReason reason;
    const char* name;
  } cases[] = {{PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
               {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
               {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
               {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
               {PurchaseFailureReason::UserCancelled, "UserCancelled"},
               {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
               {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
               {PurchaseFailureReason::Unknown, "Unknown"}};
  for (const auto& c : cases) EXPECT_STREQ(PurchaseFailureReasonName(c.reason), c.name);
}

// Each row runs the same sequence on a new engine and store: initialise, drain the start-up
// reports, choose the sheet's answer, purchase, then run one frame. The sheets column tells apart
// refusals made before the player is asked (0 opened, as for gold or an owned noads) from answers
// given in the sheet (1 opened).
TEST(PurchaseStandIn, TheSheetsAnswerIsReportedAtTheNextFrameBoundary) {
  const struct {
    const char* what;
    const char* product;
    StoreSheetAnswer answer;
    bool noadsOwned;
    Reports reports;
    int sheets;
  } cases[] = {
      {"bought", "emerald_tier3", StoreSheetAnswer::Buy, false, {"complete:emerald_tier3"}, 1},
      {"cancelled", "emerald_tier3", StoreSheetAnswer::Cancel, false, {"fail:emerald_tier3:UserCancelled"}, 1},
      {"payment failed", "noads", StoreSheetAnswer::Fail, false, {"fail:noads:PaymentDeclined"}, 1},
      {"not in the catalogue", "gold", StoreSheetAnswer::Buy, false, {"fail:gold:ProductUnavailable"}, 0},
      {"no-ads owned already", "noads", StoreSheetAnswer::Buy, true, {"fail:noads:DuplicateTransaction"}, 0},
      {"a crystal pack again", "emerald_tier1", StoreSheetAnswer::Buy, true, {"complete:emerald_tier1"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f;
    PurchaseStandIn store(f.engine, "", GameProductCatalogue());
    if (c.noadsOwned) {
      // Ownership has to be granted before Initialize, so that the start-up restore reports noads
      // during the first frame and the Take below removes it. Otherwise an extra complete:noads
      // would turn up among the reports this row expects.
      ASSERT_TRUE(store.GrantOwnership("noads"));
    }
    Journaling listener;
    store.Initialize(listener);
    f.Frames(1);
    listener.Take();  // the restore at start-up
    // The answer is set before Purchase, since the headless sheet has no player to wait for.
    store.headlessSheet().answer = c.answer;
    store.Purchase(c.product);
    EXPECT_TRUE(listener.reports.empty()) << "never inside the request";
    f.Frames(1);
    EXPECT_EQ(listener.Take(), c.reports);
    EXPECT_EQ(store.headlessSheet().opened, c.sheets);
    EXPECT_FALSE(store.purchasePending());
  }
}

// A sheet left open: the player has not answered yet.
struct OpenSheet final : StoreSheetPresenter {
  // Keeps the reply rather than calling it, which holds the purchase pending until the test
  // decides to answer.
  void Open(const Product& p, std::function<void(StoreSheetAnswer)> reply) override {
    product = p.id;
    answer = std::move(reply);
  }
  std::string product;
  std::function<void(StoreSheetAnswer)> answer;
};

TEST(PurchaseStandIn, OnePurchaseAtATimeAndEachSheetAnswersOnce) {
  EngineFixture f;
  PurchaseStandIn store(f.engine, "", GameProductCatalogue());
  Journaling listener;
  OpenSheet sheet;
  // Installed before the first purchase so that the request opens this sheet and stays unanswered.
  store.SetPresenter(&sheet);
  store.Initialize(listener);
  store.Purchase("emerald_tier2");
  EXPECT_EQ(sheet.product, "emerald_tier2");
  EXPECT_TRUE(store.purchasePending());
  // The first sheet is still open, so this request is refused. The refusal also waits for the
  // frame boundary, names the second product, and leaves the first purchase able to complete
  // afterwards.
  store.Purchase("emerald_tier4");
  f.Frames(1);
  EXPECT_EQ(listener.Take(), (Reports{"fail:emerald_tier4:ExistingPurchasePending"}));
  auto answer = sheet.answer;
  answer(StoreSheetAnswer::Buy);
  // A second answer to the same sheet must change nothing: Buy came first, so the next frame
  // yields one completion and no UserCancelled entry.
  answer(StoreSheetAnswer::Cancel);
  f.Frames(1);
  EXPECT_EQ(listener.Take(), (Reports{"complete:emerald_tier2"}));
  EXPECT_FALSE(store.purchasePending());
}

// The inner block is a first session, and its store is destroyed at the closing brace. The second
// store, on another engine, can know about noads only through the file.
TEST(PurchaseStandIn, RestoreReplaysOwnedNonConsumablesOnlyAndOwnershipOutlivesTheSession) {
  ScratchDir dir;
  const std::string file = dir.File("purchases.json");
  {
    EngineFixture f;
    PurchaseStandIn store(f.engine, file, GameProductCatalogue());
    Journaling listener;
    store.Initialize(listener);
    f.Frames(1);
    EXPECT_TRUE(listener.Take().empty()) << "nothing owned on a fresh install";
    store.Purchase("emerald_tier1");
    // Called in the same frame as the purchase, so a restore that replayed consumables would show
    // up as a second complete:emerald_tier1 below.
    store.RestorePurchases();
    f.Frames(1);
    EXPECT_EQ(listener.Take(), (Reports{"complete:emerald_tier1"})) << "consumables are not restored";
    store.Purchase("noads");
    f.Frames(1);
    // Drops the report of the purchase itself, so the complete:noads expected further down can
    // come only from RestorePurchases.
    listener.Take();
    EXPECT_TRUE(store.Owns("noads"));
    EXPECT_FALSE(store.Owns("emerald_tier1"));
    store.RestorePurchases();
    f.Frames(1);
    EXPECT_EQ(listener.Take(), (Reports{"complete:noads"}));
  }
  // The comparison is byte for byte, final line break included. The crystal pack bought earlier
  // must not appear, as only non-consumables are recorded.
  EXPECT_EQ(ReadBytes(file), "{\"owned\":[\"noads\"]}\n");
  EngineFixture f;
  PurchaseStandIn store(f.engine, file, GameProductCatalogue());
  EXPECT_TRUE(store.Owns("noads"));
  Journaling listener;
  store.Initialize(listener);
  f.Frames(1);
  EXPECT_EQ(listener.Take(), (Reports{"complete:noads"})) << "restored at start-up";
}

TEST(PurchaseStandIn, GrantsOwnershipOfNonConsumablesOnly) {
  ScratchDir dir;
  EngineFixture f;
  PurchaseStandIn store(f.engine, dir.File("purchases.json"), GameProductCatalogue());
  // Two different refusals: this id exists but is a consumable, while the next one is not in the
  // catalogue at all.
  EXPECT_FALSE(store.GrantOwnership("emerald_tier5"));
  EXPECT_FALSE(store.GrantOwnership("gold"));
  EXPECT_TRUE(store.GrantOwnership("noads"));
  EXPECT_TRUE(store.Owns("noads"));
  // The store is still alive at this point, so the grant must have reached the file immediately
  // and not on destruction.
  EXPECT_EQ(ReadBytes(dir.File("purchases.json")), "{\"owned\":[\"noads\"]}\n");
}

TEST(PurchaseStandIn, AnUnreadableOwnershipFileIsReportedAndOwnsNothing) {
  // The texts fail in different ways: a bare word, a string where the list belongs, a number
  // inside the list, a list at the top level, and an object cut off before its closing brackets.
  // The last one already names noads, so a partly read file must not grant anything.
  for (const char* text :
       {"noads", "{\"owned\":\"noads\"}", "{\"owned\":[1]}", "[\"noads\"]", "{\"owned\":[\"noads\""}) {
    SCOPED_TRACE(text);
    ScratchDir dir;
    WriteBytes(dir.File("purchases.json"), text);
    EngineFixture f;
    PurchaseStandIn store(f.engine, dir.File("purchases.json"), GameProductCatalogue());
    EXPECT_FALSE(store.Owns("noads"));
    EXPECT_NE(store.fileProblem().find("purchases.json"), std::string::npos);
    // Calling back() on an empty vector is undefined, so the test must stop here if no line was
    // logged.
    ASSERT_FALSE(f.engine.log.ExceptionLines().empty());
    EXPECT_NE(f.engine.log.ExceptionLines().back().find("nothing is owned"), std::string::npos);
  }
}

// A purchase the ownership file cannot keep (its folder is missing, or the file could
// not be read and so must not be written over) still stands for the session.
TEST(PurchaseStandIn, APurchaseTheFileCannotKeepStandsForTheSession) {
  // In the second row 2u << 20 gives 2,097,152 spaces in front of well-formed ownership text, so
  // the size is what prevents reading and not the content.
  const struct {
    const char* what;
    const char* file;
    std::string bytes;  // empty: no file
    const char* problem;
  } cases[] = {
      {"a folder that is missing", "no-such-folder/purchases.json", "", "cannot write"},
      {"a file too large to read", "purchases.json", std::string(2u << 20, ' ') + "{\"owned\":[\"noads\"]}",
       "not written over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string file = dir.File(c.file);
    if (!c.bytes.empty()) WriteBytes(file, c.bytes);
    EngineFixture f;
    PurchaseStandIn store(f.engine, file, GameProductCatalogue());
    Journaling listener;
    store.Initialize(listener);
    // No frame runs between Initialize and this purchase, so a single boundary serves both.
    // Exactly one complete:noads is expected, which means the start-up restore must not report the
    // new ownership again.
    store.Purchase("noads");
    f.Frames(1);
    EXPECT_EQ(listener.Take(), (Reports{"complete:noads"}));
    EXPECT_TRUE(store.Owns("noads"));
    EXPECT_NE(store.fileProblem().find(c.problem), std::string::npos) << store.fileProblem();
    if (!c.bytes.empty()) {
      // The purchase stands in memory, yet the unread file must keep its exact bytes, since
      // writing would replace ownership that was never loaded.
      EXPECT_EQ(ReadBytes(file), c.bytes);
    }
  }
}

// Covers both orders of destruction. First the listener dies while a report is still queued; then
// the store dies while the listener lives on. Whichever goes first must clear the other's pointer
// to it.
TEST(PurchaseStandIn, ListenerAndFrameworkLetGoOfEachOther) {
  EngineFixture f;
  {
    PurchaseStandIn store(f.engine, "", GameProductCatalogue());
    {
      Journaling listener;
      store.Initialize(listener);
      EXPECT_EQ(listener.store(), &store);
      store.Purchase("emerald_tier1");
    }
    EXPECT_FALSE(store.initialized());
    f.Frames(1);  // the report has nobody to go to
    EXPECT_TRUE(f.engine.log.ContainsDebug("Purchasing: nobody to report emerald_tier1 to; dropped"));
  }
  Journaling listener;
  {
    PurchaseStandIn store(f.engine, "", GameProductCatalogue());
    store.Initialize(listener);
  }
  EXPECT_EQ(listener.store(), nullptr);
  // Runs a frame after the store is gone, so nothing it registered with the engine may still be
  // called.
  f.Frames(1);
}

TEST(PurchaseStandIn, NothingHappensBeforeInitialisation) {
  EngineFixture f;
  PurchaseStandIn store(f.engine, "", GameProductCatalogue());
  // Without a listener the request is dropped with a debug line. It opens no sheet and leaves
  // nothing pending that could block a later purchase.
  store.Purchase("emerald_tier1");
  EXPECT_EQ(store.headlessSheet().opened, 0);
  EXPECT_FALSE(store.purchasePending());
  EXPECT_TRUE(f.engine.log.ContainsDebug("Purchasing: not initialised"));
}

}  // namespace
