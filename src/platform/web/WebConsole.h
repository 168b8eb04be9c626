// WebConsole: lines to the browser's developer console, the web build's stderr.
#pragma once

#include <string>

void WebConsoleLog(const std::string& line);
void WebConsoleWarn(const std::string& line);
