// Timers: the countdown rules (alike for an asset's Timer and an entity's
// TimerComponent), the asset operations, launch requests, and the stored and display
// texts.
#include "kit/core/Timers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ecs/Assets.h"
#include "platform/ecs/World.h"

namespace {

// Steps a timer system frame by frame for checking countdowns, while other tests use the timer
// assets directly. An update first looks at the time left: an active timer already at or below 0
// is marked finished, otherwise its time is reduced. Crossing 0 is therefore noticed one frame
// later. Launch requests of entities are served after that advance. The system writes listed
// assets through their setter, whereas the assets' own operations change the value in place
// without publishing.
struct TimerWorld {
  // Must come before the system, which is built with it. Tests change timeScale after construction
  // and the system sees the new value.
  Time time;
  ecs::World world;
  kit::TimerSystem& system = world.AddSystem<kit::TimerSystem>(time);
  // The step is passed on as it is. The caller has to give a value already scaled, since timeScale
  // is not applied here.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Update(dt);
  }
};

}  // namespace

TEST(KitTimers, CountdownCasesAlikeForAssetAndEntityTimers) {
  struct Case {
    const char* what;
    float timeLeft;
    float multiplier;
    bool active;
    bool unscaled;
    float timeScale;
    float deltaTime;  // scaled, as the engine gives it
    int frames;
    float expectLeft;
    bool expectFinished;
  };
  // With a multiplier of 2, four frames of 0.125 take 4 * 0.25 = 1 and leave exactly 0. A
  // real-time timer divides by the scale: 0.0625 / 0.5 = 0.125, leaving 0.875, and at scale 0 it
  // stands still. From 0.1 a step of 0.25 gives -0.15; the next frame sets finished and takes
  // nothing more.
  const Case cases[] = {
      {"reaches exactly 0 after four frames", 1, 2, true, false, 1, 0.125f, 4, 0, false},
      {"and is marked finished by the fifth", 1, 2, true, false, 1, 0.125f, 5, 0, true},
      {"a real-time timer undoes the time scale", 1, 1, true, true, 0.5f, 0.0625f, 1, 0.875f, false},
      {"a scaled timer follows it", 1, 1, true, false, 0.5f, 0.0625f, 1, 0.9375f, false},
      {"a real-time timer stands while the scale is 0", 1, 1, true, true, 0, 0.0625f, 3, 1, false},
      {"crossing 0 in a frame is marked the next", 0.1f, 1, true, false, 1, 0.25f, 1, -0.15f, false},
      {"crossing 0 in a frame is marked the next (2)", 0.1f, 1, true, false, 1, 0.25f, 2, -0.15f, true},
      {"a paused timer at 0 is never marked", 0, 1, false, false, 1, 0.25f, 5, 0, false},
      {"a paused timer keeps its time", 3, 1, false, true, 1, 0.25f, 5, 3, false},
      {"a multiplier of 0 never runs down", 5, 0, true, false, 1, 0.5f, 10, 5, false},
  };
  for (const Case& c : cases) {
    TimerWorld w;
    w.time.timeScale = c.timeScale;
    kit::Timer t;
    t.timeLeft = c.timeLeft;
    t.decreaseMultiplier = c.multiplier;
    t.active = c.active;
    t.isUnscaledTime = c.unscaled;
    kit::TimerVariable asset("T", t);
    w.system.timers.push_back(&asset);

    // The entity timer gets the same start values and runs in the same world, so both kinds are
    // compared after identical frames.
    kit::TimerComponent component;
    component.timeLeft = c.timeLeft;
    component.decreaseMultiplier = c.multiplier;
    component.active = c.active;
    component.isUnscaledTime = c.unscaled;
    const ecs::Entity e = w.world.CreateEntity();
    w.world.Add<kit::TimerComponent>(e, component);

    w.Frames(c.frames, c.deltaTime);
    EXPECT_FLOAT_EQ(asset.Value().timeLeft, c.expectLeft) << c.what;
    EXPECT_EQ(asset.Value().finished, c.expectFinished) << c.what;
    const kit::TimerComponent& after = *w.world.Get<kit::TimerComponent>(e);
    EXPECT_FLOAT_EQ(after.timeLeft, c.expectLeft) << c.what;
    EXPECT_EQ(after.finished, c.expectFinished) << c.what;
    EXPECT_EQ(after.active, c.active) << c.what;  // finishing does not stop it
  }
}

