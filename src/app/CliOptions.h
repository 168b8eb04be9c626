// CliOptions: options several subcommands share, declared once so that they read and
// check their values alike.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

// --data-dir DIR. An empty folder name is refused: it would silently mean the default
// folder, the player's real save.
inline CLI::Option* AddDataDirOption(CLI::App& app, std::string& dataDir,
                                     const std::string& help = "Data folder (default: $XDG_DATA_HOME/overheat, "
                                                               "else ~/.local/share/overheat)") {
  return app.add_option("--data-dir", dataDir, help)->check(CLI::Validator(
      [](std::string& value) { return value.empty() ? std::string("must name a folder, not be empty") : std::string(); },
      "DIR"));
}

// A positional shown in the help that takes no word itself: every word from the first
// positional on reaches the subcommand's remaining() verbatim and in order, so values
// such as -5, -inf or -nan are never mistaken for flags. Declaring it also makes CLI11
// keep a leading "--" for this subcommand instead of handing the words after it to the
// main command. For subcommands that read their own words (see prefix_command()).
inline void AddRawPositional(CLI::App& sub, const std::string& name, const std::string& help) {
  static std::string ignored;
  sub.add_option(name, ignored, help)->expected(1)->check(CLI::Validator(
      [](std::string&) { return std::string("read raw"); }, ""));
  sub.validate_positionals();
  sub.prefix_command();
}
