// The kit's haptics vocabulary: the haptic kinds, an event asset that publishes one kind
// at a time, a map from any global asset to the vibration it should cause (with its
// stored text), and the three systems that would drive a vibration plug-in. This build
// has no vibration plug-in, so the systems say so and do nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/extensions/SerializedDictionary.h"
#include "platform/ecs/GlobalEvent.h"
#include "platform/ecs/GlobalVariable.h"
#include "platform/ecs/GlobalVariables.h"
#include "platform/ecs/System.h"

namespace kit {

enum class HapticTypes : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

// "Selection" ... "None"; an out-of-range value gives its number.
std::string HapticTypeName(HapticTypes type);

class HapticsEvent final : public ecs::GlobalEvent<HapticTypes> {
 public:
  using ecs::GlobalEvent<HapticTypes>::GlobalEvent;

  void VibrationSelection() { Publish(HapticTypes::Selection); }
  void VibrationSuccess() { Publish(HapticTypes::Success); }
  void VibrationWarning() { Publish(HapticTypes::Warning); }
  void VibrationFailure() { Publish(HapticTypes::Failure); }
  void VibrationLightImpact() { Publish(HapticTypes::LightImpact); }
  void VibrationMediumImpact() { Publish(HapticTypes::MediumImpact); }
  void VibrationHeavyImpact() { Publish(HapticTypes::HeavyImpact); }
  void VibrationRigidImpact() { Publish(HapticTypes::RigidImpact); }
  void VibrationSoftImpact() { Publish(HapticTypes::SoftImpact); }

  std::string ValueToString(const HapticTypes& value) const override { return HapticTypeName(value); }
};

struct HapticsSetup {
  HapticTypes hapticTypes = HapticTypes::Selection;
  bool Android = false;
  bool iOS = false;
  bool operator==(const HapticsSetup& o) const {
    return hapticTypes == o.hapticTypes && Android == o.Android && iOS == o.iOS;
  }
};

// When the key asset fires, vibrate with the setup.
using HapticsDictionary = SerializedDictionary<ecs::GlobalAsset*, HapticsSetup>;

// "{asset: LightImpact Android:True iOS:False, ...}"
std::string DictionaryText(const HapticsDictionary& dictionary);

class VariableHapticsDictionary final : public ecs::GlobalVariable<HapticsDictionary> {
 public:
  using HapticsSetup = kit::HapticsSetup;
  using HapticsDictionary = kit::HapticsDictionary;

  struct DictionaryWrapper : ecs::DataWrapper {
    HapticsDictionary dictionary;
    std::string ToString() const { return DictionaryText(dictionary); }
  };

  using ecs::GlobalVariable<HapticsDictionary>::GlobalVariable;

  bool CanBeAutoSaved() const override { return false; }
  // {"dictionary":{"keyData":[asset names],"valueData":[{"hapticTypes":n,"Android":b,"iOS":b},...]}}
  std::string Save() const override;
  // Refuses a text not of that form, with lists of unequal length, naming an asset the
  // registry lacks, or with a kind outside the enumeration.
  std::optional<HapticsDictionary> Load(const std::string& serializedData, std::string* error) const override;

  DictionaryWrapper Wrapper() const { return DictionaryWrapper{{}, Value()}; }
  void SetWrapper(const DictionaryWrapper& wrapper) { SetValue(wrapper.dictionary); }

  std::string ValueToString(const HapticsDictionary& value) const override { return DictionaryText(value); }
};

class VibrationSystem final : public ecs::LateUpdateSystem {
 public:
  HapticsEvent* hapticsEvent = nullptr;
  bool PluginNotExist() const { return true; }
};

class CustomVibrationSystem final : public ecs::LateUpdateSystem {
 public:
  HapticsDictionary eventsDictionary;
  bool PluginNotExist() const { return true; }
};

class EnableVibrationSystem final : public ecs::UpdateSystem {
 public:
  ecs::GlobalVariableBool* enableVibration = nullptr;
};

}  // namespace kit
