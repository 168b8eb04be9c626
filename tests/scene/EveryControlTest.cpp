// Every control on every panel answers a press: the game is reached in a state (the HUD,
// each shop, the upgrade table and a stat's panel, the bank, the settings, the gift panel,
// the question windows, the rating dialog, the store sheet, the advert overlay, the level-up
// banner and the windows of a restore, a finished quest and a return), every
// element there that takes presses (as the QA dump lists them) is pressed on the screen,
// one per fresh game, and what the screen shows a third of a second later (or, for a slow
// answer, two and a half seconds later) must differ from what the same game shows without
// the press: something opens, closes, is bought, moves or is
// refused with a message. The games are deterministic (a manual clock, seeded random
// numbers), so any difference is the press's. And in every state, in either language,
// every text on screen is in that language: no Cyrillic letter in the English game, no
// English word in the Russian one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/OneStat.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/render/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "shop/AdsCoinShop.h"
#include "shop/AdsCoinShopPerk.h"
#include "shop/ConsumableBooster.h"
#include "shop/Inventory.h"
#include "ui/UIPlayerScript.h"
#include "ui/UiGame.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

// An object's place in the scene tree, the same in every game built alike: each step its
// name and its rank among the same-named objects beside it. (Object ids are not: the
// service kit starts its SDKs once per process, in the first game only.)
std::string Key(const GameObject& o) {
  std::string key;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const GameObject& at = t->gameObject();
    int rank = 0;
    if (const Transform* p = t->parent()) {
      for (const Transform* sibling : p->children()) {
        if (sibling == t) break;
        rank += sibling->gameObject().name == at.name ? 1 : 0;
      }
    } else {
      for (GameObject* other : at.scene().Objects()) {
        if (other == &at) break;
        rank += !other->transform().parent() && other->name == at.name ? 1 : 0;
      }
    }
    key = at.name + "#" + std::to_string(rank) + (key.empty() ? "" : "/" + key);
  }
  return key;
}

GameObject* FindByKey(UiGame& g, const std::string& key) {
  for (GameObject* o : g.scene().Objects())
    if (o->activeInHierarchy() && Key(*o) == key) return o;
  return nullptr;
}

// What the screen shows: every placed UI element's rectangle, text, picture, bar value and
// whether it takes presses or is dimmed; every shown world object's place and size.
Snapshot Shot(UiGame& g) {
  LayoutUI(g.engine());
  Snapshot out;
  std::vector<UILayer*> layers;
  UILayer::ActiveLayers(g.scene(), layers);
  for (UILayer* layer : layers)
    for (const RectTransform* rt : layer->elements()) {
      std::ostringstream s;
      const Rect& r = rt->screenRect();
      s << std::lround(r.x) << "," << std::lround(r.y) << "," << std::lround(r.width) << "," << std::lround(r.height);
      const UIElementParts& p = rt->parts();
      if (p.label && p.label->isActiveAndEnabled()) s << " '" << p.label->displayText() << "'";
      if (p.image && p.image->isActiveAndEnabled()) s << " " << p.image->sprite << " " << std::lround(p.image->fill() * 100);
      if (p.slider && p.slider->isActiveAndEnabled()) s << " =" << std::lround(p.slider->value() * 1000);
      s << (IsPressable(*rt) ? " pressable" : "") << (rt->dimmedInHierarchy() ? " dimmed" : "");
      out[Key(rt->gameObject())] = s.str();
    }
  for (GameObject* o : g.scene().Objects()) {
    if (!o->activeInHierarchy() || RectTransform::Of(*o)) continue;
    const auto* sprite = o->GetComponent<SpriteRenderer>();
    const auto* text = o->GetComponent<TextMesh>();
    if (!(sprite && sprite->enabled()) && !text) continue;
    const Vector3 at = o->transform().position(), k = o->transform().lossyScale();
    std::ostringstream s;
    s << std::lround(at.x * 100) << "," << std::lround(at.y * 100) << " x" << std::lround(k.x * 100);
    if (text) s << " '" << text->text << "' " << std::lround(text->characterSize * 100);
    out[Key(*o)] = s.str();
  }
  return out;
}

// What differs between two snapshots, for the failure message.
std::string Changes(const Snapshot& a, const Snapshot& b) {
  std::string out;
  for (const auto& [key, v] : b)
    if (auto it = a.find(key); it == a.end() || it->second != v) out += key + " ";
  for (const auto& [key, v] : a)
    if (!b.count(key)) out += key + " ";
  return out;
}

