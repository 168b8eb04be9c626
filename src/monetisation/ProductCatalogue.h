// ProductCatalogue: what the game sells through the store, and the identity the store
// knows it by. The engine and its purchase stand-in hold no content of their own: the
// front end hands them these.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/PurchaseSdk.h"

// The five crystal packs ("emerald_tier1" to "emerald_tier5") and the removal of adverts
// ("noads"), with the titles and prices a store would show.
const std::vector<Product>& GameProductCatalogue();

// The app's identifier in the stores, which the rating dialog's store address ends with.
inline constexpr const char* kGameAppIdentifier = "com.overheat.game";
