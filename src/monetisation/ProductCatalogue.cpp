// ProductCatalogue: the game's products as the store lists them.
#include "monetisation/ProductCatalogue.h"

// PurshaseSource grants by exact id from its own pack table, so a pack renamed only here would be
// counted and saved yet add no crystals.
const std::vector<Product>& GameProductCatalogue() {
  // Built on the first call and kept until program exit, so returned references stay valid.
  static const std::vector<Product> products = {
      {"emerald_tier1", ProductType::Consumable, "100 crystals", "$0.99"},
      {"emerald_tier2", ProductType::Consumable, "300 crystals", "$2.99"},
      {"emerald_tier3", ProductType::Consumable, "700 crystals", "$5.99"},
      {"emerald_tier4", ProductType::Consumable, "2000 crystals", "$14.99"},
      {"emerald_tier5", ProductType::Consumable, "10000 crystals", "$49.99"},
      {"noads", ProductType::NonConsumable, "No adverts", "$3.99"},
  };
  return products;
}
