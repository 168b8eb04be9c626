// MonkeyActions: the weights of the actions and how each finds a valid target.
#include "app/monkey/MonkeyActions.h"

#include <algorithm>
#include <cstdio>

#include "app/monkey/MonkeyView.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"

namespace {

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// Where a press on the element lands: the middle of its part inside its clip and the screen.
bool Centre(Engine& engine, const RectTransform& rt, float& x, float& y) {
  const Rect screen{0, 0, static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)};
  const Rect visible = Intersect(Intersect(rt.screenRect(), rt.clipRect()), screen);
  if (visible.width < 4 || visible.height < 4) return false;
  x = visible.x + visible.width * 0.5f;
  y = visible.y + visible.height * 0.5f;
  return true;
}

// The elements that take a press and are the topmost at their centre.
std::vector<const RectTransform*> PressableOnTop(Engine& engine) {
  std::vector<const RectTransform*> found;
  std::vector<UILayer*> layers;
  std::vector<RectTransform*> hits;
  UILayer::ActiveLayers(engine.scene(), layers);
  for (UILayer* layer : layers)
    for (RectTransform* rt : layer->elements()) {
      float x = 0, y = 0;
      if (!rt->gameObject().activeInHierarchy() || !IsPressable(*rt) || !Centre(engine, *rt, x, y)) continue;
      UIRaycast(engine, x, y, hits);
      if (!hits.empty() && IsWithin(hits.front()->gameObject(), rt->gameObject())) found.push_back(rt);
    }
  return found;
}

// A line naming the element when its name finds it, else pressing its pixel after a
// comment naming it.
void Aim(Engine& engine, const std::string& command, const RectTransform& rt, std::vector<std::string>& lines) {
  if (engine.scene().Find(rt.gameObject().name) == &rt.gameObject()) {
    lines.push_back(command + " " + rt.gameObject().name);
    return;
  }
  float x = 0, y = 0;
  Centre(engine, rt, x, y);
  lines.push_back("# " + PathName(rt.gameObject()));
  lines.push_back(command + "-at " + Number(x) + " " + Number(y));
}

}  // namespace

const std::vector<MonkeyShape>& MonkeyShapes() {
  static const std::vector<MonkeyShape> shapes = {
      {720, 1280, "0,0,0,0"},   {480, 1200, "0,0,0,0"},   {1080, 2340, "120,70,0,0"},
      {1536, 2048, "0,0,0,0"}, {1200, 900, "0,0,0,0"},
  };
  return shapes;
}

bool MonkeyActions::Press(Engine& engine, std::vector<std::string>& lines) {
  const std::vector<const RectTransform*> targets = PressableOnTop(engine);
  // The cannon is the game: as likely as all the controls together.
  if (targets.empty() || Below(2) == 0) {
    lines.push_back("tap Cannon");
    return true;
  }
  Aim(engine, "tap", *targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))], lines);
  return true;
}

std::vector<std::string> MonkeyActions::Next(Engine& engine) {
  std::vector<std::string> lines;
  const int roll = Below(100);
  if (roll < 52) {
    Press(engine, lines);
  } else if (roll < 58) {
    // A hold of 1 to 5 seconds: the nitro when it is there, else the cannon or any control.
    const std::vector<const RectTransform*> targets = PressableOnTop(engine);
    std::string name = "Cannon";
    for (const RectTransform* rt : targets)
      if (rt->gameObject().name == "Nitro" && Below(2) == 0) name = "Nitro";
    if (name == "Cannon" && !targets.empty() && Below(3) == 0) {
      const RectTransform& rt = *targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))];
      if (engine.scene().Find(rt.gameObject().name) == &rt.gameObject()) name = rt.gameObject().name;
    }
    lines.push_back("hold " + name + " " + Number(Between(1, 5)));
  } else if (roll < 65) {
    // A swipe along a list on the screen.
    std::vector<const RectTransform*> lists;
    for (ScrollView* scroll : engine.scene().FindObjectsOfType<ScrollView>()) {
      const RectTransform* rt = RectTransform::Of(scroll->gameObject());
      float x = 0, y = 0;
      if (rt && rt->placed() && !scroll->gameObject().isTemplate() && scroll->gameObject().activeInHierarchy() &&
          Centre(engine, *rt, x, y) && engine.scene().Find(rt->gameObject().name) == &rt->gameObject())
        lists.push_back(rt);
    }
    if (lists.empty()) return Next(engine);
    const RectTransform& rt = *lists[static_cast<std::size_t>(Below(static_cast<int>(lists.size())))];
    lines.push_back("drag " + rt.gameObject().name + " 0 " + Number(Between(-700, 700)));
  } else if (roll < 68) {
    // A second finger taps while the first holds the nitro (or the cannon).
    bool nitro = false;
    for (const RectTransform* rt : PressableOnTop(engine)) nitro = nitro || rt->gameObject().name == "Nitro";
    lines.push_back(nitro ? "press Nitro 0" : "press Cannon 0");
    lines.push_back("wait " + Number(Between(0.2f, 1)));
    lines.push_back("press Cannon 1");
    lines.push_back("release 1");
    lines.push_back("wait " + Number(Between(0.2f, 2)));
    lines.push_back("release 0");
  } else if (roll < 74) {
    lines.push_back("key back");
  } else if (roll < 80) {
    lines.push_back("wait " + Number(Between(0.1f, 8)));
  } else if (roll < 83) {
    const MonkeyShape& shape = MonkeyShapes()[static_cast<std::size_t>(Below(static_cast<int>(MonkeyShapes().size())))];
    lines.push_back("resize " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
    lines.push_back(std::string("safe-area ") + shape.safeArea);
  } else if (roll < 84) {
    lines.push_back("safe-area " + std::to_string(Below(4) * 40) + "," + std::to_string(Below(3) * 35) + ",0,0");
  } else if (roll < 86) {
    lines.push_back(std::string("set-setting language ") + (Below(2) ? "ru" : "en"));
  } else if (roll < 88) {
    static const char* const sizes[] = {"100", "125", "150"};
    lines.push_back(std::string("set-setting text-size ") + sizes[Below(3)]);
  } else if (roll < 90) {
    lines.push_back(std::string("set-setting contrast ") + (Below(2) ? "on" : "off"));
  } else if (roll < 91) {
    lines.push_back(std::string("set-setting reduce-motion ") + (Below(2) ? "on" : "off"));
  } else if (roll < 93) {
    lines.push_back(std::string("set-setting sound ") + (Below(2) ? "on" : "off"));
  } else if (roll < 94) {
    lines.push_back(std::string("set-setting music ") + (Below(2) ? "on" : "off"));
  } else if (roll < 96) {
    // Minutes, hours or days away.
    static const float spans[][2] = {{60, 3600}, {3600, 86400}, {86400, 5 * 86400}};
    const auto& span = spans[Below(3)];
    lines.push_back("clock-jump " + std::to_string(static_cast<int>(Between(span[0], span[1]))));
  } else if (Below(10) < 6) {
    Press(engine, lines);
  } else {
    // A restart at any moment (one action in 60 or so, so that games live long enough for
    // what comes late, the gift star among it); now and then the game is closed again before its first frame.
    lines.push_back("restart");
    if (Below(3) == 0) lines.push_back("restart");
  }
  return lines;
}
