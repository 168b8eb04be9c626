// The whole game on five screen shapes, from a narrow phone through a notched one and a
// tablet to a landscape window's phone column, in both languages and at the plain and the
// largest text size, started in that shape and turned into it from a portrait phone: the
// HUD, the cannon, the mini-cannons and the enemy whole on screen and inside the safe
// area, no two HUD controls over each other and none over the cannons, every open panel
// inside the safe area, every shown text inside its rectangle and not shrunk out of
// reading, and the enemy as large as on a fresh start in that shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/OneStat.h"
#include "localisation/Translator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SaveTransfer.h"
#include "platform/SpriteRenderer.h"
#include "platform/input/ScreenOptions.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/TextMeasurer.h"
#include "shop/AdsCoinShop.h"
#include "shop/AdsCoinShopPerk.h"
#include "shop/Inventory.h"
#include "shop/InventoryItem.h"
#include "support/LayoutShapes.h"
#include "ui/UiGame.h"

namespace {


// The controls of the HUD, with every one of them shown.
const char* const kControls[] = {"ButtonSettings", "ButtonPrev", "ButtonNext", "ButtonShop", "ButtonSpecial",
                                 "ButtonShopAds", "ButtonLaboratory", "ButtonUpgrade", "ButtonBank",
                                 "ButtonFastCold", "HandCooler", "Nitro"};
const char* const kHudParts[] = {"PanelMoney", "PanelEmerald", "PanelAdsCoin", "CannonTemperature",
                                 "CannonTemperatureBar", "PanelWorth", "PanelIncome", "EnemyInfo",
                                 "TextTutorial", "HPBar"};
const char* const kWorld[] = {"Cannon", "MiniCannon1", "MiniCannon2", "MiniCannon3", "MiniCannon4",
                              "MiniCannonFromAds", "Enemy"};

bool Inside(const Rect& inner, const Rect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

bool Overlap(const Rect& a, const Rect& b) {
  const float e = 0.5f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

std::string Show(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
  return s.str();
}

// What the screen shows of a world object: its sprites and its shown parts' sprites.
Rect DrawnRect(UiGame& g, GameObject& o) {
  const Camera& camera = *g.parts().camera;
  const Screen& screen = g.engine().screen;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  std::vector<SpriteRenderer*> sprites;
  o.GetComponentsInChildren<SpriteRenderer>(sprites);
  for (SpriteRenderer* s : sprites) {
    if (!s->isActiveAndEnabled() || s->sprite.empty()) continue;
    const Vector3 c = s->transform().position(), k = s->transform().lossyScale();
    const Vector3 half{std::abs(s->size.x * k.x) * 0.5f, std::abs(s->size.y * k.y) * 0.5f, 0};
    const Vector3 a = camera.WorldToScreenPoint(screen, c - half), b = camera.WorldToScreenPoint(screen, c + half);
    x0 = std::min({x0, a.x, b.x});
    x1 = std::max({x1, a.x, b.x});
    y0 = std::min({y0, a.y, b.y});
    y1 = std::max({y1, a.y, b.y});
  }
  return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

// Everything shown at once: big numbers, every stat line, every mini-cannon, the tap
// cooler, the nitro button, an income for the bank button, a long hint.
void Busy(UiGame& g) {
  PlayerController& pc = g.player();
  pc.Lvl = 10;
  pc.Money = 987654321e9f;
  pc.Emerald = 9999999;
  pc.AdsCoin = 99999;
  pc.IncomeMoney = 5;
  for (OneStat* s : {pc.MiniCannon_One, pc.MiniCannon_Two, pc.MiniCannon_Three, pc.MiniCannon_Four, pc.StrenghtNitro})
    s->SetLvl(1);
  pc.AdsPerks->AdsMiniCannonPerk->Count = 1;
  pc.AdsPerks->HandCoolerPerk->Count = 1;
  g.enemy().Lvl = 3;
  g.enemy().Restart(3);
  g.Frames(2);
  g.enemy().BaseStats = g.enemy().ModifyStats = {123456, 654321, 9.87e12f, 1.23e11f, 45.5f, 33.3f};
  g.cannon().CurrentTemperature = 1234.5f;
  g.Seconds(1);  // the enemy grown in, the mini-cannons shown
  g.Element("TextTutorial")->parts().label->text = Translator::Translate("Теперь у смайликов появилась броня");
  g.Frames(1);
}

// A label may be shown smaller than its design size to fit its box, but no smaller than
// this share of it: below that it is a layout to mend, not a text to shrink.
constexpr float kReadableShare = 0.7f;

// Every shown label under `root` (all of the UI when null) fits its rectangle at the
// player's text size, breaks no word and is not shrunk out of reading; problems one a line.
std::string TextProblems(UiGame& g, GameObject* root) {
  LayoutUI(g.engine());
  const float scale = g.engine().accessibility.textScale;
  std::ostringstream out;
  std::vector<TextLabel*> labels;
  if (root)
    root->GetComponentsInChildren<TextLabel>(labels);
  else
    labels = g.scene().FindObjectsOfType<TextLabel>();
  for (TextLabel* l : labels) {
    const RectTransform* rt = RectTransform::Of(l->gameObject());
    if (!rt || !rt->placed() || !l->isActiveAndEnabled() || l->displayText().empty()) continue;
    const Rect& r = rt->screenRect();
    const Rect& c = rt->clipRect();
    if (!Overlap(r, c)) continue;  // scrolled out of its view
    const LocalRect& box = rt->rect();
    l->UpdateLayout(box.width, box.height, scale);
    const float size = l->shownFontSize();
    if (l->preferredWidth() > box.width + 0.5f || l->preferredHeight() > box.height + 0.5f)
      out << l->gameObject().name << " \"" << l->displayText() << "\" does not fit its box\n";
    if (size < l->fontSize * kReadableShare - 0.01f)
      out << l->gameObject().name << " \"" << l->displayText() << "\" is shrunk to " << std::lround(100 * size / l->fontSize)
          << " % of its size\n";
    std::istringstream words(l->displayText());
    for (std::string w; words >> w;)
      if (TextMeasurer::Current().Measure(w, size, l->bold) > box.width + 0.5f)
        out << l->gameObject().name << " breaks the word \"" << w << "\"\n";
  }
  return out.str();
}

// The HUD and the world on the screen as it is now.
void CheckScreen(UiGame& g) {
  const Screen& screen = g.engine().screen;
  const Rect& safe = screen.safeArea;
  std::vector<std::pair<std::string, Rect>> controls, cannons;
  for (const char* name : kControls) {
    RectTransform* rt = g.Element(name);
    ASSERT_NE(rt, nullptr) << name;
    EXPECT_TRUE(Inside(rt->screenRect(), safe)) << name << " " << Show(rt->screenRect()) << " outside " << Show(safe);
    controls.emplace_back(name, rt->screenRect());
  }
  for (const char* name : kHudParts) {
    RectTransform* rt = g.Element(name);
    ASSERT_NE(rt, nullptr) << name;
    EXPECT_TRUE(Inside(rt->screenRect(), safe)) << name << " " << Show(rt->screenRect()) << " outside " << Show(safe);
  }
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(Overlap(controls[i].second, controls[j].second)) << controls[i].first << " / " << controls[j].first;
  for (const char* name : kWorld) {
    GameObject* o = g.scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    const Rect r = DrawnRect(g, *o);
    EXPECT_GT(r.width, 10) << name;
    EXPECT_TRUE(Inside(r, safe)) << name << " " << Show(r) << " outside " << Show(safe);
    if (std::string(name) == "Enemy") continue;
    for (const auto& [control, rect] : controls)
      EXPECT_FALSE(Overlap(r, rect)) << name << " lies under " << control;
  }
  EXPECT_EQ(TextProblems(g, nullptr), "");
}

// A front end offering the save's every way in and out, as the phone page does, so the
// settings panel shows all its rows.
void OfferEverySaveTransfer(Engine& engine) {
  SaveTransfer& t = engine.application.saveTransfer;
  t.copyText = [](const std::string&, std::function<void(bool)> done) { done(true); };
  t.pasteText = [](std::function<void(bool, const std::string&)> done) { done(true, ""); };
  t.saveFile = [](const std::string&, const std::string&, std::function<void(bool)> done) { done(true); };
  t.openFile = [](std::function<void(const std::string&)> done) { done(""); };
  t.replaceSave = [](const std::vector<Prefs::Entry>&) { return true; };
}

// What the front layer draws under a panel at the middle of the screen (the enemy's
// place): something dark and see-through over the whole of it.
bool DimmedBehind(UiGame& g, const RectTransform& panel) {
  UIDrawList list;
  list.Build(g.engine());
  const Rect& r = panel.screenRect();
  const float x = g.engine().screen.width * 0.5f, y = r.y + r.height * 0.5f;
  for (const UIDrawItem& item : list.items()) {
    if (item.element == &panel) return false;
    if (item.kind != UIDrawItem::Kind::Image || !item.image->sprite.empty() || item.sortOrder <= 0) continue;
    const Color c = item.image->color;
    if (item.rect.Contains(x, y) && item.rect.Contains(x, r.y + r.height - 2) && c.a * item.alpha >= 0.4f &&
        c.r + c.g + c.b < 0.3f)
      return true;
  }
  return false;
}

// An open panel dims what is behind it, covers neither the counters nor the heat bar, and
// no readout of the HUD shows half over its edge: each lies wholly behind it or clear of it.
void CheckPanelOverHud(UiGame& g, const RectTransform& panel) {
  const Rect p = panel.screenRect();
  for (const char* name : {"PanelMoney", "PanelEmerald", "PanelAdsCoin", "ButtonSettings", "CannonTemperature",
                           "CannonTemperatureBar"}) {
    const Rect r = g.Element(name)->screenRect();
    EXPECT_FALSE(Overlap(p, r)) << "covers " << name << " " << Show(r) << " with " << Show(p);
  }
  // The readouts beside the enemy: a number cut by the panel's edge reads as part of it.
  for (const char* name : {"TextLevel", "PanelWorth", "PanelIncome", "HPBar"}) {
    const RectTransform* rt = g.Element(name);
    if (!rt || !rt->gameObject().activeInHierarchy()) continue;
    const Rect r = rt->screenRect();
    EXPECT_TRUE(!Overlap(p, r) || Inside(r, p)) << name << " " << Show(r) << " pokes out of " << Show(p);
  }
  EXPECT_TRUE(DimmedBehind(g, panel)) << "nothing dims the game behind it";
}

// Each panel opened with the press that opens it, checked, and closed with the back key.
void CheckPanels(UiGame& g) {
  const Rect& safe = g.engine().screen.safeArea;
  // `inside`: the parts that must lie in the safe area, when not the whole panel.
  auto check = [&](const char* panel, std::vector<const char*> inside = {}) {
    SCOPED_TRACE(panel);
    RectTransform* rt = g.Element(panel);
    ASSERT_NE(rt, nullptr) << "not open";
    if (inside.empty()) inside.push_back(panel);
    for (const char* part : inside) {
      RectTransform* p = g.Element(part);
      ASSERT_NE(p, nullptr) << part;
      EXPECT_TRUE(Inside(p->screenRect(), safe)) << part << " " << Show(p->screenRect()) << " outside " << Show(safe);
    }
    EXPECT_EQ(TextProblems(g, &rt->gameObject()), "");
    // A question's window, and the store's sheet, stand in the middle or at the foot of a
    // dimmed screen of their own, over the counters too.
    const bool window = inside.size() == 1 && std::string(inside[0]) == "Window";
    if (!window && std::string(panel) != "StoreSheetPanel") CheckPanelOverHud(g, *rt);
  };
  auto back = [&] {
    g.engine().QueueKey(Key::Back);
    g.Frames(2);
  };
  const std::pair<const char*, const char*> navigation[] = {
      {"ButtonShop", "UIShop"},           {"ButtonSpecial", "UIShopEmerald"},
      {"ButtonShopAds", "UIShopAds"},     {"ButtonLaboratory", "UIBoosterStatistics"},
      {"ButtonUpgrade", "UITableUpgrade"}, {"ButtonBank", "UIBank"},
      {"ButtonSettings", "UISettings"},
  };
  for (const auto& [button, panel] : navigation) {
    ASSERT_TRUE(g.Tap(button)) << button;
    g.Frames(2);
    check(panel);
    if (std::string(panel) == "UISettings") {
      // Every row is whole inside the panel's list and the top thing at its centre, so a
      // press reaches it without a scroll.
      const Rect list = g.Element("Scroll")->screenRect();
      for (const char* row : {"ButtonSound", "ButtonMusic", "ButtonTextSize", "ButtonHighContrast", "ButtonReduceMotion",
                              "ButtonCopySave", "ButtonPasteSave", "ButtonSaveFile", "ButtonLoadFile", "TextVersion"}) {
        RectTransform* r = g.Element(row);
        ASSERT_NE(r, nullptr) << row;
        if (std::string(row) != "TextVersion") {
          EXPECT_TRUE(Inside(r->screenRect(), list)) << row << " " << Show(r->screenRect()) << " outside " << Show(list);
        }
        EXPECT_EQ(g.TopAt(r->screenRect().centerX(), r->screenRect().centerY()), row);
      }
    }
    if (std::string(panel) == "UITableUpgrade") {
      ASSERT_TRUE(g.Tap("CellStat"));
      g.Frames(2);
      check("UIOneStat");
      back();
    }
    if (std::string(panel) == "UIShopEmerald") {
      ASSERT_TRUE(g.Tap("ButtonEmeraldTier1"));
      g.Frames(2);
      // The sheet reaches down past the screen's edge; what is on it stays in the safe area.
      check("StoreSheetPanel", {"StoreProduct", "ButtonStoreBuy", "ButtonStoreCancel", "ButtonStoreFail"});
      back();
    }
    back();
  }
  ASSERT_TRUE(g.Tap("ButtonFastCold"));
  g.Frames(2);
  check("ModalWindow", {"Window"});
  back();
  g.ui().ShowRating();  // the game asks for a rating at level 7
  g.Frames(2);
  check("UIRating", {"Window"});  // over a dimmed screen
  back();
  g.ui().PressRewardRequest();  // the gift star's press
  g.Frames(2);
  check("UIRewardRequest");
  back();
}

// The width the enemy's unit box is drawn at, in pixels.
float EnemyWidth(UiGame& g) {
  return g.enemy().transform().lossyScale().x / g.parts().camera->WorldPerPixel(g.engine().screen);
}

// Runs `check` on a new game at every shape, in both languages, at the plain and the
// largest text size, each named in the failures it reports.
void AtEveryShapeLanguageAndTextSize(bool standInScreens, const std::function<void(UiGame&)>& check) {
  for (const LayoutShape& s : kLayoutShapes)
    for (const char* language : {"ru", "en"})
      for (int textSize : {100, 150}) {
        SCOPED_TRACE(std::string(s.name) + " " + language + " text " + std::to_string(textSize) + " %");
        UiGame g(ScreenOf(s), language, standInScreens);
        g.engine().accessibility.textScale = static_cast<float>(textSize) / 100;
        check(g);
      }
}

// At the player's every text size: the largest must hold as well as the plain one.
TEST(ScreenShapes, StartedInEachShapeEverythingIsWholeAndInsideTheSafeArea) {
  AtEveryShapeLanguageAndTextSize(/*standInScreens=*/true, [&](UiGame& g) {
    OfferEverySaveTransfer(g.engine());
    Busy(g);
    CheckScreen(g);
    CheckPanels(g);
  });
}

// The labels of one bar or row are shown at one size, at every text size: the bottom
// bar's captions, and the save buttons two to a row.
TEST(ScreenShapes, LabelsSideBySideShareOneSize) {
  auto shown = [](UiGame& g, const char* button) {
    g.Frames(1);
    UIDrawList drawn;  // laid out as the renderer lays them out
    drawn.Build(g.engine());
    const TextLabel* l = g.Element(button)->gameObject().FindDescendant("Text")->GetComponent<TextLabel>();
    return l->shownFontSize();
  };
  AtEveryShapeLanguageAndTextSize(/*standInScreens=*/false, [&](UiGame& g) {
    OfferEverySaveTransfer(g.engine());
    g.player().IncomeMoney = 5;  // the bank's button too
    g.Frames(2);
    const float shop = shown(g, "ButtonShop");
    for (const char* b : {"ButtonSpecial", "ButtonShopAds", "ButtonLaboratory", "ButtonUpgrade", "ButtonBank"})
      EXPECT_NEAR(shown(g, b), shop, 0.01f) << b << " beside ButtonShop";
    ASSERT_TRUE(g.Tap("ButtonSettings"));
    g.Frames(2);
    EXPECT_NEAR(shown(g, "ButtonCopySave"), shown(g, "ButtonPasteSave"), 0.01f);
    EXPECT_NEAR(shown(g, "ButtonSaveFile"), shown(g, "ButtonLoadFile"), 0.01f);
    EXPECT_EQ(TextProblems(g, nullptr), "");
  });
}

// The gift star and its caption, on every shape, lie clear of every readout and control
// of the HUD (a press on the next-level button reaches the button), inside the safe area.
TEST(ScreenShapes, TheGiftStarCoversNoReadoutAndNoControl) {
  AtEveryShapeLanguageAndTextSize(/*standInScreens=*/true, [&](UiGame& g) {
    Busy(g);
    ASSERT_TRUE(g.WaitForStar());
    g.Frames(2);
    const Rect& safe = g.engine().screen.safeArea;
    for (const char* part : {"ButtonStarAds", "TextGift"}) {
      const Rect star = g.Element(part)->screenRect();
      EXPECT_TRUE(Inside(star, safe)) << part << " " << Show(star) << " outside " << Show(safe);
      for (const char* const* names : {std::begin(kControls), std::begin(kHudParts)}) {
        const char* const* end = names == std::begin(kControls) ? std::end(kControls) : std::end(kHudParts);
        for (const char* const* n = names; n != end; ++n) {
          const Rect r = g.Element(*n)->screenRect();
          EXPECT_FALSE(Overlap(star, r)) << part << " " << Show(star) << " over " << *n << " " << Show(r);
        }
      }
      for (const char* readout : {"TextLevel", "PlayerMoney", "PlayerEmerald", "PlayerAdsCoin"}) {
        const Rect r = g.Element(readout)->screenRect();
        EXPECT_FALSE(Overlap(star, r)) << part << " " << Show(star) << " over " << readout << " " << Show(r);
      }
    }
    EXPECT_EQ(TextProblems(g, g.scene().Find("ButtonStarAds")), "");
    const Rect next = g.Element("ButtonNext")->screenRect();
    EXPECT_EQ(g.TopAt(next.centerX(), next.y + next.height - 4), "ButtonNext");
  });
}

TEST(ScreenShapes, TurnedIntoEachShapeEverythingFollowsAndTheEnemyKeepsItsSize) {
  for (const LayoutShape& s : kLayoutShapes) {
    SCOPED_TRACE(s.name);
    UiGame fresh(ScreenOf(s), "en");
    Busy(fresh);
    UiGame turned({}, "en");
    Busy(turned);
    const UiScreen to = ScreenOf(s);
    turned.engine().SetScreen(to.width, to.height, to.safeArea);
    turned.Frames(2);
    CheckScreen(turned);
    EXPECT_NEAR(EnemyWidth(turned), EnemyWidth(fresh), 1) << "the dragon keeps its size after the turn";
    // And back to the phone it started on.
    turned.engine().SetScreen(720, 1280, {0, 0, 720, 1280});
    turned.Frames(2);
    CheckScreen(turned);
  }
}

}  // namespace
