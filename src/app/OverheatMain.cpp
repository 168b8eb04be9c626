// OverheatMain: the subcommands on one CLI11 application, and usage errors as one line.
#include "app/OverheatMain.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "app/Version.h"

int OverheatMain(int argc, char** argv) {
  CLI::App app{"Overheat: an idle cannon game", "overheat"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("overheat ") + Version::Full(), "Print the version and exit");
  int exitCode = 0;
  AddPlayCommand(app, exitCode);
  AddBalanceCommand(app, exitCode);
  AddFormatCommand(app, exitCode);
  AddPrefsCommand(app, exitCode);
  AddEstimateCommand(app, exitCode);
  AddConsoleCommand(app, exitCode);
  AddSimulateCommand(app, exitCode);
  AddReportCommand(app, exitCode);
  AddSaveCommand(app, exitCode);
  AddMonkeyCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line on stderr, ended by a newline, and the exit code every command uses for
    // bad usage.
    std::string what = e.what();
    for (char& c : what)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "overheat: %s (see overheat --help)\n", what.c_str());
    return 2;
  }
  return exitCode;
}
