// ModuleLoader: LoadDesktopModule for the overheat binary: liboverheat-desktop.so opened
// from beside the binary (a build tree) or from the folder an install puts it in, found
// relative to the binary so that an install works under any prefix. The module's calls
// into the engine are bound to the binary's own code, which the binary exports for it.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/desktop/DesktopModule.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleFile = "liboverheat-desktop.so";

// Where the module may be, in the order tried; none when the binary's own folder is unknown
// (never the working folder: a module there could be anyone's).
std::vector<fs::path> ModulePlaces() {
  std::error_code failed;
  const fs::path folder = fs::read_symlink("/proc/self/exe", failed).parent_path();
  if (failed || !folder.is_absolute()) return {};
  std::vector<fs::path> places{folder / kModuleFile};
#ifdef OVERHEAT_INSTALLED_MODULE_DIR
  places.push_back((folder / OVERHEAT_INSTALLED_MODULE_DIR / kModuleFile).lexically_normal());
#endif
  return places;
}

}  // namespace

const DesktopModule* LoadDesktopModule(std::string* error) {
  const std::vector<fs::path> places = ModulePlaces();
  auto fail = [error](const std::string& reason) -> const DesktopModule* {
    if (error) *error = reason;
    return nullptr;
  };
  for (const fs::path& place : places) {
    std::error_code missing;
    if (!fs::exists(place, missing)) continue;
    // Opened once for the process (later calls find it open) and never closed: SDL's
    // threads and Cairo's caches may outlive any one caller.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) return fail("cannot open the desktop module: " + std::string(dlerror()));
    using Entry = const DesktopModule* (*)(int);
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "OverheatDesktopModule"));
    const DesktopModule* desktop = entry ? entry(DesktopModule::kInterface) : nullptr;
    if (!desktop) return fail(place.string() + " is not the desktop module of this build of overheat");
    return desktop;
  }
  if (places.empty())
    return fail("the desktop module cannot be looked for: /proc/self/exe does not say where overheat is");
  std::string looked;
  for (const fs::path& place : places) looked += (looked.empty() ? "" : ", ") + place.string();
  return fail("the desktop module is missing (looked for " + looked + "), so nothing can be drawn: reinstall overheat");
}
