// ScriptDriver: the commands, the script file's limits and the UI dump.
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/FloatText.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIInput.h"
#include "ui/DisplaySettings.h"
#include "ui/GameUIScript.h"

namespace {

// Plays a script against a running game, one command a line. Run feeds RunLine, which parses the
// line, queues pointer or key events on the engine and then calls `frames_` to let the game act on
// them; input must be queued before the frames that should see it. A line yields 0 to go on, 1
// when an expectation or invariant fails and 2 when the line cannot be carried out, and the first
// code other than 0 ends the script. Between lines the driver remembers the fingers held down, the
// wanted screen and whether the current game has had its start frame. A restart swaps the engine
// and player under it.
std::string JsonString(const std::string& s) { return json::Write(json::Value(s)); }

// Walks up the parents and puts each name in front, so C under B under A gives "A/B/C". It tells
// apart objects that share a name.
std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
  return path;
}

// The whole text must be a number: for "1.5x" the end pointer stops at x and the text is refused.
// Empty text is refused first, as strtof would leave the pointer on its terminating zero and pass
// it off as 0. The finite test turns away "nan", "inf" and overflows such as 1e99.
bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Game seconds a `wait` or a `hold` may last.
bool ParseSeconds(const std::string& text, float& out) { return ParseFloat(text, out) && out >= 0 && out <= 86400; }

// Rounds to the nearest frame at 60 a second: 0.25 s gives 15 frames, and 0.004 s gives 0. The
// 86400 s that ParseSeconds allows make 5,184,000 frames, well within an int.
int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

// The rest of the line after the first `words` words, leading blanks removed.
std::string RestAfterWords(const std::string& line, int words) {
  // With `words` 2, "expect Title Level 2" skips "expect" and "Title" and returns "Level 2".
  // Blanks inside the rest are kept.
  std::size_t i = 0;
  for (int w = 0; w < words; ++w) {
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') ++i;
  }
  while (i < line.size() && line[i] == ' ') ++i;
  // `i` is at most the line's size, where substr gives an empty text and does not throw.
  return line.substr(i);
}

}  // namespace

// The engine and player are kept as pointers, not references, because the restart command points
// them at a new game.
ScriptDriver::ScriptDriver(Engine& engine, PlayerController& player, std::function<void(int)> frames,
                           ScriptScreen screen)
    : engine_(&engine), player_(&player), frames_(std::move(frames)), screen_(std::move(screen)) {}

// The object's own label wins over one below it, so a button can be asked for by its own name and
// still answer with its caption. Without any label the text is empty.
std::string ScriptDriver::ShownText(const GameObject& object) {
  if (const auto* label = object.GetComponent<TextLabel>()) return label->displayText();
  if (const auto* below = object.GetComponentInChildren<TextLabel>()) return below->displayText();
  return {};
}

// Returns an empty text on success and the reason otherwise; `x` and `y` are set only on success.
// A placed UI rectangle is tried first, then a collider seen through the main camera.
std::string ScriptDriver::ScreenPoint(const GameObject& object, float& x, float& y) const {
  const std::string quoted = "\"" + object.name + "\"";
  if (const auto* rect = object.GetComponent<RectTransform>(); rect && rect->placed()) {
    // A press outside the clip (a list item scrolled away) would reach whatever lies there
    // instead, so only the visible part counts.
    const Rect& r = rect->screenRect();
    const Rect& clip = rect->clipRect();
    // The overlap of rectangle and clip. An item from y 80 to 120 in a list clipped at 100 keeps
    // 80 to 100, so the point lies at 90 and not on the edge at 100.
    const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    const float x1 = std::min(r.x + r.width, clip.x + clip.width), y1 = std::min(r.y + r.height, clip.y + clip.height);
    // Equal edges count as hidden too: an overlap without width or height has no inside to press.
    if (x1 <= x0 || y1 <= y0) return quoted + " is scrolled or clipped out of view";
    x = (x0 + x1) * 0.5f;
    y = (y0 + y1) * 0.5f;
    return "";
  }
  Camera* camera = engine_->mainCamera();
  if (const auto* collider = object.GetComponent<Collider>(); collider && camera) {
    const Vector3 at = camera->WorldToScreenPoint(engine_->screen, collider->WorldCenter());
    x = at.x;
    y = at.y;
    return "";
  }
  return quoted + " is not on the screen";
}

