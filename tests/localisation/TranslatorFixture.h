// TranslatorFixture: an engine whose resources folder holds a text table written by the
// test; a case that wants a fresh start makes a new engine, as a new run would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "localisation/Translator.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "support/ScratchDir.h"

class TranslatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    engine->resources.SetRoot(dir.path().string());
  }

  void WriteTable(const std::string& text) const { WriteBytes(dir.File("Tovam_translate.txt"), text); }

  Translator& AddTranslator(const std::string& name = "translator") {
    return engine->scene().CreateObject(name).AddComponent<Translator>();
  }

  // The usual start: a table, a translator, the scene loaded.
  Translator& LoadWith(const std::string& table, const std::string& systemLanguage = "en") {
    WriteTable(table);
    engine->application.systemLanguage = systemLanguage;
    Translator& t = AddTranslator();
    engine->scene().Load();
    return t;
  }

  void Frame() { engine->Frame(1.0f / 60); }

  // A new run: a new engine, on the same store and resources, with nothing loaded.
  void Restart() {
    engine = std::make_unique<Engine>(clock, prefs);
    engine->resources.SetRoot(dir.path().string());
  }

  ScratchDir dir;
  ManualClock clock{63900000000000.0};
  MemoryPrefs prefs;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock, prefs);
};
