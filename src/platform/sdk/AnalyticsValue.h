// The value of one analytics parameter: an integer, a float or a text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

using AnalyticsValue = std::variant<std::int32_t, float, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;