// Press and release are queued together, so both are waiting when the one frame runs.
void ScriptDriver::Tap(float x, float y) {
  engine_->QueuePointer({PointerPhase::Press, x, y});
  engine_->QueuePointer({PointerPhase::Release, x, y});
  frames_(1);
}

// `screen_` keeps the size and safe area the script asked for, and the engine gets the fitted
// result. Fitting therefore starts from the request each time and not from an earlier fit.
void ScriptDriver::FitScreen() {
  const GameScreenFit fit = FitGameScreen(screen_.width, screen_.height, screen_.safeArea, screen_.height);
  engine_->SetScreen(fit.width, fit.height, fit.safeArea);
}

// Writes one JSON object a line: first the placed, active UI objects, then the world's colliders,
// which carry "world":true.
void ScriptDriver::Dump(std::ostream& out) const {
  for (GameObject* o : engine_->scene().Objects()) {
    const auto* rect = o->GetComponent<RectTransform>();
    if (!rect || !rect->placed() || !o->activeInHierarchy()) continue;
    const Rect& r = rect->screenRect();
    std::vector<std::string> texts;
    if (const auto* label = o->GetComponent<TextLabel>(); label && label->isActiveAndEnabled())
      texts.push_back(label->displayText());
    out << "{\"name\":" << JsonString(o->name) << ",\"path\":" << JsonString(PathOf(*o)) << ",\"rect\":["
        << ShortestFloatText(r.x) << "," << ShortestFloatText(r.y) << "," << ShortestFloatText(r.width) << ","
        << ShortestFloatText(r.height) << "],\"texts\":[";
    for (std::size_t i = 0; i < texts.size(); ++i) out << (i ? "," : "") << JsonString(texts[i]);
    out << "],\"interactable\":" << (IsPressable(*rect) ? "true" : "false");
    // What a picture shows changes without any text changing (a star filled in).
    if (const auto* image = o->GetComponent<Image>(); image && image->isActiveAndEnabled() && !image->sprite.empty())
      out << ",\"picture\":" << JsonString(image->sprite);
    if (const auto* slider = o->GetComponent<Slider>(); slider && slider->isActiveAndEnabled())
      out << ",\"value\":" << ShortestFloatText(slider->value());
    out << "}\n";
  }
  // The world's resting colliders (the cannon, the enemy) where the camera shows them, so a test
  // can look at their pixels too.
  Camera* camera = engine_->mainCamera();
  // World rectangles need a camera to project them; without one the dump ends after the UI.
  if (!camera) return;
  for (GameObject* o : engine_->scene().Objects()) {
    const auto* collider = o->GetComponent<Collider>();
    if (!collider || !collider->isActiveAndEnabled() || collider->isMoving ||
        o->GetComponent<RectTransform>())
      continue;
    const Vector3 c = collider->WorldCenter(), e = collider->WorldHalfExtents();
    // Projects two opposite corners of the box at its centre's depth, so the rectangle is that of
    // the slice through the middle.
    const Vector3 a = camera->WorldToScreenPoint(engine_->screen, {c.x - e.x, c.y - e.y, c.z});
    const Vector3 b = camera->WorldToScreenPoint(engine_->screen, {c.x + e.x, c.y + e.y, c.z});
    // Which corner lands left or lower depends on how the screen's axes run, hence the minimum for
    // the origin and absolute differences for the size.
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    out << "{\"name\":" << JsonString(o->name) << ",\"path\":" << JsonString(PathOf(*o)) << ",\"rect\":["
        << ShortestFloatText(x) << "," << ShortestFloatText(y) << "," << ShortestFloatText(std::fabs(a.x - b.x)) << ","
        << ShortestFloatText(std::fabs(a.y - b.y)) << "],\"texts\":[],\"interactable\":"
        << (collider->acceptsTaps ? "true" : "false") << ",\"world\":true}\n";
  }
}

// Blank lines and comments are counted as well, so the number in a message matches the line in the
// script.
int ScriptDriver::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    if (const int code = RunLine(line, ++number, out, err); code != 0) return code;
  }
  return 0;
}

// Runs the start frame, with no time passing, once per game. It waits for the first command that
// needs it, and the restart command clears the flag so that a new game gets its own.
void ScriptDriver::StartIfNeeded() {
  if (started_) return;
  started_ = true;
  engine_->Frame(0);
}

