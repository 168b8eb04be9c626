// LinkedModule: LoadDesktopModule for programs that link the desktop's drawing in (the
// tests, the benchmarks, the fuzz targets): nothing to open.
#include "platform/desktop/module/DesktopBackends.h"

const DesktopModule* LoadDesktopModule(std::string*) { return &DesktopBackends(); }
