// `overheat play`: runs the game.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/Commands.h"

void AddPlayCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("play", "Run the game");
  sub->callback([&exitCode] {
    std::puts("overheat: the game scene is not built yet");
    exitCode = 0;
  });
}