// Everything at once: rich in every currency, a warm cannon, nitro and the tap cooler
// bought, an income in the bank, an enemy with a level on either side.
void Rich(UiGame& g) {
  PlayerController& pc = g.player();
  pc.Lvl = 10;
  pc.Money = 1e12f;
  pc.Emerald = 100000;
  pc.AdsCoin = 100000;
  pc.IncomeMoney = 5;
  pc.BankMoney = 1000;
  pc.StrenghtNitro->SetLvl(1);
  pc.MiniCannon_One->SetLvl(1);  // a stat with nothing left to buy
  pc.AdsPerks->HandCoolerPerk->Count = 1;
  pc.Inv->BoosterMoney->Activate();  // a booster counting down its hour
  g.enemy().Lvl = 3;
  g.enemy().Restart(3);
  g.cannon().CurrentTemperature = 50;
  g.Frames(2);
}

void WaitForStar(UiGame& g) { ASSERT_TRUE(g.WaitForStar()) << "no star came"; }

void KillAt(UiGame& g, int level, const std::function<bool()>& done) { g.KillAt(level, done); }

void Tap(UiGame& g, const char* name) {
  ASSERT_TRUE(g.Tap(name)) << name;
  g.Frames(2);
}

struct State {
  const char* name;
  std::function<void(UiGame&)> reach;
  std::vector<const char*> roots;  // whose controls are walked
  bool world = false;              // and the world's (the cannon)
  bool controls = true;            // false: a state that only shows (its texts are read)
};

ManualClock& ClockOf(UiGame& g) { return static_cast<ManualClock&>(g.engine().clock()); }

const State kStates[] = {
    {"HUD", WaitForStar, {"CanvasMain", "ButtonStarAds"}, true},
    {"shop", [](UiGame& g) { Tap(g, "ButtonShop"); }, {"UIShop"}},
    {"crystal shop", [](UiGame& g) { Tap(g, "ButtonSpecial"); }, {"UIShopEmerald"}},
    {"AdsCoin shop", [](UiGame& g) { Tap(g, "ButtonShopAds"); }, {"UIShopAds"}},
    {"boosters", [](UiGame& g) { Tap(g, "ButtonLaboratory"); }, {"UIBoosterStatistics"}},
    {"level-up banner", [](UiGame& g) { KillAt(g, 8, [&g] { return g.CountActive("LevelUpBanner") > 0; }); },
     {"LevelUp"}, false, false},
    {"window of a return",
     [](UiGame& g) {
       g.player().BankMoney = 0;
       ClockOf(g).AdvanceSeconds(3 * 3600);  // the phone put away, no frames meanwhile
       g.Frames(2);
       ASSERT_EQ(g.CountActive("ModalWindowOneButton"), 1);
     },
     {"ModalWindowOneButton"}},
    {"window of a restore",
     [](UiGame& g) {
       Tap(g, "ButtonSpecial");
       Tap(g, "ButtonRestorePurchases");
       g.Seconds(2.5);
     },
     {"ModalWindowOneButton"}},
    {"window of a finished quest",
     [](UiGame& g) {
       g.player().CountAdsQuest = g.player().AdsQuestCapacity;
       Tap(g, "ButtonShopAds");
       Tap(g, "ButtonClaimAdsQuest");
     },
     {"ModalWindowOneButton"}},
    {"upgrade table", [](UiGame& g) { Tap(g, "ButtonUpgrade"); }, {"UITableUpgrade"}},
    {"stat panel",
     [](UiGame& g) {
       Tap(g, "ButtonUpgrade");
       Tap(g, "CellStat");
     },
     {"UIOneStat"}},
    {"bank", [](UiGame& g) { Tap(g, "ButtonBank"); }, {"UIBank"}},
    {"settings", [](UiGame& g) { Tap(g, "ButtonSettings"); }, {"UISettings"}},
    {"gift panel",
     [](UiGame& g) {
       WaitForStar(g);
       Tap(g, "ButtonStarAds");
     },
     {"UIRewardRequest"}},
    {"question window", [](UiGame& g) { Tap(g, "ButtonFastCold"); }, {"ModalWindow"}},
    {"gift window",
     [](UiGame& g) { KillAt(g, 2, [&g] { return g.CountActive("ModalWindowOneButton") > 0; }); },
     {"ModalWindowOneButton"}},
    {"rating dialog", [](UiGame& g) { KillAt(g, 6, [&g] { return g.CountActive("UIRating") > 0; }); }, {"UIRating"}},
    {"store sheet",
     [](UiGame& g) {
       Tap(g, "ButtonSpecial");
       Tap(g, "ButtonEmeraldTier1");
     },
     {"StoreSheet"}},
    {"advert",
     [](UiGame& g) {
       WaitForStar(g);
       Tap(g, "ButtonStarAds");
       Tap(g, "ButtonWatchGift");
     },
     {"AdOverlay"}},
    {"advert at its end",
     [](UiGame& g) {
       WaitForStar(g);
       Tap(g, "ButtonStarAds");
       Tap(g, "ButtonWatchGift");
       g.Seconds(6);
     },
     {"AdOverlay"}},
};

