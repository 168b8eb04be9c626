// The newcomers' map stays true: every file or folder it names in backticks exists, so a
// move that forgets the map fails here instead of sending a reader to nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ArchitectureDoc, EveryPathItNamesExists) {
  const fs::path root(OVERHEAT_SOURCE_DIR);
  std::ifstream in(root / "docs" / "ARCHITECTURE.md");
  ASSERT_TRUE(in) << "docs/ARCHITECTURE.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();

  // A path is a backticked word that starts at one of the checkout's top folders.
  static const std::regex kPath(R"(`((?:src|tests|assets|web|docs|packaging|tools|bench)/[^`\s]*)`)");
  int named = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), kPath); it != std::sregex_iterator(); ++it) {
    const std::string path = (*it)[1].str();
    if (path.find("…") != std::string::npos) continue;  // a pattern such as src/app/…Command.cpp
    ++named;
    EXPECT_TRUE(fs::exists(root / path)) << "docs/ARCHITECTURE.md names " << path << ", which does not exist";
  }
  EXPECT_GT(named, 20) << "the map's paths were not found; was its notation changed?";
}

}  // namespace
