// One UI frame of the upgrade table (a scroll view of 28 cells, five labels each) over the
// HUD (about fifteen labels), the game rewriting every changing label each frame: text
// writes, markup parsing, layout, line breaking and the draw list, plus the engine frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"

// Allocation counting for the "no allocation per frame" check, on only inside the loop.
// Not under AddressSanitizer: it owns operator new for the libraries the program loads.
#if defined(__SANITIZE_ADDRESS__)
#define OVERHEAT_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVERHEAT_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef OVERHEAT_COUNT_ALLOCATIONS
#define OVERHEAT_COUNT_ALLOCATIONS 1
#endif

namespace {
bool gCountAllocations = false;
long gAllocations = 0;
}  // namespace

#if OVERHEAT_COUNT_ALLOCATIONS
void* operator new(std::size_t n) {
  if (gCountAllocations) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// GCC pairs the inlined malloc and free with the operators they implement and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

struct UiScene {
  ManualClock clock;
  MemoryPrefs prefs;
  Engine engine{clock, prefs};
  UIDrawList list;
  std::vector<TextLabel*> cellLabels;  // CurValue, NextValue, Cost, LvlRequired per cell
  std::vector<TextLabel*> hudLabels;   // the ones the HUD rewrites every frame
  char buf[256];

  RectTransform& Element(const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform& rt = CreateUIElement(engine.scene(), name, &parent);
    rt.SetAnchor(anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
  }
  TextLabel& Label(const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size, const char* text,
                   float fontSize = 36) {
    TextLabel& l = Element(name, parent, anchor, pos, size).gameObject().AddComponent<TextLabel>();
    l.text = text;
    l.fontSize = fontSize;
    return l;
  }

  // cellHeight and viewHeight decide how many cells the view shows.
  UiScene(float cellHeight, float viewHeight) {
    engine.screen.Resize(1080, 2400);
    engine.screen.safeArea = {0, 90, 1080, 2280};
    Scene& scene = engine.scene();
    engine.SetMainCamera(&scene.CreateObject("Main Camera").AddComponent<Camera>());
    InstallUIInput(engine);

    // The HUD on the main layer.
    Transform& hud = CreateUILayer(scene, "Canvas", 0).transform();
    hudLabels.push_back(&Label("CannonTemperature", hud, {0.5f, 1}, {0, -150}, {700, 60}, ""));
    hudLabels.push_back(&Label("PlayerMoney", hud, {0, 1}, {200, -60}, {300, 60}, ""));
    hudLabels.push_back(&Label("PlayerEmerald", hud, {1, 1}, {-200, -60}, {300, 60}, ""));
    hudLabels.push_back(&Label("TextFastColdCounter", hud, {1, 0}, {-80, 300}, {120, 50}, "", 30));
    hudLabels.push_back(&Label("EnemyInfo", hud, {0, 0.5f}, {260, 200}, {480, 260}, "", 32));
    hudLabels.push_back(&Label("HPBarText", hud, {0.5f, 0.5f}, {0, 420}, {400, 50}, "", 30));
    hudLabels.push_back(&Label("TextWorth", hud, {0.5f, 0.5f}, {-150, -420}, {250, 50}, "", 30));
    hudLabels.push_back(&Label("TextIncome", hud, {0.5f, 0.5f}, {150, -420}, {250, 50}, "", 30));
    hudLabels.push_back(&Label("TextTutorial", hud, {0.5f, 0.5f}, {0, -600}, {900, 100}, ""));
    hudLabels.push_back(&Label("TextFPS", hud, {0, 1}, {120, -200}, {200, 40}, "", 24));
    hudLabels.push_back(&Label("InterstitialTimerText", hud, {0, 1}, {120, -240}, {200, 40}, "", 24));
    Label("ButtonPrevText", hud, {0, 0.5f}, {120, 0}, {200, 80}, "Ур. 4");
    Label("ButtonNextText", hud, {1, 0.5f}, {-120, 0}, {200, 80}, "Ур. 6");
    for (int i = 0; i < 5; ++i) {
      RectTransform& b = Element("NavButton", hud, {0.1f + 0.2f * static_cast<float>(i), 0}, {0, 120}, {190, 190});
      b.gameObject().AddComponent<Image>().sprite = "Images/UI/Button";
      b.gameObject().AddComponent<Button>();
    }
    RectTransform& bar = Element("CannonTemperatureBar", hud, {0.5f, 1}, {0, -210}, {700, 30});
    bar.gameObject().AddComponent<Slider>().SetValue(0.5f);

    // The upgrade table on the front layer.
    Transform& front = CreateUILayer(scene, "CanvasFront", 10).transform();
    RectTransform& table = Element("UITableUpgrade", front, {0.5f, 0.5f}, {0, 0}, {1000, viewHeight + 200});
    table.gameObject().AddComponent<Image>().color = {0.1f, 0.1f, 0.15f, 0.95f};
    RectTransform& view = Element("Scroll View", table.transform(), {0.5f, 0.5f}, {0, -50}, {960, viewHeight});
    view.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.2f};
    view.gameObject().AddComponent<ScrollView>();
    RectTransform& content = Element("ContentScroll", view.transform(), {0.5f, 1}, {0, 0}, {0, 0});
    content.anchorMin = {0, 1};
    content.pivot = {0.5f, 1};
    LayoutGroup& stack = content.gameObject().AddComponent<LayoutGroup>();
    stack.fitContent = true;
    stack.spacing = 4;
    view.gameObject().GetComponent<ScrollView>()->content = &content;
    const float font = cellHeight * 0.3f;
    for (int i = 0; i < 28; ++i) {
      RectTransform& cell = Element("Cell", content.transform(), {0.5f, 1}, {0, 0}, {0, cellHeight});
      cell.gameObject().AddComponent<Image>().sprite = "Images/UI/Cell";
      cell.gameObject().AddComponent<Button>();
      Transform& c = cell.transform();
      Label("NameStat", c, {0, 0.5f}, {170, 0}, {320, cellHeight}, "Урон мини-пушек", font).alignment =
          TextLabel::Alignment::Left;
      cellLabels.push_back(&Label("CurValue", c, {0.5f, 0.5f}, {-60, 0}, {200, cellHeight}, "", font));
      cellLabels.push_back(&Label("NextValue", c, {0.5f, 0.5f}, {150, 0}, {200, cellHeight}, "", font));
      cellLabels.push_back(&Label("Cost", c, {1, 0.5f}, {-140, 0}, {180, cellHeight * 0.5f}, "", font));
      cellLabels.push_back(&Label("LvlRequired", c, {1, 0.5f}, {-40, 0}, {70, cellHeight * 0.5f}, "", font));
      RectTransform& disable = Element("PanelDisable", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
      disable.StretchToParent();
      disable.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.4f};
      disable.gameObject().SetActive(i % 3 == 0);
    }
    scene.Load();
    engine.Frame(1.0f / 60);
  }

  // What the panels write in one frame; `frame` makes the numbers change.
  void WriteTexts(long frame) {
    const long k = frame % 1000;
    for (std::size_t i = 0; i < cellLabels.size(); i += 4) {
      const long v = k + static_cast<long>(i);
      std::snprintf(buf, sizeof buf, "%ld.%ldK%%", v % 900 + 1, v % 10);
      cellLabels[i]->text.assign(buf);
      std::snprintf(buf, sizeof buf, "%ld.%ldK%%", v % 900 + 2, (v + 3) % 10);
      cellLabels[i + 1]->text.assign(buf);
      std::snprintf(buf, sizeof buf, v % 2 ? "<color=#FF4444>%ld.%02ldM</color>" : "%ld.%02ldM", v % 90 + 1, v % 100);
      cellLabels[i + 2]->text.assign(buf);
      std::snprintf(buf, sizeof buf, "%ld", i / 4 + 1);
      cellLabels[i + 3]->text.assign(buf);
    }
    std::snprintf(buf, sizeof buf, "Нагрев: %ld.%ld°C/ 150°C", 20 + k % 130, k % 10);
    hudLabels[0]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "%ld.%02ldM", k % 999 + 1, k % 100);
    hudLabels[1]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "%ld", 150 + k % 7);
    hudLabels[2]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "x%ld", k % 4);
    hudLabels[3]->text.assign(buf);
    std::snprintf(buf, sizeof buf,
                  "Реген: <color=#%s>%ld.%ldK</color>\nБроня: <color=#FFFFFF>%ld</color>\nОтскок: 5%%\nПромахи: 3%%",
                  k % 2 ? "22cc22" : "FFFFFF", k % 99 + 1, k % 10, 300 + k % 50);
    hudLabels[4]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "%ld HP", 123456 - k * 17);
    hudLabels[5]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "+%ld.%ldK", k % 99 + 1, k % 10);
    hudLabels[6]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "+%ld", k % 300);
    hudLabels[7]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "Перегрев: %ldсек", 6 - k % 6);
    hudLabels[8]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "FPS: %ld", 55 + k % 6);
    hudLabels[9]->text.assign(buf);
    std::snprintf(buf, sizeof buf, "Inter: %ld", 90 - k % 90);
    hudLabels[10]->text.assign(buf);
  }

  void Frame(long frame, bool changing) {
    WriteTexts(changing ? frame : 0);
    engine.Frame(1.0f / 60);
    list.Build(engine);
  }
};

