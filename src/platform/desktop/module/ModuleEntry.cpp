// ModuleEntry: the one name the binary looks up in liboverheat-desktop.so once it has
// opened it.
#include "platform/desktop/module/DesktopBackends.h"

// Null for a binary built against another version of the interface.
extern "C" const DesktopModule* OverheatDesktopModule(int interface) {
  return interface == DesktopModule::kInterface ? &DesktopBackends() : nullptr;
}
