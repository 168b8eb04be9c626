// The game played from a keyboard on the desktop window's keys: Tab to a control, Enter
// or Space to press it, Escape to close the panel that holds the focus, Enter on the
// cannon to fire.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UIFocus.h"
#include "ui/UiGame.h"

namespace {

struct KeyboardPlay : ::testing::Test {
  UiGame game{UiScreen{}, "en"};
  UIFocus& focus() { return *game.engine().uiFocus; }
  void Key(::Key k) {
    game.engine().QueueKey(k);
    game.Frames(2);
  }
  // Tabs until the named control has the focus; false after a whole round without it.
  bool TabTo(const std::string& name) {
    for (std::size_t i = 0; i <= focus().tree().nodes.size(); ++i) {
      Key(::Key::Next);
      for (const AccessibleNode& n : focus().tree().nodes)
        if (n.id == focus().focused() && n.name == name) return true;
    }
    return false;
  }
};

TEST_F(KeyboardPlay, TabEnterAndEscapeOpenAndCloseThePanelAndEnterFires) {
  ASSERT_NE(game.engine().uiFocus, nullptr);
  EXPECT_EQ(focus().tree().dialog, 0u);
  ASSERT_TRUE(TabTo("Settings"));
  Key(::Key::Activate);
  game.Frames(UIFocus::kFullReadEvery);  // the new panel's texts translate themselves as it starts
  ASSERT_NE(focus().tree().dialog, 0u) << "Enter on Settings opened no dialog";
  EXPECT_EQ(focus().tree().dialogName, "Settings");
  EXPECT_TRUE(TabTo("Close"));
  Key(::Key::Back);
  EXPECT_EQ(focus().tree().dialog, 0u);
  EXPECT_EQ(game.CountActive("UISettings"), 0);

  ASSERT_TRUE(TabTo("Fire"));
  const float before = game.cannon().CurrentTemperature;
  Key(::Key::Activate);
  EXPECT_GT(game.cannon().CurrentTemperature, before) << "Enter on Fire did not fire";
}

}  // namespace
