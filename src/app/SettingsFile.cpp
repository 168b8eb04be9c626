// SettingsFile: settings.json of the data folder, read with the limits of every small
// file the game reads; whatever is wrong with it is one line on stderr, and ignored.
#include "app/SettingsFile.h"

#include <cstdio>

#include "platform/FileText.h"
#include "platform/Json.h"

namespace {
void Warn(const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); }
}  // namespace

std::string AdAppKeyFromSettings(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "settings.json";
  const FileText read = FileText::Read(file.string(), FileText::kSmallFileLimit);
  if (read.status == FileText::Status::Missing) return "";
  if (!read.ok()) {
    Warn("cannot read " + file.string() + ": it " + read.reason + "; its settings are ignored");
    return "";
  }
  std::string error;
  const auto value = json::Parse(read.text, &error);
  if (!value || !value->IsObject()) {
    Warn(file.string() + " is not a JSON object (" + (value ? "expected {\"adAppKey\": \"7e1fa02c\"}" : error) +
         "); its settings are ignored");
    return "";
  }
  const json::Value* key = value->Find("adAppKey");
  if (!key) return "";
  if (!key->IsString()) {
    Warn(file.string() + ": \"adAppKey\" must be a text; it is ignored");
    return "";
  }
  return key->AsString();
}
