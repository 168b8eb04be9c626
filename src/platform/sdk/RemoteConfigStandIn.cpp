// RemoteConfigStandIn: reading the keys and values, and the delayed arrival counted in
// the frames' real time once the service has been initialised.
#include "platform/sdk/RemoteConfigStandIn.h"

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/sdk/GameAnalyticsSdk.h"

std::optional<RemoteConfigValues> ParseRemoteConfig(std::string_view text, std::string* error) {
  std::string why;
  const auto value = json::Parse(text, &why);
  auto refuse = [error](std::string message) -> std::optional<RemoteConfigValues> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  if (!value) return refuse("not JSON: " + why);
  if (!value->IsObject()) return refuse("expected an object of keys to values, like {\"TInter\": \"1\"}");
  RemoteConfigValues out;
  for (const auto& [key, v] : value->Members()) {
    if (v.IsString())
      out[key] = v.AsString();
    else if (v.IsNumber())
      out[key] = json::Write(v);
    else
      return refuse("the value of \"" + key + "\" must be a text or a number");
  }
  return out;
}

RemoteConfigStandIn::RemoteConfigStandIn(Engine& engine, std::optional<RemoteConfigValues> values, double delaySeconds)
    : engine_(engine), values_(std::move(values)), remaining_(delaySeconds) {
  boundary_ = engine_.OnAfterFrame.Subscribe([this] { Boundary(); });
}

RemoteConfigStandIn::~RemoteConfigStandIn() { engine_.OnAfterFrame.Unsubscribe(boundary_); }

// Counted in whole frames: the first frame that ends after the service started counts in full.
void RemoteConfigStandIn::Boundary() {
  if (delivered_ || !values_ || engine_.gameAnalytics().initializeCount == 0) return;
  remaining_ -= engine_.time.unscaledDeltaTime;
  if (remaining_ > 0) return;
  delivered_ = true;
  GameAnalyticsSdk& sdk = engine_.gameAnalytics();
  for (const auto& [key, value] : *values_) sdk.remoteConfig[key] = value;
  sdk.remoteReady = true;
  engine_.log.Debug("GameAnalytics: remote configuration ready with " + std::to_string(values_->size()) +
                    (values_->size() == 1 ? " value" : " values"));
}
