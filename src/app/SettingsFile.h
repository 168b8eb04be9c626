// SettingsFile: the optional settings.json of the data folder. Today it holds only the
// ad-mediation application key: {"adAppKey": "7e1fa02c"}.
#pragma once

#include <filesystem>
#include <string>

// The key, or empty when the file is missing, cannot be read, is not such an object or
// holds no text under "adAppKey" (each but the first said on stderr in one line).
std::string AdAppKeyFromSettings(const std::filesystem::path& dir);