constexpr int kSettle = 5;   // frames between reaching a state and pressing
constexpr int kAfter = 20;   // frames a press has to show itself
constexpr int kLate = 150;   // ... or, for an answer that takes its time, these

struct Target {
  std::string key;
  std::string name;
  bool world;
};

bool Under(const GameObject& o, const GameObject& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// Hidden on purpose, so one press shows nothing: the version line is the developer
// mode's switch, five presses in a row (its own test, below).
bool HiddenSwitch(const GameObject& o) { return o.name == "TextVersion"; }

// The controls of the state's roots that take presses.
std::vector<Target> Controls(UiGame& g, const State& state) {
  LayoutUI(g.engine());
  std::vector<Target> out;
  for (const char* rootName : state.roots) {
    GameObject* root = g.scene().Find(rootName);
    if (!root) continue;
    for (GameObject* o : g.scene().Objects()) {
      const RectTransform* rt = RectTransform::Of(*o);
      if (rt && rt->placed() && o->activeInHierarchy() && Under(*o, *root) && IsPressable(*rt) && !HiddenSwitch(*o))
        out.push_back({Key(*o), o->name, false});
    }
  }
  if (state.world)
    for (GameObject* o : g.scene().Objects())
      if (const auto* c = o->GetComponent<Collider>(); c && c->isActiveAndEnabled() && c->acceptsTaps && !c->isMoving)
        out.push_back({Key(*o), o->name, true});
  return out;
}

// Whether a press at the element's centre reaches it.
bool Reaches(UiGame& g, RectTransform* rt, float x, float y) {
  const std::vector<RectTransform*> hits = UIRaycast(g.engine(), x, y);
  for (RectTransform* hit = hits.empty() ? nullptr : hits.front(); hit; hit = hit->parentRect())
    if (hit == rt) return true;
  return false;
}

// Where a finger presses the control: its centre, after dragging its list until it is in
// view (`dragged` tells); false when nothing of it can be reached.
bool PressPoint(UiGame& g, const Target& t, float& x, float& y, bool& dragged) {
  dragged = false;
  GameObject* o = FindByKey(g, t.key);
  if (!o) return false;
  if (t.world) {
    const Vector3 at = g.parts().camera->WorldToScreenPoint(g.engine().screen, o->GetComponent<Collider>()->WorldCenter());
    x = at.x;
    y = at.y;
    return true;
  }
  LayoutUI(g.engine());
  RectTransform* rt = RectTransform::Of(*o);
  RectTransform* view = rt->parentRect();
  while (view && !view->parts().scroll) view = view->parentRect();
  if (view && !Reaches(g, rt, rt->screenRect().centerX(), rt->screenRect().centerY())) {
    dragged = true;
    // A finger drags the list, holds still and lets go, so it does not glide on.
    const Rect& v = view->screenRect();
    const float dy = rt->screenRect().centerY() - v.centerY();
    const float x0 = v.centerX(), y0 = v.centerY();
    g.engine().QueuePointer({PointerPhase::Press, x0, y0});
    g.Frames(1);
    const int steps = std::max(1, static_cast<int>(std::fabs(dy) / 80));
    for (int i = 1; i <= steps; ++i) {
      g.engine().QueuePointer({PointerPhase::Move, x0, y0 - dy * static_cast<float>(i) / steps});
      g.Frames(1);
    }
    g.Frames(3);
    g.engine().QueuePointer({PointerPhase::Release, x0, y0 - dy});
    g.Frames(3);
    LayoutUI(g.engine());
  }
  x = rt->screenRect().centerX();
  y = rt->screenRect().centerY();
  return Reaches(g, rt, x, y);
}

class EveryControl : public testing::TestWithParam<State> {};

TEST_P(EveryControl, AnswersAPressWithAVisibleChange) {
  const State& state = GetParam();
  // The game reached in the state, with the control in view when `target` is given.
  auto reach = [&](UiGame& g, const Target* target, float& x, float& y, bool& dragged) {
    Rich(g);
    state.reach(g);
    g.Frames(kSettle);
    dragged = false;
    return !target || PressPoint(g, *target, x, y, dragged);
  };
  // What the game shows without a press, `frames` after the moment of the press.
  auto unpressed = [&](const Target* target, int frames) {
    UiGame g({}, "en", /*standInScreens=*/true);
    float x = 0, y = 0;
    bool dragged = false;
    EXPECT_TRUE(reach(g, target, x, y, dragged));
    g.Frames(frames + 1);
    return Shot(g);
  };
  std::vector<Target> targets;
  {
    UiGame g({}, "en", true);
    float x = 0, y = 0;
    bool dragged = false;
    reach(g, nullptr, x, y, dragged);
    targets = Controls(g, state);
  }
  if (std::string(state.name) != "boosters" && state.controls) {
    EXPECT_FALSE(targets.empty()) << "the state shows no control";
  }
  const Snapshot soon = unpressed(nullptr, kAfter);
  // What the game shows `frames` after the target's press, and whether its list was
  // dragged to bring it into view. One game at a time: the game's singletons are the
  // first game's.
  auto pressed = [&](const Target& t, int frames, bool& dragged) {
    UiGame g({}, "en", true);
    float x = 0, y = 0;
    EXPECT_TRUE(reach(g, &t, x, y, dragged)) << "cannot be reached";
    g.engine().QueuePointer({PointerPhase::Press, x, y});
    g.Frames(1);
    g.engine().QueuePointer({PointerPhase::Release, x, y});
    g.Frames(frames);
    return Shot(g);
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.key);
    bool dragged = false;
    const Snapshot after = pressed(t, kAfter, dragged);
    if (HasFailure()) return;
    // A control in a list was dragged into view: the game it is compared with has its
    // list dragged alike.
    if (after != (dragged ? unpressed(&t, kAfter) : soon)) continue;
    // Some answers take their time (the restore window comes after two seconds).
    EXPECT_TRUE(pressed(t, kLate, dragged) != unpressed(dragged ? &t : nullptr, kLate))
        << "a press changed nothing on the screen";
  }
}

