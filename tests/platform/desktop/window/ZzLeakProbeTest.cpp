/*
 * Runs the window loop with DISPLAY unset, with and without a loaded scene, expecting code 2 both
 * times, then loads an engine fixture with no window loop at all.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "platform/desktop/render/DesktopRenderer.h"
#include "platform/desktop/window/SdlWindow.h"
#include "platform/desktop/window/WindowLoop.h"
#include "support/EngineFixture.h"
TEST(ZzLeakProbe, Loop) { ::unsetenv("DISPLAY"); EngineFixture f; f.scene().Load(); std::string e; WindowLoopOptions o; EXPECT_EQ(RunWindowLoop(f.engine, o, &e), 2); }
TEST(ZzLeakProbe, LoopNoLoad) { ::unsetenv("DISPLAY"); EngineFixture f; std::string e; WindowLoopOptions o; EXPECT_EQ(RunWindowLoop(f.engine, o, &e), 2); }
TEST(ZzLeakProbe, EngineOnly) { EngineFixture f; f.scene().Load(); }
