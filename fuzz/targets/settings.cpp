// Fuzz target: settings.json of the data folder, read as the headless front end reads
// it; whatever key comes out goes to the advert SDK, which takes or refuses it.
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "app/SettingsFile.h"
#include "platform/sdk/AdMediationStandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path dir = FuzzScratch() / "settings";
  std::filesystem::create_directories(dir);
  WriteFile(dir / "settings.json", text);
  const std::string key = AdAppKeyFromSettings(dir);
  MemoryPrefs prefs;
  ManualClock clock(0);
  Engine engine(clock, prefs);
  AdMediationStandIn ads(engine, AdStandInSettings{});
  ads.Init(key);
  engine.Frame(0.016f);
  return 0;
}
