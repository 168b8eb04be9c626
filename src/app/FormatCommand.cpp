#include <CLI/CLI.hpp>
#include "app/Commands.h"
void AddFormatCommand(CLI::App&, int&) {}
