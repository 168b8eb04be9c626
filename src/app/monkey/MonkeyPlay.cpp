// MonkeyPlay: the feed of lines, a check after each, and the findings read from the
// checks' messages.
#include "app/monkey/MonkeyPlay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <set>
#include <sstream>

#include "app/ScriptPlay.h"
#include "app/monkey/MonkeyActions.h"
#include "app/monkey/MonkeyChecker.h"
#include "app/monkey/MonkeyInvariants.h"
#include "platform/DateTime.h"

namespace {

// Plays actions, drawn from a seed or taken from a recorded list, and turns failed checks into
// findings. PlayMonkey gives RunScriptPlay three callbacks: one feeds the next line, one reads how
// a line ended, one copies the costs of the checks. They share the result, the pending lines and
// the invariants still wanted by reference, so a finding made in one changes what the other feeds
// next. The last two functions turn action lists into text and back.
bool IsComment(const std::string& line) {
  const std::size_t at = line.find_first_not_of(' ');
  return at == std::string::npos || line[at] == '#';
}

}  // namespace

PlayOptions MonkeyPlayOptions(const MonkeyPlaySettings& settings) {
  PlayOptions o;
  o.dataDir = settings.dataDir;
  o.seed = settings.seed;
  o.nowMillis = settings.nowMillis;
  o.language = settings.language;
  o.narrate = false;
  return o;
}

std::string MonkeyReplayArguments(const MonkeyPlaySettings& settings) {
  return "--seed " + std::to_string(settings.seed) + " --lang " + settings.language + " --now " +
         DateTime::FormatIso(settings.nowMillis);
}

std::vector<std::string> MonkeyScriptLines(const MonkeyAction& action, const std::string& check) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < action.size(); ++i) {
    lines.push_back(action[i]);
    const bool lastOfAction = i + 1 == action.size();
    // A restart inside an action is checked only through the lines after it: "restart", "tap"
    // gives "restart", "tap", check, while a lone "restart" is followed by its own check.
    if (!IsComment(action[i]) && (lastOfAction || action[i] != "restart")) lines.push_back(check);
  }
  return lines;
}

MonkeyPlayResult PlayMonkey(const MonkeyPlaySettings& settings) {
  MonkeyPlayResult result;
  std::vector<std::string> remaining = settings.invariants;
  if (remaining.empty())
    for (const MonkeyInvariant& inv : MonkeyInvariants()) remaining.push_back(inv.name);
  std::map<std::string, std::set<std::string>> subjects;
  MonkeyActions actions(settings.seed);
  const auto begun = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(); };
  // A placeholder compared only with itself. The real check line is written when it is handed out,
  // so it names the invariants still wanted at that moment; the leading control byte keeps it
  // apart from an ordinary command.
  const std::string kCheck = "\x01check";
  std::deque<std::string> pending;
  std::size_t next = 0;

  PlayOptions o = MonkeyPlayOptions(settings);
  o.nextCommand = [&](Engine& engine, std::string& line) {
    // A replay whose line cannot run is no replay: `play --script` would stop there too.
    if (settings.replay && !result.problems.empty()) return false;
    // The limits are tested only between actions, so an action once begun is fed to its end even
    // when the time runs out meanwhile.
    if (pending.empty()) {
      if (remaining.empty() || (settings.stopAtFirst && !result.findings.empty())) return false;
      if (settings.replay) {
        // A replay ends with its list; the limits on seconds and actions apply only to drawn
        // actions.
        if (next >= settings.replay->size()) return false;
        result.actions.push_back((*settings.replay)[next++]);
      } else {
        if (elapsed() >= settings.seconds) return false;
        // Zero or less means no limit on the number of actions.
        if (settings.maxActions > 0 && static_cast<int>(result.actions.size()) >= settings.maxActions) return false;
        result.actions.push_back(actions.Next(engine));
      }
      const std::vector<std::string> lines = MonkeyScriptLines(result.actions.back(), kCheck);
      pending.assign(lines.begin(), lines.end());
    }
    line = pending.front();
    pending.pop_front();
    if (line == kCheck) {
      line = "check";
      for (const std::string& name : remaining) line += " " + name;
      if (!settings.subject.empty()) line += " about " + settings.subject;
    }
    return true;
  };
  o.ran = [&](const std::string& line, int code, const std::string& message) {
    if (code == 0) return;
    const bool check = line.rfind("check", 0) == 0;
    const std::string marker = ": invariant ";
    const std::size_t at = message.find(marker);
    // Only a check line that ends with code 1 and carries the marker is a finding. Any other
    // failure is a problem, which ends a replay but lets a seeded play go on.
    if (!check || code != 1 || at == std::string::npos) {
      result.problems.push_back(line + ": " + message);
      return;
    }
    std::string text = message.substr(at + marker.size());
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // Splits at the first colon and space: "frames-quick: a frame took 61.3 ms" gives the
    // invariant "frames-quick" and the rest as detail.
    const std::size_t colon = text.find(": ");
    MonkeyFinding f;
    f.invariant = text.substr(0, colon);
    f.detail = colon == std::string::npos ? "" : text.substr(colon + 2);
    f.subject = MonkeySubject(f.detail);
    // The action was stored before its lines were fed, so the last index is the one being played.
    f.action = static_cast<int>(result.actions.size()) - 1;
    f.seconds = elapsed();
    if (!settings.subject.empty() && f.subject != settings.subject) return;
    std::set<std::string>& seen = subjects[f.invariant];
    // One finding per invariant and subject: the first is kept, later ones are dropped.
    if (!seen.insert(f.subject).second) return;
    // An invariant with enough different subjects is no longer asked for; once none remain, the
    // play ends at the next action.
    if (static_cast<int>(seen.size()) >= kSubjectsPerInvariant)
      remaining.erase(std::remove(remaining.begin(), remaining.end(), f.invariant), remaining.end());
    result.findings.push_back(std::move(f));
  };
  o.checked = [&result](const MonkeyChecker& checker) {
    for (const auto& [name, cost] : checker.costs()) result.costs[name] = {cost.runs, cost.millis};
  };
  RunScriptPlay(o);
  result.seconds = elapsed();
  return result;
}

// Each action opens with a line "A", and its commands follow as "L " lines. A command must hold no
// line break, or it would not read back whole.
std::string WriteMonkeyActions(const std::vector<MonkeyAction>& actions) {
  std::string text;
  for (const MonkeyAction& a : actions) {
    text += "A\n";
    for (const std::string& line : a) text += "L " + line + "\n";
  }
  return text;
}

std::vector<MonkeyAction> ReadMonkeyActions(const std::string& text) {
  std::vector<MonkeyAction> actions;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Command lines before the first "A" and lines of any other form are skipped.
    if (line == "A") actions.emplace_back();
    else if (line.rfind("L ", 0) == 0 && !actions.empty()) actions.back().push_back(line.substr(2));
  }
  return actions;
}
