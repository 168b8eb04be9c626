// OverheatMain: the `overheat` command line as a function: builds the subcommands, parses
// `argv`, runs the chosen one and returns its exit code (0 success, 1 a missing key or a
// failed expectation, 2 bad usage or input). main() calls it; so does the fuzz harness.
#pragma once

int OverheatMain(int argc, char** argv);
