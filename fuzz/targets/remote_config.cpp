// Fuzz target: the remote configuration text, parsed as the headless front end parses
// remote-config.json, then served to a fresh install so that the A/B tests read it.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzGame.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/sdk/RemoteConfigStandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto values = ParseRemoteConfig(text, &error);
  if (!values) return 0;
  MemoryPrefs prefs;
  FuzzGame game(prefs, {}, [&values](Engine& engine) {
    return std::static_pointer_cast<void>(std::make_shared<RemoteConfigStandIn>(engine, values, 0));
  });
  game.Play(60 * 5, 0);  // the A/B tests look every 2 seconds
  if (ABTestingSystem* ab = ABTestingSystem::Instance) {
    const float scale = ab->GetBalanseTimeScale();
    FUZZ_CHECK(scale == 0.5f || scale == 1.0f || scale == 2.0f, "the balance scale is one of the cohorts'");
  }
  return 0;
}
