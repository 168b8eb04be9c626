// Fuzz target: the `overheat` command line. The input is split into words at NUL and
// newline bytes; the first byte picks the subcommand. Runs happen in the target's own
// scratch folder, which is also HOME and XDG_DATA_HOME, and no word may name a path
// outside it (none holds "/" or ".."), so nothing outside is read or written. The words
// that set how long a command runs are kept short: a headless run plays at most half a
// game second, and balance tables stop within a thousand levels.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "app/OverheatMain.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path home = FuzzScratch() / "home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  if (chdir(home.c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const commands[] = {"prefs", "format", "estimate", "balance", "console", "play", "bogus"};
  if (size == 0) return 0;
  const std::string command = commands[data[0] % std::size(commands)];
  std::vector<std::string> words = {"overheat", command};
  if (command == "play") words.insert(words.end(), {"--headless", "--seconds", "0.5"});
  std::string word;
  for (std::size_t i = 1; i <= size && words.size() < 24; ++i) {
    if (i == size || data[i] == '\0' || data[i] == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.find('/') != std::string::npos || w.find("..") != std::string::npos) return 0;
    if (command == "play" && (w.starts_with("--seconds") || w.starts_with("--window"))) return 0;
    // The levels of a balance table, and anything a play run counts, stay small.
    if ((command == "balance" || command == "play") && w.size() > 3 && w.find_first_of("0123456789") != std::string::npos)
      return 0;
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int code = OverheatMain(static_cast<int>(argv.size() - 1), argv.data());
  FUZZ_CHECK(code >= 0 && code <= 2, "the exit code is 0, 1 or 2");
  return 0;
}
