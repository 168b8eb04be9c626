// TabText: a cell of the tools' tab-separated listings, escaped so that one entry stays on
// one line and in its column whatever bytes it holds (\\, \t, \n and \r as escapes).
#pragma once

#include <string>

inline std::string EscapeTabText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}
