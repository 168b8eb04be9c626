// RunOverheat: runs the built `overheat` binary as its own process (no shell between),
// in a scratch folder, with HOME and XDG_DATA_HOME pointing into it so nothing can touch
// the real home folder and the C locale instead of the machine's, and captures its exit
// code, stdout and stderr.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDir.h"

extern char** environ;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline bool IsOneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
}

// The environment a run gets: HOME and XDG_DATA_HOME inside the scratch folder, then
// `env`: NAME=VALUE entries added, a bare NAME removed.
inline std::vector<std::string> OverheatEnvironment(const ScratchDir& scratch, const std::vector<std::string>& env) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (!var.starts_with("HOME=") && !var.starts_with("XDG_DATA_HOME=")) vars.push_back(var);
  }
  // The machine's own locale plays no part unless a test names one.
  std::vector<std::string> overrides = {"HOME=" + scratch.File("home"), "XDG_DATA_HOME=" + scratch.File("xdg"),
                                        "LC_ALL=C.UTF-8", "LC_NUMERIC", "LANG", "LC_MESSAGES"};
  overrides.insert(overrides.end(), env.begin(), env.end());
  for (const std::string& o : overrides) {
    const std::string name = o.substr(0, o.find('='));
    vars.erase(std::remove_if(vars.begin(), vars.end(), [&](const std::string& v) { return v.starts_with(name + "="); }),
               vars.end());
    if (o.find('=') != std::string::npos) vars.push_back(o);
  }
  return vars;
}

// A started `overheat` process; its stdout and stderr go to files named after `tag`.
struct OverheatProcess {
  pid_t pid = -1;
  std::string outFile, errFile;
};

// Any program in the same setting: `argv` starts with its path.
inline OverheatProcess StartProgram(const ScratchDir& scratch, std::vector<std::string> argv,
                                    const std::vector<std::string>& env = {}, const std::string& tag = "run",
                                    const std::string& stdinFile = "/dev/null") {
  std::vector<std::string> vars = OverheatEnvironment(scratch, env);
  std::vector<char*> argvPtrs, envPtrs;
  for (std::string& a : argv) argvPtrs.push_back(a.data());
  argvPtrs.push_back(nullptr);
  for (std::string& v : vars) envPtrs.push_back(v.data());
  envPtrs.push_back(nullptr);

  OverheatProcess p;
  p.outFile = scratch.File(tag + ".out");
  p.errFile = scratch.File(tag + ".err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, p.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, p.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, scratch.path().c_str());
  const int spawned = posix_spawn(&p.pid, argvPtrs[0], &actions, nullptr, argvPtrs.data(), envPtrs.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
    p.pid = -1;
  }
  return p;
}

inline OverheatProcess StartOverheat(const ScratchDir& scratch, const std::vector<std::string>& args,
                                     const std::vector<std::string>& env = {}, const std::string& tag = "run",
                                     const std::string& stdinFile = "/dev/null") {
  std::vector<std::string> argv = {OVERHEAT_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return StartProgram(scratch, std::move(argv), env, tag, stdinFile);
}

// Waits for the process to end; the exit code, or -1 when a signal ended it.
inline RunResult FinishOverheat(OverheatProcess& p) {
  RunResult run;
  if (p.pid <= 0) return run;
  int status = 0;
  waitpid(p.pid, &status, 0);
  p.pid = -1;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(p.outFile);
  run.err = ReadBytes(p.errFile);
  return run;
}

inline RunResult RunOverheat(const ScratchDir& scratch, const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {}) {
  OverheatProcess p = StartOverheat(scratch, args, env);
  return FinishOverheat(p);
}

// The same with `input` on its standard input.
inline RunResult RunOverheatWithInput(const ScratchDir& scratch, const std::vector<std::string>& args,
                                      const std::string& input) {
  const std::string in = scratch.File("run.in");
  WriteBytes(in, input);
  OverheatProcess p = StartOverheat(scratch, args, {}, "run", in);
  return FinishOverheat(p);
}

// Asks `done` every 50 ms until it holds or `seconds` have passed; whether it held. For a
// process that runs on the real clock: what the test waits for, not a guess at how long.
inline bool WaitFor(const std::function<bool()>& done, double seconds = 15) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
