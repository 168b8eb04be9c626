// The overheat binary opens its drawing module only when something is drawn: the commands
// that draw nothing load none of the window, font and sound libraries (the dynamic
// loader's own account of the files it opens, LD_DEBUG=files, says so), and a binary whose
// module is missing or broken still runs them, while each drawing path fails with one line
// that names the module.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/RunOverheat.h"

namespace {

namespace fs = std::filesystem;

// The libraries behind the window, the renderer, the fonts and the sound, and the module.
const std::regex kDrawingLibrary(R"(file=\S*(libSDL2|libcairo|libfreetype|libfontconfig|libasound|libpulse|libX11|liboverheat-desktop))");

struct Command {
  const char* what;
  std::vector<std::string> args;
  std::string input = "";
};

// Every command that draws nothing, on a save made by the first of them.
std::vector<Command> NoDrawingCommands(const std::string& data) {
  return {
      {"headless play", {"play", "--headless", "--seconds", "2", "--data-dir", data}},
      {"the version", {"--version"}},
      {"a preference", {"prefs", "--data-dir", data, "get", "Lvl"}},
      {"the save code", {"save", "--data-dir", data, "export"}},
      {"the estimate", {"estimate", "--data-dir", data, "--level", "3"}},
      {"the balance sheet", {"balance", "--to", "5"}},
      {"a number", {"format", "1234567"}},
      {"the console", {"console", "--data-dir", data, "list"}},
  };
}

RunResult RunTracingFiles(const ScratchDir& scratch, const std::vector<std::string>& argv) {
  OverheatProcess p = StartProgram(scratch, argv, {"LD_DEBUG=files"});
  return FinishOverheat(p);
}

std::vector<std::string> With(const std::string& binary, const std::vector<std::string>& args) {
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

TEST(ModuleLoader, CommandsThatDrawNothingLoadNoDrawingLibrary) {
  ScratchDir scratch;
  for (const Command& c : NoDrawingCommands(scratch.File("data"))) {
    const RunResult r = RunTracingFiles(scratch, With(OVERHEAT_BINARY, c.args));
    EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    std::smatch found;
    EXPECT_FALSE(std::regex_search(r.err, found, kDrawingLibrary)) << c.what << " loaded " << found.str();
  }
  // The same account shows the module and the libraries once a picture is drawn, so the
  // silence above is theirs and not the tracing's.
  const RunResult drawn = RunTracingFiles(
      scratch, With(OVERHEAT_BINARY, {"play", "--headless", "--seconds", "1", "--data-dir", scratch.File("data"),
                                      "--screenshot", scratch.File("shot.png")}));
  EXPECT_EQ(drawn.exitCode, 0);
  EXPECT_NE(drawn.err.find("liboverheat-desktop.so"), std::string::npos);
  EXPECT_NE(drawn.err.find("libcairo"), std::string::npos);
  EXPECT_NE(drawn.err.find("libSDL2"), std::string::npos);
}

// The binary copied alone into a folder of its own, with `module` beside it when given.
std::string CopyOfTheBinary(const ScratchDir& scratch, const std::string& module) {
  fs::create_directories(scratch.File("bin"));
  const std::string copy = scratch.File("bin/overheat");
  fs::copy_file(OVERHEAT_BINARY, copy);
  if (!module.empty()) WriteBytes(scratch.File("bin/liboverheat-desktop.so"), module);
  return copy;
}

// The bytes of a real shared library that is not the module: the SQLite the tests link.
std::string AnotherLibrary() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&sqlite3_libversion), &info) == 0 || !info.dli_fname) return "";
  return ReadBytes(info.dli_fname);
}

TEST(ModuleLoader, WithoutItsModuleTheBinaryRunsWhatDrawsNothingAndSaysWhyItCannotDraw) {
  const struct {
    const char* what;
    std::string module;  // beside the binary: none, or a file that is no module of ours
    const char* reason;
  } cases[] = {
      {"missing", "", "the desktop module is missing"},
      {"not a library", "not a shared object\n", "cannot open the desktop module"},
      {"another library", AnotherLibrary(), "is not the desktop module of this build"},
  };
  ASSERT_FALSE(cases[2].module.empty());
  for (const auto& m : cases) {
    SCOPED_TRACE(m.what);
    ScratchDir scratch;
    const std::string binary = CopyOfTheBinary(scratch, m.module);
    const std::string data = scratch.File("data");
    for (const Command& c : NoDrawingCommands(data)) {
      OverheatProcess p = StartProgram(scratch, With(binary, c.args));
      const RunResult r = FinishOverheat(p);
      EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
    }
    const Command drawing[] = {
        {"a screenshot", {"play", "--headless", "--seconds", "1", "--data-dir", data, "--screenshot", scratch.File("shot.png")}},
        {"the window", {"play", "--data-dir", data}},
        {"a plot", {"balance", "--to", "5", "--plot", scratch.File("plot.png")}},
        {"a report", {"report", "--from", scratch.File("none.tsv"), "--out", scratch.File("report.html")}},
    };
    for (const Command& c : drawing) {
      OverheatProcess p = StartProgram(scratch, With(binary, c.args));
      const RunResult r = FinishOverheat(p);
      EXPECT_EQ(r.exitCode, 2) << c.what;
      EXPECT_TRUE(IsOneLine(r.err)) << c.what << ": " << r.err;
      EXPECT_NE(r.err.find(m.reason), std::string::npos) << c.what << ": " << r.err;
      EXPECT_NE(r.err.find(scratch.File("bin/liboverheat-desktop.so")), std::string::npos) << c.what << ": " << r.err;
    }
    EXPECT_FALSE(fs::exists(scratch.File("shot.png")));
    EXPECT_FALSE(fs::exists(scratch.File("plot.png")));
    EXPECT_FALSE(fs::exists(scratch.File("report.html")));
  }
}

}  // namespace