TEST(KitTimers, AssetOperations) {
  struct Case {
    const char* what;
    float timeLeft;
    bool finished;
    bool active;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*op)(kit::TimerVariable&);
    float expectLeft;
    bool expectFinished;
    bool expectActive;
  };
  // Adding 5 to 8 would give 13 and is cut to the total of 10. Adding to a finished timer starts
  // from its negative rest: -0.25 + 5 = 4.75. Subtract does not touch finished, even below 0, and
  // StopTimer sets the time to 0 but leaves the timer active. LaunchTimer refills to the total,
  // clears finished and activates.
  const Case cases[] = {
      {"Add is capped at the total", 8, false, true, [](kit::TimerVariable& v) { v.Add(5); }, 10, false, true},
      {"Add on a finished timer clears it", -0.25f, true, true, [](kit::TimerVariable& v) { v.Add(5); }, 4.75f,
       false, true},
      {"Add() adds addValue", 1, false, true, [](kit::TimerVariable& v) { v.Add(); }, 3.5f, false, true},
      {"Subtract has no floor", 1, false, true, [](kit::TimerVariable& v) { v.Subtract(4); }, -3, false, true},
      {"Subtract leaves finished", -1, true, true, [](kit::TimerVariable& v) { v.Subtract(1); }, -2, true, true},
      {"StopTimer empties it only", 6, false, true, [](kit::TimerVariable& v) { v.StopTimer(); }, 0, false, true},
      {"Pause", 6, false, true, [](kit::TimerVariable& v) { v.Pause(); }, 6, false, false},
      {"Continue", 6, false, false, [](kit::TimerVariable& v) { v.Continue(); }, 6, false, true},
      {"LaunchTimer restarts from any state", -1, true, false, [](kit::TimerVariable& v) { v.LaunchTimer(); }, 10,
       false, true},
  };
  for (const Case& c : cases) {
    kit::Timer t;
    t.timeLeft = c.timeLeft;
    t.timeTotal = 10;
    t.addValue = 2.5f;
    t.finished = c.finished;
    t.active = c.active;
    kit::TimerVariable v("T", t);
    c.op(v);
    EXPECT_FLOAT_EQ(v.Value().timeLeft, c.expectLeft) << c.what;
    EXPECT_EQ(v.Value().finished, c.expectFinished) << c.what;
    EXPECT_EQ(v.Value().active, c.expectActive) << c.what;
    // Subscribers are not told of these operations, and code that waits for a publication will not
    // see them.
    EXPECT_FALSE(v.IsPublished()) << c.what;  // in place, past the setter
    EXPECT_FALSE(v.changed()) << c.what;
  }
}

TEST(KitTimers, SubtractedBelowZeroIsMarkedFinishedByTheNextUpdate) {
  TimerWorld w;
  // The numbers are time left, total and multiplier, followed by the active and real-time flags.
  kit::TimerVariable v("T", 5, 10, 1, true, false);
  w.system.timers.push_back(&v);
  v.Subtract(6);
  w.Frames(1, 0.1f);
  EXPECT_TRUE(v.Value().finished);
  // 5 - 6 = -1, and the update that marks the timer does not reduce it further.
  EXPECT_FLOAT_EQ(v.Value().timeLeft, -1);
}

TEST(KitTimers, EntityLaunchIsServedAfterThatFramesAdvance) {
  TimerWorld w;
  kit::TimerComponent c;
  c.timeLeft = 1;
  c.timeTotal = 3;
  c.decreaseMultiplier = 1;
  c.active = true;
  // Finished is set although time is left, so the launch has to clear it; the advance alone would
  // not make this visible.
  c.finished = true;
  c.launchTimer = true;
  const ecs::Entity e = w.world.CreateEntity();
  w.world.Add<kit::TimerComponent>(e, c);
  w.Frames(1, 0.25f);
  const kit::TimerComponent* t = w.world.Get<kit::TimerComponent>(e);
  // Serving the launch before the advance would give 2.75 here. The full 3 shows that the refill
  // comes last, and the first reduction follows in the next frame.
  EXPECT_FLOAT_EQ(t->timeLeft, 3);
  EXPECT_FALSE(t->finished);
  // The request is cleared once served; left set, it would refill the timer on every frame.
  EXPECT_FALSE(t->launchTimer);
  w.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(w.world.Get<kit::TimerComponent>(e)->timeLeft, 2.75f);
}

