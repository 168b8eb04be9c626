// The subcommands of the `overheat` executable. Each Add* function registers one
// subcommand on the application; its callback stores the exit code in `exitCode`
// (0 success, 1 a missing key, 2 bad usage or input).
#pragma once

namespace CLI {
class App;
}

void AddBalanceCommand(CLI::App& app, int& exitCode);
void AddFormatCommand(CLI::App& app, int& exitCode);
void AddPrefsCommand(CLI::App& app, int& exitCode);
void AddPlayCommand(CLI::App& app, int& exitCode);
void AddEstimateCommand(CLI::App& app, int& exitCode);
void AddConsoleCommand(CLI::App& app, int& exitCode);
void AddSimulateCommand(CLI::App& app, int& exitCode);
void AddReportCommand(CLI::App& app, int& exitCode);
void AddSaveCommand(CLI::App& app, int& exitCode);
void AddMonkeyCommand(CLI::App& app, int& exitCode);
