// FloatText: the shortest decimal text that reads back to the same float, for log lines
// and machine-readable output (no locale: always a point).
#pragma once

#include <string>

std::string ShortestFloatText(float value);
