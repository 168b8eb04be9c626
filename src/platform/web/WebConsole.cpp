/*
 * Hands lines to the browser's console through inline JavaScript, a 0 or 1 flag choosing log or
 * warn.
 */
#include "platform/web/WebConsole.h"

#include <emscripten.h>

EM_JS(void, overheat_console_line, (const char* text, int warn), {
  const line = UTF8ToString(text);
  if (warn) console.warn(line); else console.log(line);
});

void WebConsoleLog(const std::string& line) { overheat_console_line(line.c_str(), 0); }
void WebConsoleWarn(const std::string& line) { overheat_console_line(line.c_str(), 1); }