TEST(KitTimers, EveryListedTimerIsSetThroughTheSetterEachFrame) {
  TimerWorld w;
  kit::TimerVariable paused("Paused", 5, 10, 1, false, false);
  kit::TimerVariable running("Running", 5, 10, 1, true, false);
  // One slot is null, as a list with an unfilled entry would have, and the timers after it must
  // still run.
  w.system.timers = {&paused, nullptr, &running};  // an empty slot is passed over
  int heard = 0;
  paused.Subscribe([&](const kit::Timer&) { ++heard; });
  w.Frames(3, 0.5f);
  // The paused timer's value does not change, yet it is published once per update. Subscribers
  // must not take a notification as a sign that time has passed.
  EXPECT_EQ(heard, 3);
  // World updates do not empty this list, so the publications of all three frames add up.
  EXPECT_EQ(paused.PublishedThisFrame().size(), 3u);
  EXPECT_TRUE(paused.changed());
  // 5 - 3 * 0.5 = 3.5.
  EXPECT_FLOAT_EQ(running.Value().timeLeft, 3.5f);
}

TEST(KitTimers, StoredTextsRoundTripWithEveryField) {
  kit::Timer t;
  t.timeLeft = -0.25f;
  t.timeTotal = 1800;
  // 0.1 has no exact float form. The text must still say 0.1, not the longer digits of the value
  // widened to double, and read back to the same float.
  t.addValue = 0.1f;
  t.decreaseMultiplier = 1.5f;
  t.active = true;
  t.isUnscaledTime = true;
  t.finished = true;
  t.UseDDE = true;
  // The quotes inside the name must be escaped in the text, or it could not be read back.
  t.DDEClassName = "Session \"main\"";
  kit::TimerVariable v("T", t);
  const std::string text = v.Save();
  EXPECT_EQ(text,
            "{\"timeLeft\":-0.25,\"timeTotal\":1800,\"addValue\":0.1,\"decreaseMultiplier\":1.5,\"active\":true,"
            "\"isUnscaledTime\":true,\"finished\":true,\"UseDDE\":true,\"DDEClassName\":\"Session \\\"main\\\"\"}");
  const auto back = v.Load(text, nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);

  // The component's text has an extra launchTimer key, so a pending launch is stored too, and it
  // spells useDDE with a small first letter where the asset's text has UseDDE.
  kit::TimerComponent c;
  c.timeLeft = 2;
  c.timeTotal = 3;
  c.addValue = 4;
  c.decreaseMultiplier = 0.5f;
  c.isUnscaledTime = true;
  c.launchTimer = true;
  c.useDDE = true;
  c.DDEClassName = "X";
  kit::TimerComponentVariable cv("C", c);
  EXPECT_EQ(cv.Save(),
            "{\"timeLeft\":2,\"timeTotal\":3,\"addValue\":4,\"decreaseMultiplier\":0.5,\"active\":false,"
            "\"isUnscaledTime\":true,\"finished\":false,\"launchTimer\":true,\"useDDE\":true,\"DDEClassName\":\"X\"}");
  const auto cback = cv.Load(cv.Save(), nullptr);
  ASSERT_TRUE(cback);
  EXPECT_EQ(*cback, c);
}

TEST(KitTimers, KeysATextLacksKeepTheirDefaults) {
  // A key the reader does not know is ignored and does not refuse the text.
  const auto t = kit::TimerFromJson("{\"timeLeft\":4,\"unknownLater\":1}", nullptr);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->timeLeft, 4);
  EXPECT_EQ(t->decreaseMultiplier, 1);  // a Timer's default
  const auto c = kit::TimerComponentFromJson("{\"timeLeft\":4}", nullptr);
  ASSERT_TRUE(c);
  // An entity timer stored without a multiplier therefore never runs down, while an asset timer
  // runs at normal speed.
  EXPECT_EQ(c->decreaseMultiplier, 0);  // a record's default
}

