// `overheat console list`: every debug-console variable and its value once the service
// kit has started, for QA reading the SDK identifiers in use. The kit runs one frame on
// the real store and nothing is saved back.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/CliOptions.h"
#include "app/Commands.h"
#include "app/TabText.h"
#include "app/DataDirectory.h"
#include "kit/KitWorldRunner.h"
#include "platform/Clock.h"
#include "platform/DebugConsole.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/desktop/SqlitePrefs.h"

namespace {

struct ConsoleArgs {
  std::string dataDir;
};


int RunList(const ConsoleArgs& args) {
  std::unique_ptr<Prefs> prefs = DataDirectory::OpenPrefsToRead(args.dataDir);
  if (!prefs) return 2;
  ManualClock clock(SystemClock().NowMillis());
  Engine engine(clock, *prefs);
  kit::InstallKit(engine);
  engine.scene().Load();
  engine.Frame(0);  // the kit starts in its first frame

  std::string out;
  for (const ConsoleVariable* v : DebugConsole::Global().List())
    out += EscapeTabText(v->name()) + "\t" + EscapeTabText(v->Value()) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace

void AddConsoleCommand(CLI::App& app, int& exitCode) {
  auto args = std::make_shared<ConsoleArgs>();
  auto* console = app.add_subcommand("console", "Read the debug console");
  AddDataDirOption(*console, args->dataDir);
  console->require_subcommand(1);
  auto* list = console->add_subcommand("list", "Print every console variable as name<TAB>value");
  list->fallthrough();
  list->callback([args, &exitCode] { exitCode = RunList(*args); });
}
