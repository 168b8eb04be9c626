// ShopFixture: a player controller in a loaded scene on a fake clock and a memory store,
// the stage every shop test buys on. Loading wakes the controller, which sets up the
// inventory and the perk shop; with no translator in the scene the names stay Russian.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdk/AnalyticsValue.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/CallRecord.h"
#include "support/ScratchDir.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"

class ShopFixture : public ::testing::Test {
 protected:
  static double Noon() { return DateTime::ToMillis({2026, 3, 14, 12, 0, 0, 0}); }

  void SetUp() override {
    ASSERT_EQ(PlayerController::MyPlayer, &player);
    BeforeLoad();
    engine.scene().Load();
  }

  // Runs before the scene wakes: the place to seed the store or add other components.
  virtual void BeforeLoad() {}

  Inventory& inv() { return *player.Inv; }
  AdsCoinShop& perks() { return *player.AdsPerks; }

  // Parameters of every app-metrics event of that name, oldest first.
  std::vector<AnalyticsParams> EventsNamed(const std::string& name) const {
    std::vector<AnalyticsParams> out;
    for (const SdkCall& c : engine.appMetrics().record.calls())
      if (c.kind == "event" && c.name == name) out.push_back(c.params);
    return out;
  }

  // The one parameter a purchase event carries: the item's name, under its name.
  static AnalyticsParams NamedAfter(const std::string& name) { return {{name, AnalyticsValue{name}}}; }

  ManualClock clock{Noon()};
  MemoryPrefs prefs;
  Engine engine{clock, prefs};
  PlayerController& player = engine.scene().CreateObject("Player").AddComponent<PlayerController>();
};

// A scene that also holds a translator with a small English table, woken before or after
// the controller: the shops must build translated catalogues either way.
class TranslatedShopFixture : public ShopFixture, public ::testing::WithParamInterface<bool> {
 protected:
  bool TranslatorWakesFirst() const { return GetParam(); }

  void BeforeLoad() override {
    // A folder of its own: parallel test processes must not share one table file.
    const std::string dir = tableDir.path().string();
    std::ofstream(dir + "/Tovam_translate.txt", std::ios::binary)
        << "Russian~English\n"
           "Таблетка быстрого охлаждения~Fast cooling pill\n"
           "Бустер урона~Damage booster\n"
           "+30% на 1 час~+30% for 1 hour\n"
           "Перк урона мини-пушек~Minigun damage\n"
           "Открыть ручной кулер, который за каждый тап по нему остужает пушку на 1°C~Unlocks a hand cooler\n"
           "+10°C~+10 degrees\n";
    engine.resources.SetRoot(dir);
    engine.application.systemLanguage = "en";
    // Ties wake in creation order, and the controller was created first.
    translator = &engine.scene().CreateObject("Translator").AddComponent<Translator>();
    if (TranslatorWakesFirst()) translator->executionOrder = -1;
  }

  ScratchDir tableDir;
  Translator* translator = nullptr;
};
