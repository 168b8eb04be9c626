#include <CLI/CLI.hpp>
#include "app/Commands.h"
void AddBalanceCommand(CLI::App&, int&) {}
