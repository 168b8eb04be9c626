// The kit's AnalyticsSystem (not the game's facade of the same name): starts the
// analytics SDKs once per process, and each frame forwards the records published on the
// analytics event to the app-metrics, app-backend and game-analytics SDKs, turning a
// hierarchical name ("Shop>Item>Sword") into nested parameters.
#pragma once

#include <string>
#include <vector>

#include "kit/core/EventAssets.h"
#include "platform/ecs/GlobalVariables.h"
#include "platform/ecs/System.h"
#include "platform/sdk/AnalyticsObject.h"

class Engine;
class GameObject;
struct KitSdks;

namespace kit {

class AnalyticsSystem final : public ecs::LateUpdateSystem {
 public:
  AnalyticsSystem(Engine& engine, KitSdks& sdks) : engine_(&engine), sdks_(&sdks) {}

  // Set by the first start-up of the process, before its first step; later worlds skip it.
  static bool isInitialized;

  AnalyticsEvent* analyticsEvent = nullptr;
  ecs::GlobalVariableString* metricsKeyiOS = nullptr;
  ecs::GlobalVariableString* metricsKeyAndroid = nullptr;
  ecs::GlobalVariableString* attributionKey = nullptr;
  ecs::GlobalVariableString* installTrackerDevKey = nullptr;
  ecs::GlobalVariableString* iOSAppID = nullptr;
  ecs::GlobalVariableGameObject* metricsTemplate = nullptr;
  ecs::GlobalVariableGameObject* gameStatsTemplate = nullptr;
  ecs::GlobalVariableGameObject* installTrackerTemplate = nullptr;

  // Start-up: six steps, each guarded on its own so one failing SDK stops only itself.
  void OnAwake() override;
  // Forwarding of this frame's records, newest first.
  void OnUpdate(float deltaTime) override;

  // For the nodes A, B, C and the value x: { B: { C: x } }. An absent value (None) ends
  // the chain with an empty map instead. Fewer than two nodes give an empty map.
  static AnalyticsObjectMap CreateNestedDictionary(const std::vector<std::string>& chainNodes,
                                                   const AnalyticsObject& value);

 private:
  template <class F>
  void Step(const char* sdk, F&& step);
  // A live copy of the template, "(Clone)" taken out of its name; null without a template.
  GameObject* CreateFromTemplate(GameObject* original);
  void Forward(const AnalyticsData& record);

  Engine* engine_;
  KitSdks* sdks_;
  std::vector<std::string> nodes_;  // reused from record to record
};

}  // namespace kit
