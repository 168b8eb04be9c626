// ScriptPlay: the script read, the invariants' checker attached when the script checks
// anything, the driver given the frames, the restarts and the pictures, and the last frame
// kept when asked for.
#include "app/ScriptPlay.h"

#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/PlaySession.h"
#include "app/Screenshot.h"
#include "app/ScriptDriver.h"
#include "app/monkey/MonkeyChecker.h"
#include "core/PlayerController.h"
#include "platform/Engine.h"
#include "platform/FileText.h"

namespace {

// The processor time this thread has used, in milliseconds: a frame's own work, whatever
// else the machine runs meanwhile.
double ThreadMillis() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Whether any line of the script is a `check`.
bool ScriptChecks(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string command;
    if (words >> command && command == "check") return true;
  }
  return false;
}

// What the script may do beyond the UI: resize the screen, restart the game on the same
// store, jump the clock, check the invariants and take pictures.
ScriptScreen ScreenFor(const PlayOptions& options, PlaySession& session,
                       const std::unique_ptr<MonkeyChecker>& checker) {
  ManualClock& clock = session.frameClock();
  ScriptScreen screen;
  screen.width = options.width;
  screen.height = options.height;
  screen.safeArea = options.safeArea;
  screen.resizable = true;
  // The game ends as a closed window's does, saving, and starts again on the same store.
  screen.restart = [&]() -> ScriptScreen::Game {
    PlaySession::QuitApplication();
    session.game().parts().controller->GameSave();
    if (checker) checker->Ended();
    session.ReplaceGame();
    session.game().Load();
    if (checker) checker->Attach(session.game().engine(), session.game().parts(), session.prefs());
    return {&session.game().engine(), session.game().parts().controller};
  };
  screen.jumpClock = [&clock](double seconds) { clock.AdvanceSeconds(seconds); };
  if (checker)
    screen.check = [&checker](const std::vector<std::string>& names, const std::string& subject,
                              std::string* violation) { return checker->Check(names, subject, violation); };
  // The screenshot draws whichever game runs now.
  screen.screenshot = [&session](const std::string& file, std::string* error) {
    Engine& e = session.game().engine();
    return RenderScreenshot(e, file, e.screen.width, e.screen.height, error);
  };
  return screen;
}

// Plays the commands, handed over one at a time or read from the script's text until one
// fails; the script's exit code.
int RunLines(ScriptDriver& driver, const PlayOptions& options, const std::string& text, PlaySession& session,
             MonkeyChecker* checker) {
  int code = 0;
  if (options.nextCommand) {
    std::string line;
    for (int number = 1; options.nextCommand(session.game().engine(), line); ++number) {
      if (checker) checker->BeforeCommand(line);
      std::ostringstream said;
      const int lineCode = driver.RunLine(line, number, std::cout, said);
      if (options.ran) options.ran(line, lineCode, said.str());
    }
  } else {
    std::istringstream script(text);
    std::string line;
    for (int number = 1; code == 0 && std::getline(script, line); ++number) {
      if (checker) checker->BeforeCommand(line);
      code = driver.RunLine(line, number, std::cout, std::cerr);
    }
  }
  return code;
}

}  // namespace

PlayResult RunScriptPlay(const PlayOptions& options) {
  const std::unique_ptr<PlaySession> session = PlaySession::Start(options, PlayFront::Script);
  if (!session) return {2, ""};
  constexpr float kFrameSeconds = PlaySession::kFrameSeconds;
  Engine& engine = session->game().engine();
  const GameSceneParts& parts = session->game().parts();
  ManualClock& clock = session->frameClock();

  std::string text;
  if (!options.nextCommand) {
    // A script is a short text of commands: anything over a megabyte is a wrong file.
    const FileText read = FileText::Read(options.scriptFile, ScriptDriver::kMaxScriptBytes);
    if (!read.ok()) {
      PlaySession::Warn("cannot read the script " + options.scriptFile + ": it " + read.reason);
      return {2, ""};
    }
    text = read.text;
  }
  // The invariants' checker measures labels with the fonts the frame is drawn with, so a
  // script that checks anything has them from its first command on.
  std::unique_ptr<MonkeyChecker> checker;
  if (options.nextCommand || ScriptChecks(text)) {
    std::string error;
    checker = MonkeyChecker::Create(&error);
    if (!checker) {
      PlaySession::Warn("cannot check invariants: " + error);
      return {2, ""};
    }
    checker->Attach(session->game().engine(), session->game().parts(), session->prefs());
  }
  ScriptScreen screen = ScreenFor(options, *session, checker);
  ScriptDriver driver(
      engine, *parts.controller,
      [&](int count) {
        for (int i = 0; i < count; ++i) {
          clock.AdvanceSeconds(kFrameSeconds);
          const double begun = ThreadMillis();
          session->game().engine().Frame(kFrameSeconds);
          if (checker) checker->AfterFrame(ThreadMillis() - begun);
        }
      },
      screen);
  engine.Frame(0);  // the start steps, so the UI is laid out before the first command
  const int code = RunLines(driver, options, text, *session, checker.get());
  PlaySession::QuitApplication();
  session->game().parts().controller->GameSave();
  if (checker && options.checked) options.checked(*checker);
  // The last frame, also of a script that stopped: it shows what went wrong.
  std::string error;
  if (!options.screenshotFile.empty() && !screen.screenshot(options.screenshotFile, &error)) {
    PlaySession::Warn(error);
    return {code != 0 ? code : 2, ""};
  }
  if (code == 0 && !session->SavedAll()) return {PlaySession::kNotSaved, ""};
  return {code, ""};
}
