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
#include <cstring>
#include <string>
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

// `env` adds NAME=VALUE entries; a bare NAME removes the variable.
inline RunResult RunOverheat(const ScratchDir& scratch, const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {}) {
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

  std::vector<std::string> argv = {OVERHEAT_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argvPtrs, envPtrs;
  for (std::string& a : argv) argvPtrs.push_back(a.data());
  argvPtrs.push_back(nullptr);
  for (std::string& v : vars) envPtrs.push_back(v.data());
  envPtrs.push_back(nullptr);

  const std::string outFile = scratch.File("run.out"), errFile = scratch.File("run.err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, scratch.path().c_str());
  pid_t pid = 0;
  RunResult run;
  const int spawned = posix_spawn(&pid, argvPtrs[0], &actions, nullptr, argvPtrs.data(), envPtrs.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << OVERHEAT_BINARY << ": " << std::strerror(spawned);
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(outFile);
  run.err = ReadBytes(errFile);
  return run;
}