// Every text the state holds ready to show, as drawn (markup removed): every active
// label of the UI, the rows a list scrolls to and the closed crystal shop's included.
std::vector<std::pair<std::string, std::string>> ShownTexts(UiGame& g) {
  LayoutUI(g.engine());
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<UILayer*> layers;
  UILayer::ActiveLayers(g.scene(), layers);
  for (UILayer* layer : layers)
    for (const RectTransform* rt : layer->elements()) {
      const TextLabel* l = rt->parts().label;
      if (l && l->isActiveAndEnabled() && !l->displayText().empty())
        out.emplace_back(rt->gameObject().name, l->displayText());
    }
  return out;
}

// What a text shows that is not of the language: a Cyrillic letter in English; in Russian
// a word of Latin letters other than the names, units and suffixes both languages write
// alike (AdsCoin, HP, the number suffixes, the multiplier x, degrees °C, the perks' tiers
// I to III) or an SDK's identifier.
std::string ForeignIn(const std::string& language, const std::string& text) {
  static const std::set<std::string> kShared = {"AdsCoin", "HP", "K",  "M",  "B", "T", "aa", "ab", "ac",
                                                "ad",      "ae", "af", "ag", "x", "I", "II", "III"};
  std::string found;
  if (language == "en") {
    for (std::size_t i = 0; i < text.size();) {
      const char32_t c = NextCodepoint(text, i);
      if (c >= 0x400 && c <= 0x4FF) return "a Cyrillic letter";
    }
    return "";
  }
  std::string plain = text;
  for (std::size_t at; (at = plain.find("°C")) != std::string::npos;) plain.erase(at, std::string("°C").size());
  std::istringstream words(plain);
  for (std::string w; words >> w;) {
    if (w.find('_') != std::string::npos) continue;  // an identifier (an advert placement)
    std::string latin;
    for (std::size_t i = 0; i <= w.size(); ++i) {
      const char c = i < w.size() ? w[i] : ' ';
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        latin += c;
      } else if (!latin.empty()) {
        if (!kShared.count(latin)) found += (found.empty() ? "" : ", ") + latin;
        latin.clear();
      }
    }
  }
  return found.empty() ? "" : "the English " + found;
}

