// The shipped text table: its format, and a row for every Russian text the game shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScratchDir.h"

namespace {
const std::filesystem::path kTablePath = OVERHEAT_SOURCE_DIR "/assets/Tovam_translate.txt";
const std::filesystem::path kSourceDir = OVERHEAT_SOURCE_DIR "/src";

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find(separator, begin)) != std::string_view::npos; begin = end + 1)
    parts.emplace_back(text.substr(begin, end - begin));
  parts.emplace_back(text.substr(begin));
  return parts;
}

// Lead bytes of the UTF-8 Cyrillic block U+0400..U+04FF.
bool HasCyrillic(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0xD0 && c <= 0xD3) return true;
  return false;
}

class TextTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kTablePath)) << kTablePath;
    bytes = ReadBytes(kTablePath);
    lines = Split(bytes, '\n');
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t i = 1; i < lines.size(); ++i) rows.push_back(Split(lines[i], '~'));
  }

  std::string bytes;
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> rows;  // data lines only; row i is line i + 2 of the file
};

TEST_F(TextTable, HeaderNamesTheTwoLanguages) { EXPECT_EQ(lines[0], "Russian~English"); }

TEST_F(TextTable, HasNoCarriageReturns) { EXPECT_EQ(bytes.find('\r'), std::string::npos); }

TEST_F(TextTable, EveryRowHasARussianAndAnEnglishCell) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 2) + ": " + lines[i + 1]);
    ASSERT_EQ(rows[i].size(), 2u) << "a trailing newline at the end of the file makes an empty row";
    EXPECT_TRUE(HasCyrillic(rows[i][0]));
    EXPECT_FALSE(rows[i][1].empty());
    EXPECT_FALSE(HasCyrillic(rows[i][1]));
  }
}

// Each text leads one row; each English text belongs to one row too, so a label switched
// back to Russian finds its own row again.
TEST_F(TextTable, NoTextInEitherColumnRepeats) {
  for (int column : {0, 1}) {
    std::set<std::string> seen;
    for (const auto& row : rows) {
      if (row.size() <= static_cast<std::size_t>(column)) continue;
      EXPECT_TRUE(seen.insert(row[static_cast<std::size_t>(column)]).second)
          << "column " << column << " repeats: " << row[static_cast<std::size_t>(column)];
    }
  }
}

TEST_F(TextTable, EnglishKeepsEveryPlaceholderAndMarkupTag) {
  const std::regex token(R"(\{\d+(:[^}]*)?\}|<[^>]+>)");
  for (const auto& row : rows) {
    if (row.size() < 2) continue;
    for (std::sregex_iterator it(row[0].begin(), row[0].end(), token), end; it != end; ++it)
      EXPECT_NE(row[1].find(it->str()), std::string::npos) << row[0] << " -> " << row[1] << " lacks " << it->str();
  }
}

// The string literals of a C++ source, with adjacent literals joined as the compiler
// joins them ("a" "b" is "ab"); escapes are left as written.
std::vector<std::string> StringLiterals(const std::string& source) {
  std::vector<std::string> out;
  bool joinable = false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char ch = source[i];
    if (ch == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (ch == '\'') {  // a character literal, which may hold a quote
      const std::size_t close = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2));
      i = close == std::string::npos ? source.size() : close;
      joinable = false;
      continue;
    }
    if (ch != '"') {
      if (!std::isspace(static_cast<unsigned char>(ch))) joinable = false;
      continue;
    }
    std::string text;
    for (++i; i < source.size() && source[i] != '"'; ++i) {
      if (source[i] == '\\' && i + 1 < source.size()) text += source[i++];
      text += source[i];
    }
    if (joinable && !out.empty())
      out.back() += text;
    else
      out.push_back(text);
    joinable = true;
  }
  return out;
}

TEST_F(TextTable, HoldsEveryRussianTextOfTheGameCode) {
  std::set<std::string> russian;
  for (const auto& row : rows)
    if (!row.empty()) russian.insert(row[0]);
  std::size_t seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDir)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    for (const std::string& text : StringLiterals(ReadBytes(entry.path()))) {
      if (!HasCyrillic(text)) continue;
      ++seen;
      EXPECT_EQ(russian.count(text), 1u) << "no row for \"" << text << "\" of " << entry.path().filename();
    }
  }
  EXPECT_GT(seen, 50u);
}
}  // namespace
