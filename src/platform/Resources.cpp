#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>

#include "platform/FileText.h"

namespace {
// A folder, a device or an endless file under a resource's name reads as missing.
std::optional<std::string> ReadFile(const std::string& file) {
  FileText read = FileText::Read(file, FileText::kLargeFileLimit);
  if (!read.ok()) return std::nullopt;
  return std::move(read.text);
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) const {
  // Resource paths are the game's own names, never outside input; still, refuse to
  // climb out of the assets folder.
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return std::nullopt;
  const std::string base = root_.empty() ? path : root_ + "/" + path;
  if (auto text = ReadFile(base)) return text;
  return ReadFile(base + ".txt");
}

std::string Resources::DefaultRoot() {
  if (const char* env = std::getenv("OVERHEAT_ASSETS"); env && *env) return env;
  std::string installed;
#ifdef OVERHEAT_INSTALLED_ASSETS
  // Linux names the running binary here; elsewhere (the browser) the lookup just fails.
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    installed = (binary.parent_path() / OVERHEAT_INSTALLED_ASSETS).lexically_normal().string();
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
#endif
#ifdef OVERHEAT_ASSETS_DIR
  return OVERHEAT_ASSETS_DIR;
#endif
  // An installed game whose assets are gone looks where they belong, never in some
  // "assets" folder wherever it happens to be started.
  return installed.empty() ? "assets" : installed;
}
