// ScriptText: a text the page's script handed over, UTF-8 in memory it allocated with the
// module's malloc, owned and freed by the C++ side.
#pragma once

#include <cstdlib>
#include <memory>

struct FreeScriptText {
  void operator()(char* p) const { std::free(p); }
};
using ScriptText = std::unique_ptr<char, FreeScriptText>;