TEST_P(EveryControl, ShowsEveryTextInThePlayersLanguage) {
  const State& state = GetParam();
  for (const char* language : {"ru", "en"}) {
    SCOPED_TRACE(language);
    UiGame g({}, language, true);
    Rich(g);
    state.reach(g);
    g.Frames(kSettle);
    const auto texts = ShownTexts(g);
    EXPECT_FALSE(texts.empty());
    for (const auto& [name, text] : texts) {
      const std::string foreign = ForeignIn(language, text);
      EXPECT_EQ(foreign, "") << name << " shows \"" << text << "\"";
    }
  }
}

void PrintTo(const State& s, std::ostream* out) { *out << s.name; }

INSTANTIATE_TEST_SUITE_P(States, EveryControl, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<State>& info) {
                           std::string n;
                           for (char c : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

// The two games a press is compared between are alike without the press.
TEST(EveryControlGames, TwoGamesPlayedAlikeShowTheSame) {
  Snapshot a, b;
  {
    UiGame g({}, "en", true);
    Rich(g);
    g.Seconds(2);
    a = Shot(g);
  }
  UiGame g({}, "en", true);
  Rich(g);
  g.Seconds(2);
  b = Shot(g);
  EXPECT_TRUE(a == b) << "they differ in " << Changes(a, b);
}

// The settings' version line is a switch testers know of: five presses in a row turn the
// developer mode on (a window says so and the testers' labels show), five more turn it
// off; a pause between presses starts the count again.
TEST(EveryControlGames, FivePressesOnTheVersionLineSwitchTheDeveloperMode) {
  UiGame g({}, "en", true);
  g.engine().application.version = "0.1.0";
  ASSERT_EQ(g.CountActive("TextFPS"), 0) << "players never see the testers' labels";
  Tap(g, "ButtonSettings");
  auto pressVersion = [&g](int times) {
    for (int i = 0; i < times; ++i) Tap(g, "TextVersion");
  };
  pressVersion(4);
  g.Seconds(2);  // too long a pause: the count starts again
  pressVersion(4);
  EXPECT_EQ(g.CountActive("ModalWindowOneButton"), 0);
  EXPECT_EQ(g.CountActive("TextFPS"), 0);
  pressVersion(1);
  ASSERT_EQ(g.CountActive("ModalWindowOneButton"), 1);
  EXPECT_EQ(g.Element("MessageText")->parts().label->text, "Developer mode is on");
  EXPECT_EQ(g.CountActive("TextFPS"), 1);
  EXPECT_EQ(g.CountActive("DebugText"), 1);
  EXPECT_EQ(g.engine().prefs().GetInt("bDevMode", -1), 1) << "kept with the save";
  Tap(g, "BtnYes");
  pressVersion(5);
  EXPECT_EQ(g.Element("MessageText")->parts().label->text, "Developer mode is off");
  EXPECT_EQ(g.CountActive("TextFPS"), 0);
  EXPECT_EQ(g.engine().prefs().GetInt("bDevMode", -1), 0);
}

// A run started in developer mode (--dev, ?dev=1): the first five presses turn it off, and
// the window says so; five more turn it on again.
TEST(EveryControlGames, TheVersionLineTurnsOffADeveloperModeTheRunStartedIn) {
  UiGame g({}, "en", true);
  g.engine().application.version = "0.1.0";
  g.engine().application.developerMode = true;
  g.Frames(1);
  ASSERT_EQ(g.CountActive("TextFPS"), 1);
  Tap(g, "ButtonSettings");
  for (const char* told : {"Developer mode is off", "Developer mode is on"}) {
    SCOPED_TRACE(told);
    for (int i = 0; i < 5; ++i) Tap(g, "TextVersion");
    ASSERT_EQ(g.CountActive("ModalWindowOneButton"), 1);
    EXPECT_EQ(g.Element("MessageText")->parts().label->text, told);
    GameObject* window = g.scene().Find("ModalWindowOneButton");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FindDescendant("TextTitle")->GetComponent<TextLabel>()->text, "Developer mode");
    EXPECT_EQ(g.CountActive("TextFPS"), std::string(told) == "Developer mode is on" ? 1 : 0);
    Tap(g, "BtnYes");
  }
}

}  // namespace

