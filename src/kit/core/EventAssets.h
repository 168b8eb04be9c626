// The kit's global event assets (AnalyticsEvent, AdvertisingEvent) and the advertising
// event map (AdEventDictionary): which advertising event to publish for a key, and
// whether that advert is a rewarded one.
#pragma once

#include <optional>
#include <string>

#include "kit/core/Payloads.h"
#include "kit/extensions/SerializedDictionary.h"
#include "platform/ecs/GlobalEvent.h"
#include "platform/ecs/GlobalVariable.h"

namespace kit {

class AnalyticsEvent final : public ecs::GlobalEvent<AnalyticsData> {
 public:
  using ecs::GlobalEvent<AnalyticsData>::GlobalEvent;
  // The record defines no text of its own: its type's name.
  std::string ValueToString(const AnalyticsData&) const override { return "kit::AnalyticsData"; }
};

class AdvertisingEvent final : public ecs::GlobalEvent<AdvertisingData> {
 public:
  using ecs::GlobalEvent<AdvertisingData>::GlobalEvent;
  std::string ValueToString(const AdvertisingData& value) const override { return value.ToString(); }
};

struct AdContainer {
  AdvertisingEvent* advertisingEvent = nullptr;
  bool rewarded = false;
  bool operator==(const AdContainer& other) const {
    return advertisingEvent == other.advertisingEvent && rewarded == other.rewarded;
  }
};

using StringAdsEvent = SerializedDictionary<std::string, AdContainer>;

// "{key: event Rewarded:True, ...}"
std::string DictionaryText(const StringAdsEvent& dictionary);

class AdEventDictionary final : public ecs::GlobalVariable<StringAdsEvent> {
 public:
  using AdContainer = kit::AdContainer;

  struct DictionaryWrapper : ecs::DataWrapper {
    StringAdsEvent dictionary;
    std::string ToString() const { return DictionaryText(dictionary); }
  };

  using ecs::GlobalVariable<StringAdsEvent>::GlobalVariable;

  bool CanBeAutoSaved() const override { return false; }
  // {"dictionary":{"keyData":[...],"valueData":[{"advertisingEvent":name,"rewarded":b},...]}}
  std::string Save() const override;
  // Refuses a text that is not of that form, whose lists differ in length, or that names
  // an asset the registry does not hold as an AdvertisingEvent.
  std::optional<StringAdsEvent> Load(const std::string& serializedData, std::string* error) const override;

  DictionaryWrapper Wrapper() const { return DictionaryWrapper{{}, Value()}; }
  void SetWrapper(const DictionaryWrapper& wrapper) { SetValue(wrapper.dictionary); }

  std::string ValueToString(const StringAdsEvent& value) const override { return DictionaryText(value); }
};

}  // namespace kit
