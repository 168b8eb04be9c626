// `overheat format X [X ...]`: shows how the game would display each number, so designers
// and QA can check the short texts of prices and rewards without playing to them.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CliOptions.h"
#include "app/Commands.h"
#include "core/HelperStringConverter.h"

namespace {

// The whole text must be a number as strtof reads it ("inf" and "nan" included).
bool ParseFloat(const std::string& text, float& out) {
  // strtof would skip leading blanks; a blank is not part of any number.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  const float value = std::strtof(begin, &end);
  if (end == begin || *end != '\0') return false;
  // Out-of-range input still has a value (infinity, or a tiny or zero one), which is
  // exactly what the game would hold after reading it; keep it.
  out = value;
  return true;
}

}  // namespace

void AddFormatCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("format", "Print each number as the game displays it, one per line");
  AddRawPositional(*sub, "numbers", "Numbers as strtof reads them, inf and nan included");
  sub->callback([sub, &exitCode] {
    std::vector<std::string> args = sub->remaining();
    // The first "--" only ends the options; it is never a number.
    for (auto it = args.begin(); it != args.end(); ++it) {
      if (*it == "--") {
        args.erase(it);
        break;
      }
    }
    if (args.empty()) {
      std::fprintf(stderr, "overheat format: give at least one number\n");
      exitCode = 2;
      return;
    }
    std::string out;
    for (const std::string& arg : args) {
      float value = 0.0f;
      if (!ParseFloat(arg, value)) {
        std::fprintf(stderr, "overheat format: not a number: '%s'\n", arg.c_str());
        exitCode = 2;
        return;
      }
      out += HelperStringConverter::GetStringFromFloat(value);
      out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    exitCode = 0;
  });
}