TEST(KitTimers, BadStoredTextsAreLoggedAndTheTimerStays) {
  // Types are not converted: 1 is no flag and 5 is no name. 1e300 is valid JSON but too large for
  // a float. An explicit null is refused too, unlike a missing key, which takes the default.
  const char* cases[] = {
      "",
      "{\"timeLeft\":1,\"timeTotal\":",  // truncated
      "not json",
      "[1,2]",
      "17",
      "{\"timeLeft\":\"soon\"}",
      "{\"active\":1}",
      "{\"DDEClassName\":5}",
      "{\"timeTotal\":1e300}",
      "{\"finished\":null}",
  };
  ecs::Assets assets;
  MemoryPrefs prefs;
  auto& v = assets.Create<kit::TimerVariable>("Session", 100, 100, 1, true, true);
  // The saved text is looked up under this key and not under the asset's name, so the preference
  // written below has to use the same one.
  v.key = "Kit.Session";
  v.autoSave = true;
  const kit::Timer before = v.Value();
  for (const char* text : cases) {
    // The direct calls show that both readers refuse the text, with and without a place for the
    // error. The same text then goes through the preferences, where the refusal must be logged.
    std::string error;
    EXPECT_FALSE(kit::TimerFromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_FALSE(kit::TimerComponentFromJson(text, nullptr)) << text;
    // Created anew for each text, so the count of 1 below cannot include earlier refusals.
    Log log;
    prefs.SetString("Kit.Session", text);
    assets.LoadSaved(prefs, log);
    EXPECT_EQ(log.CountDebug("[GlobalVariable] Kit.Session"), 1u) << text;
    EXPECT_EQ(v.Value(), before) << text;
  }
}

TEST(KitTimers, DisplayTexts) {
  kit::Timer t(3, 10, 1.5f, true, false);
  t.addValue = 0.5f;
  // The total comes before the time left here, the reverse of the constructor and the stored text.
  // An empty class name leaves the bare label at the end.
  EXPECT_EQ(t.ToString(),
            "TimeTotal:10 TimeLeft:3 AddValue:0.5 DecMul:1.5 Active:True IsUnscaledTime:False Finished:False "
            "UseDDE:False DDEClassName:");
  kit::TimerComponentVariable cv("C", 1.25f, 2, 1, false, true);
  EXPECT_EQ(cv.Value().ToString(),
            "TimeTotal:2 TimeLeft:1.25 AddValue:0 DecMul:1 Active:False IsUnscaledTime:True Finished:False "
            "LaunchTimer:False UseDDE:False DDEClassName:");
  EXPECT_EQ(cv.Wrapper().ToString(), cv.Value().ToString());

  kit::TimerVariable v("T", t);
  // A start value given to the constructor does not count as published, so there is no last text
  // until SetWrapper publishes one.
  EXPECT_EQ(v.LastToString(), "");
  v.SetWrapper(t);
  EXPECT_EQ(v.LastToString(), t.ToString());
}

// Unlike TimerVariable, whose wrapper write publishes, this variable takes the wrapper's value in
// place and leaves both the published and the changed state unset.
TEST(KitTimers, ComponentVariableWrapperWritesPastTheSetter) {
  kit::TimerComponentVariable cv("C", 1, 5, 1, false, false);
  kit::TimerDataWrapper w = cv.Wrapper();
  w.Value.timeLeft = 4;
  cv.SetWrapper(w);
  EXPECT_EQ(cv.Value().timeLeft, 4);
  EXPECT_FALSE(cv.IsPublished());
  EXPECT_FALSE(cv.changed());
  EXPECT_EQ(cv.LastToString(), cv.Value().ToString());  // the held value, published or not
  // The time goes from 4 to the total of 5, and the timer, created inactive, becomes active.
  cv.LaunchTimer();
  EXPECT_EQ(cv.Value().timeLeft, 5);
  EXPECT_TRUE(cv.Value().active);
}