void Run(benchmark::State& state, float cellHeight, float viewHeight, bool changing) {
  UiScene s(cellHeight, viewHeight);
  long frame = 0;
  for (int i = 0; i < 1000; ++i) s.Frame(++frame, changing);  // one cycle of every text: capacities reached
  long allocations = 0;
  for (auto _ : state) {
    gAllocations = 0;
    gCountAllocations = true;
    s.Frame(++frame, changing);
    gCountAllocations = false;
    allocations += gAllocations;
  }
  std::size_t labels = 0;
  for (const UIDrawItem& item : s.list.items()) labels += item.kind == UIDrawItem::Kind::Label ? 1 : 0;
  state.counters["labelsDrawn"] = static_cast<double>(labels);
  if (OVERHEAT_COUNT_ALLOCATIONS)
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

// The table as the game shows it: about eight of the 28 cells in view, the rest clipped.
static void BM_UiFrameUpgradeTableAndHud(benchmark::State& state) { Run(state, 180, 1500, true); }
BENCHMARK(BM_UiFrameUpgradeTableAndHud)->Unit(benchmark::kMicrosecond);

// The worst case: all 28 cells in view, so every rewritten label is parsed and broken.
static void BM_UiFrameAllCellsInView(benchmark::State& state) { Run(state, 64, 2000, true); }
BENCHMARK(BM_UiFrameAllCellsInView)->Unit(benchmark::kMicrosecond);

// The same texts every frame: only comparisons, no parsing, no measuring.
static void BM_UiFrameUnchangedTexts(benchmark::State& state) { Run(state, 64, 2000, false); }
BENCHMARK(BM_UiFrameUnchangedTexts)->Unit(benchmark::kMicrosecond);

