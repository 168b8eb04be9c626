// The kit's AnalyticsSystem: SDK start-up and the data route's forwarding.
#include "kit/analytics/AnalyticsSystem.h"

#include <cerrno>
#include <cstdlib>
#include <exception>

#include "kit/analytics/AnalyticsVariables.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsRuntime.h"
#include "platform/sdk/KitSdks.h"
#include "platform/sdk/StoreCalls.h"

namespace kit {

// Starts the analytics SDKs at awake, then passes each frame's published records on to them.
// OnAwake runs its work through Step, which keeps an exception inside the block that threw it, and
// the static flag turns a later awake in the same process into a no-op. OnUpdate hands the records
// one by one to Forward, which splits the name at '>' into nodes_, nests the value under those
// nodes and calls the SDKs.
bool AnalyticsSystem::isInitialized = false;

namespace {

// The fallback is static because a reference is returned: an unset variable reads as an empty text
// that outlives the call.
const std::string& Text(const ecs::GlobalVariableString* v) {
  static const std::string empty;
  return v ? v->Value() : empty;
}

GameObject* Held(const ecs::GlobalVariableGameObject* v) { return v ? v->Value() : nullptr; }

// A whole text that is a decimal number, as the game's analytics reads values: no hex,
// nothing after the number.
bool ParseFloatValue(const std::string& text, float* out) {
  // strtof would accept a hexadecimal text such as "0x10", so any x is refused first.
  if (text.empty() || text.find_first_of("xX") != std::string::npos) return false;
  // strtof sets errno on a range error but does not clear it, so a stale ERANGE would reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Trailing blanks were skipped above: "12 " passes, "12abc" does not, and "1e50" fails as out of
  // float range.
  if (*end != '\0' || errno == ERANGE) return false;
  *out = v;
  return true;
}

// Empty pieces are kept: "A>" gives "A" and "", and a text without the separator comes back as one
// piece.
void Split(const std::string& text, char separator, std::vector<std::string>& out) {
  out.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return;
    start = at + 1;
  }
}

}  // namespace

template <class F>
void AnalyticsSystem::Step(const char* sdk, F&& step) {
  // What a step did before it threw stays done, and the next step still runs.
  try {
    step();
  } catch (const std::exception& e) {
    engine_->log.Exception(std::string("[AnalyticsSystem] ") + sdk + " start-up failed: " + e.what());
  } catch (...) {
    engine_->log.Exception(std::string("[AnalyticsSystem] ") + sdk + " start-up failed");
  }
}

GameObject* AnalyticsSystem::CreateFromTemplate(GameObject* original) {
  if (!original) return nullptr;
  GameObject& copy = engine_->scene().Instantiate(*original);
  // Erases seven characters, the length of "(Clone)", until none is left: "Tracker(Clone)" becomes
  // "Tracker".
  for (std::size_t at; (at = copy.name.find("(Clone)")) != std::string::npos;) copy.name.erase(at, 7);
  return &copy;
}

void AnalyticsSystem::OnAwake() {
  if (isInitialized) return;
  // Set before the steps, so a step that fails is not tried again by a later awake.
  isInitialized = true;
  AnalyticsVariables& vars = AnalyticsVariables::Get();
  KitSdks& sdks = *sdks_;

  Step("app-backend analytics", [&] {
    const AppBackendOptions options = sdks.appBackend.DefaultAppOptions();
    vars.BackendAppID.Set(options.appId);
    vars.BackendAppKey.Set(options.apiKey);
  });
  Step("social network", [&] {
    vars.SocialAppId.Set(sdks.social.appId);
    sdks.social.Init();
  });
  Step("app metrics", [&] {
    GameObject* t = Held(metricsTemplate);
    // Leaves only this step: without a template the SDK is skipped without an error.
    if (!t) return;
    auto* runtime = t->GetComponent<AppMetricsRuntime>();
    if (!runtime) throw SdkError("the template \"" + t->name + "\" carries no app-metrics component");
    // The keys go into the template's component before it is copied, so the live copy is made from
    // a template that already holds them.
    runtime->androidApiKey = Text(metricsKeyAndroid);
    runtime->iOSApiKey = Text(metricsKeyiOS);
    vars.MetricsAndroid.Set(runtime->androidApiKey);
    vars.MetricsiOS.Set(runtime->iOSApiKey);
    CreateFromTemplate(t);
  });
  Step("game analytics", [&] {
    GameObject* t = Held(gameStatsTemplate);
    if (!t) return;
    CreateFromTemplate(t);
    sdks.InitializeGameAnalytics(engine_->gameAnalytics());
  });
  Step("attribution", [&] {
    sdks.attribution.GetInstance(Text(attributionKey)).Connect();
    vars.Attribution.Set(Text(attributionKey));
  });
  Step("install attribution", [&] {
    GameObject* t = Held(installTrackerTemplate);
    if (!t) return;
    GameObject* receiver = CreateFromTemplate(t);
    const std::string& devKey = Text(installTrackerDevKey);
    sdks.installAttribution.SetDeveloperKey(devKey);
    // Takes the receiver's name after "(Clone)" was removed, so the copy has to exist first.
    sdks.installAttribution.InitSdk(devKey, receiver->name);
    vars.InstallTrackerAppID.Set(Text(iOSAppID));
    vars.InstallTrackerDevKey.Set(devKey);
  });
}

AnalyticsObjectMap AnalyticsSystem::CreateNestedDictionary(const std::vector<std::string>& chainNodes,
                                                           const AnalyticsObject& value) {
  // Also keeps size() - 1 below from wrapping round on an empty list.
  if (chainNodes.size() < 2) return {};
  AnalyticsObject inner = value.kind() == AnalyticsObject::Kind::None ? AnalyticsObject(AnalyticsObjectMap{}) : value;
  // Builds from the innermost node outwards. For Shop, Item, Sword and 5, i = 2 makes { Sword: 5 }
  // and i = 1 wraps it as { Item: { Sword: 5 } }. Node 0 is left out because Forward passes it as
  // the event name.
  for (std::size_t i = chainNodes.size() - 1; i >= 1; --i) {
    AnalyticsObjectMap level;
    level.Set(chainNodes[i], std::move(inner));
    if (i == 1) return level;
    inner = AnalyticsObject(std::move(level));
  }
  return {};
}

void AnalyticsSystem::Forward(const AnalyticsData& record) {
  if (record.name.empty()) {
    engine_->log.Debug("[AnalyticsSystem] Skipped a record without a name");
    return;
  }
  Split(record.name, '>', nodes_);
  // A name without '>' has nothing to nest, so it reaches game analytics only.
  if (nodes_.size() >= 2) {
    ReportEvent(engine_->appMetrics(), nodes_.front(), CreateNestedDictionary(nodes_, AnalyticsObject(record.value)));
    sdks_->appBackend.LogEvent(nodes_.front(), record.isAd ? std::string("Placement") : nodes_.back(), record.value);
  }
  std::string id = record.name;
  for (char& c : id)
    if (c == '>') c = ':';
  float v = 0;
  // A value that is no number, such as "gold", does not stop the event: it goes out without one.
  if (record.hasValue && ParseFloatValue(record.value, &v)) engine_->gameAnalytics().NewDesignEvent(id, v);
  else engine_->gameAnalytics().NewDesignEvent(id);
}

void AnalyticsSystem::OnUpdate(float) {
  if (!analyticsEvent || !analyticsEvent->IsPublished()) return;
  for (const AnalyticsData& record : analyticsEvent->BatchedChanges()) Forward(record);
}

}  // namespace kit
