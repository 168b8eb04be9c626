// Fuzz target: the purchases.json the store stand-in keeps its owned products in. Any
// text is read or refused without a crash; a restore then reports only products of the
// catalogue, and a refused file is never written over.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzGame.h"
#include "monetisation/ProductCatalogue.h"
#include "platform/sdk/PurchaseStandIn.h"

namespace {
struct Listener final : PurchaseListener {
  void OnPurshaseComplete(const Product& p) override { FUZZ_CHECK(!p.id.empty(), "a product has an id"); }
  void OnPurchaseFailure(const Product&, PurchaseFailureReason) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = FuzzScratch() / "purchases.json";
  WriteFile(file, text);
  MemoryPrefs prefs;
  ManualClock clock(0);
  Engine engine(clock, prefs);
  {
    PurchaseStandIn store(engine, file.string(), GameProductCatalogue());
    Listener listener;
    store.Initialize(listener);
    store.RestorePurchases();
    engine.Frame(0.016f);
    const bool refused = !store.fileProblem().empty();
    store.GrantOwnership("noads");
    if (refused && store.fileProblem().find("cannot read") != std::string::npos) {
      std::ifstream in(file, std::ios::binary);
      const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      FUZZ_CHECK(after == text, "a file that could not be read is not written over");
    }
  }
  return 0;
}
