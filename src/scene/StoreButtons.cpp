// The crystal shop's purchase and restore buttons, bound to the store by their names.
#include "scene/StoreButtons.h"

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/sdk/PurchaseSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

// Buttons are matched by object name, so renaming one in the panels silently unbinds it. The
// handlers hold `store` by reference: it must outlive the buttons' use. Each run subscribes them
// again.
void BindStoreButtons(Scene& scene, PurchaseSdk& store) {
  const std::pair<const char*, const char*> buttons[] = {
      {"ButtonEmeraldTier1", "emerald_tier1"}, {"ButtonEmeraldTier2", "emerald_tier2"},
      {"ButtonEmeraldTier3", "emerald_tier3"}, {"ButtonEmeraldTier4", "emerald_tier4"},
      {"ButtonEmeraldTier5", "emerald_tier5"}, {"ButtonNoAds", "noads"}};
  for (const auto& [name, product] : buttons) {
    // No break after a match: every object of that name is bound.
    for (GameObject* o : scene.Objects()) {
      if (o->name != name) continue;
      if (auto* button = o->GetComponent<Button>())
        button->onClick.Subscribe([&store, id = std::string(product)] { store.Purchase(id); });
      // The price is copied once, at binding. A product the catalogue lacks keeps its label as
      // built, yet its button still asks for the purchase.
      if (const Product* p = store.ProductById(product))
        if (GameObject* price = o->FindDescendant("TextStorePrice"))
          if (auto* label = price->GetComponent<TextLabel>()) label->text = p->price;
    }
  }
  for (GameObject* o : scene.Objects())
    if (o->name == "ButtonRestorePurchases")
      if (auto* button = o->GetComponent<Button>()) button->onClick.Subscribe([&store] { store.RestorePurchases(); });
}
