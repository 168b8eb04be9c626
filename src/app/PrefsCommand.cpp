#include <CLI/CLI.hpp>
#include "app/Commands.h"
void AddPrefsCommand(CLI::App&, int&) {}