// Returns an empty text when the setting was accepted, else the reason. A value is checked before
// anything changes, so a refused one leaves the settings as they were.
std::string ScriptDriver::PressSetting(const std::string& name, const std::string& value) {
  const bool on = value == "on", off = value == "off";
  auto onOff = [&](const char* what) -> std::string {
    return on || off ? "" : std::string(what) + " takes on or off, not \"" + value + "\"";
  };
  // May be null; the branches that use it test for that, and sound, music and language work
  // without it.
  DisplaySettings* display = engine_->scene().FindObjectOfType<DisplaySettings>();
  if (name == "sound") {
    if (std::string why = onOff("sound"); !why.empty()) return why;
    // What the settings panel's switch does when it changes the state.
    if ((player_->bSoundOn != 0) != on) {
      player_->bSoundOn = on;
      for (AudioSource* source : engine_->scene().FindObjectsOfType<AudioSource>(true)) source->volume = on ? 1.0f : 0.0f;
    }
  } else if (name == "music") {
    if (std::string why = onOff("music"); !why.empty()) return why;
    if (GameUIScript* ui = GameUIScript::Instance) ui->SetMusicOn(on);
  } else if (name == "contrast" || name == "reduce-motion") {
    if (std::string why = onOff(name.c_str()); !why.empty()) return why;
    if (!display) return "the game has no display settings";
    name == "contrast" ? display->SetHighContrast(on) : display->SetReduceMotion(on);
  } else if (name == "text-size") {
    if (!display) return "the game has no display settings";
    const auto& sizes = DisplaySettings::kTextSizes;
    // atoi reads "125x" and "0125" as 125, so the number is also written back out and compared
    // with the text; only the exact "100", "125" or "150" passes.
    if (std::find(std::begin(sizes), std::end(sizes), std::atoi(value.c_str())) == std::end(sizes) ||
        value != std::to_string(std::atoi(value.c_str())))
      return "text-size takes 100, 125 or 150, not \"" + value + "\"";
    // The size can only be stepped, so it steps until the wanted one is reached. The bound of 3
    // keeps a size that never comes up from looping forever.
    for (int i = 0; i < 3 && display->TextSizePercent() != std::atoi(value.c_str()); ++i) display->StepTextSize();
  } else if (name == "language") {
    if (value != "ru" && value != "en") return "language takes ru or en, not \"" + value + "\"";
    // The translator takes an index: 0 for ru, 1 for en.
    if (Translator::Instance) Translator::Instance->ChangeLanguage(value == "ru" ? 0 : 1);
  } else {
    return "set-setting knows sound, music, text-size, contrast, reduce-motion and language, not \"" + name + "\"";
  }
  return "";
}

