// Fuzz target: the stored JSON text of the kit's serialisable dictionaries, the advert
// event map and the haptics map, with asset references that exist, do not, or name an
// asset of the wrong kind. A text that loads must save to a text that loads.
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "kit/core/EventAssets.h"
#include "kit/core/Haptics.h"
#include "platform/ecs/Assets.h"
#include "platform/ecs/GlobalVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ecs::Assets assets;
  assets.Create<kit::AdvertisingEvent>("RewardEvent");
  assets.Create<kit::HapticsEvent>("Tap");
  assets.Create<ecs::GlobalVariableBool>("Flag");
  auto& ads = assets.Create<kit::AdEventDictionary>("AdEvents");
  auto& haptics = assets.Create<kit::VariableHapticsDictionary>("Haptics");
  std::string error;
  if (const auto map = ads.Load(text, &error)) {
    ads.SetValue(*map);
    FUZZ_CHECK(ads.Load(ads.Save(), &error).has_value(), "a saved advert map loads");
    (void)ads.LastToString();
  }
  if (const auto map = haptics.Load(text, &error)) {
    haptics.SetValue(*map);
    FUZZ_CHECK(haptics.Load(haptics.Save(), &error).has_value(), "a saved haptics map loads");
    (void)haptics.LastToString();
  }
  return 0;
}