// Each branch checks all its words before it acts, so a mistyped line sends the game no input.
// `bad` reports the line's number and gives 2.
int ScriptDriver::RunLine(const std::string& text, int number, std::ostream& out, std::ostream& err) {
  std::string line = text;
  auto bad = [&](const std::string& message) {
    err << "script line " << number << ": " << message << "\n";
    return 2;
  };
  // The named object's centre on the screen, or the reason it has none.
  auto locate = [&](const std::string& name, float& x, float& y) -> std::string {
    // Objects are looked up by name for each command and not kept, as the frames in between may
    // destroy or hide them.
    GameObject* target = engine_->scene().Find(name);
    if (!target) return "no active object named \"" + name + "\"";
    return ScreenPoint(*target, x, y);
  };
  // A finger's number: 0 (the default) or 1.
  auto finger = [&](std::istringstream& words, int& id) {
    // Reads the last word of a command: none leaves finger 0, "1" gives 1, and "2" or a further
    // word is an error.
    std::string f, extra;
    id = 0;
    if (!(words >> f)) return true;
    if (words >> extra || (f != "0" && f != "1")) return false;
    id = f[0] - '0';
    return true;
  };
  // A script saved with Windows line ends would otherwise carry the carriage return into the last
  // word or the expected text.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream words(line);
  std::string command;
  if (!(words >> command) || command[0] == '#') return 0;
  // A restart closes the current game, so it is not given a start frame first. Blank and comment
  // lines have already returned and do not start the game either.
  if (command != "restart") StartIfNeeded();

  if (command == "tap") {
    // The name is the whole rest of the line, so it may hold blanks. In hold, press, drag and
    // expect it is a single word, because more words follow it.
    const std::string name = RestAfterWords(line, 1);
    if (name.empty()) return bad("tap needs an object name");
    float x = 0, y = 0;
    if (const std::string why = locate(name, x, y); !why.empty()) return bad(why);
    Tap(x, y);
  } else if (command == "tap-at") {
    std::string xs, ys, extra;
    float x = 0, y = 0;
    if (!(words >> xs >> ys) || (words >> extra) || !ParseFloat(xs, x) || !ParseFloat(ys, y))
      return bad("tap-at needs two numbers, X and Y in screen pixels");
    Tap(x, y);
  } else if (command == "hold") {
    std::string name, s, extra;
    float seconds = 0, x = 0, y = 0;
    if (!(words >> name >> s) || (words >> extra) || !ParseSeconds(s, seconds))
      return bad("hold needs an object name and a number of game seconds from 0 to 86400");
    if (const std::string why = locate(name, x, y); !why.empty()) return bad(why);
    // Pressed in the first frame and held through the others; released in the next.
    engine_->QueuePointer({PointerPhase::Press, x, y});
    // At least one frame passes between press and release, even for 0 seconds. Half a second holds
    // for 30 frames, and the release gets a frame of its own.
    frames_(std::max(1, FramesFor(seconds)));
    engine_->QueuePointer({PointerPhase::Release, x, y});
    frames_(1);
  } else if (command == "key") {
    std::string key, extra;
    if (!(words >> key) || (words >> extra) || (key != "escape" && key != "back"))
      return bad("key needs escape or back");
    engine_->QueueKey(Key::Back);
    frames_(1);
  } else if (command == "wait") {
    std::string s, extra;
    float seconds = 0;
    if (!(words >> s) || (words >> extra) || !ParseSeconds(s, seconds))
      return bad("wait needs a number of game seconds from 0 to 86400");
    frames_(FramesFor(seconds));
  } else if (command == "set-money") {
    std::string s, extra;
    float money = 0;
    if (!(words >> s) || (words >> extra) || !ParseFloat(s, money)) return bad("set-money needs a number");
    // Set straight on the player with no frame run, so whatever the game derives from it waits for
    // a later command that runs frames.
    player_->Money = money;
  } else if (command == "resize" || command == "safe-area") {
    std::string value, extra, error;
    if (!screen_.resizable) return bad(command + " is not available here: the screen follows the device");
    if (!(words >> value) || (words >> extra)) return bad(command + " needs one value");
    // The command picks the parser, and each writes its own field of `screen_`; the other keeps
    // its value, so a resize leaves the safe area as last set.
    if (command == "resize" ? !ParseScreenSize(value, screen_.width, screen_.height, &error)
                            : !ParseSafeArea(value, screen_.safeArea, &error))
      return bad(error);
    FitScreen();
    frames_(1);  // the game lays itself out for the new screen
  } else if (command == "screenshot") {
    const std::string file = RestAfterWords(line, 1);
    if (file.empty()) return bad("screenshot needs a file name");
    if (!screen_.screenshot) return bad("screenshot is not available here");
    std::string error;
    if (!screen_.screenshot(file, &error)) return bad(error);
  } else if (command == "dump") {
    Dump(out);
  } else if (command == "expect") {
    std::string name;
    if (!(words >> name)) return bad("expect needs an object name and a text");
    // Everything after the name, blanks included. With nothing after it the expected text is
    // empty, which checks that the object shows no text.
    const std::string text = RestAfterWords(line, 2);
    GameObject* target = engine_->scene().Find(name);
    if (!target) return bad("no active object named \"" + name + "\"");
    const std::string shown = ShownText(*target);
    if (shown != text) {
      err << "script line " << number << ": expected \"" << name << "\" to show \"" << text << "\", it shows \""
          << shown << "\"\n";
      // 1 and not 2: the line was understood, but the game did not show what the script expects.
      return 1;
    }
  } else if (command == "press" || command == "press-at") {
    float x = 0, y = 0;
    int id = 0;
    if (command == "press") {
      std::string name;
      if (!(words >> name) || !finger(words, id)) return bad("press needs an object name and a finger, 0 or 1");
      if (const std::string why = locate(name, x, y); !why.empty()) return bad(why);
    } else {
      std::string xs, ys;
      if (!(words >> xs >> ys) || !ParseFloat(xs, x) || !ParseFloat(ys, y) || !finger(words, id))
        return bad("press-at needs X and Y in screen pixels and a finger, 0 or 1");
    }
    // A finger must be lifted before it can press again, so the game never gets two presses in a
    // row from one finger through these commands.
    if (fingers_[id].down) return bad("finger " + std::to_string(id) + " is already down");
    // The place is kept because release names only a finger; it lets go where the finger was
    // pressed, even if the object has moved since.
    fingers_[id] = {true, x, y};
    engine_->QueuePointer({PointerPhase::Press, x, y, id});
    frames_(1);
  } else if (command == "release") {
    int id = 0;
    if (!finger(words, id)) return bad("release needs a finger, 0 or 1");
    if (!fingers_[id].down) return bad("finger " + std::to_string(id) + " is not down");
    fingers_[id].down = false;
    engine_->QueuePointer({PointerPhase::Release, fingers_[id].x, fingers_[id].y, id});
    frames_(1);
  } else if (command == "drag") {
    std::string name, dxs, dys, extra;
    float dx = 0, dy = 0, x = 0, y = 0;
    if (!(words >> name >> dxs >> dys) || (words >> extra) || !ParseFloat(dxs, dx) || !ParseFloat(dys, dy))
      return bad("drag needs an object name and two numbers, DX and DY in screen pixels");
    if (const std::string why = locate(name, x, y); !why.empty()) return bad(why);
    // A finger's swipe: pressed, moved over a sixth of a second, let go where it ended.
    constexpr int kSteps = 10;
    engine_->QueuePointer({PointerPhase::Press, x, y});
    frames_(1);
    for (int i = 1; i <= kSteps; ++i) {
      // Each position is worked out from the start and not added up, so no rounding error gathers.
      // With DX 100 the moves are at x + 10, x + 20 and so on to x + 100, where the release
      // follows.
      engine_->QueuePointer({PointerPhase::Move, x + dx * i / kSteps, y + dy * i / kSteps});
      frames_(1);
    }
    engine_->QueuePointer({PointerPhase::Release, x + dx, y + dy});
    frames_(1);
  } else if (command == "clock-jump") {
    std::string s, extra;
    float seconds = 0;
    if (!(words >> s) || (words >> extra) || !ParseFloat(s, seconds) || seconds < 0 || seconds > 3650.0f * 86400)
      return bad("clock-jump needs a number of seconds from 0 to ten years");
    if (!screen_.jumpClock) return bad("clock-jump is not available here");
    screen_.jumpClock(seconds);
    frames_(1);  // the game notices the time it missed
  } else if (command == "set-setting") {
    std::string name, value, extra;
    if (!(words >> name >> value) || (words >> extra)) return bad("set-setting needs a setting and a value");
    if (const std::string why = PressSetting(name, value); !why.empty()) return bad(why);
    frames_(1);
  } else if (command == "restart") {
    std::string extra;
    if (words >> extra) return bad("restart takes nothing more");
    if (!screen_.restart) return bad("restart is not available here");
    for (Finger& f : fingers_) f.down = false;  // the fingers were lifted off the closed game
    // The old engine and player must not be used after this call, so both pointers are replaced
    // before anything else touches the game.
    const ScriptScreen::Game game = screen_.restart();
    engine_ = game.engine;
    player_ = game.player;
    // The new game's start frame is left to the next command, which comes after FitScreen has
    // given its engine the screen size.
    started_ = false;
    FitScreen();  // the phone keeps the shape it had
  } else if (command == "check") {
    std::vector<std::string> names;
    std::string subject;
    // Gathers invariant names up to the end of the line or the word "about". In "check a b about
    // Big Gun" two names are gathered, so four words (check, a, b, about) are skipped and the
    // subject is "Big Gun".
    for (std::string n; words >> n;) {
      if (n == "about") {
        // The rest of the line: a subject may hold blanks.
        subject = RestAfterWords(line, static_cast<int>(names.size()) + 2);
        if (subject.empty()) return bad("check ... about needs a subject");
        break;
      }
      names.push_back(n);
    }
    if (!screen_.check) return bad("check is not available here");
    std::string violation;
    if (!screen_.check(names, subject, &violation)) {
      // A misspelt invariant is a mistake in the script and gives 2; one that is known but broken
      // is a finding about the game and gives 1.
      if (violation.rfind("unknown invariant", 0) == 0) return bad(violation);
      err << "script line " << number << ": invariant " << violation << "\n";
      return 1;
    }
  } else {
    return bad("unknown command \"" + command + "\"");
  }
  return 0;
}
