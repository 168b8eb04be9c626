// PageHost: the requests handed to Module.overheatHost, the page's side of them.
#include "platform/web/PageHost.h"

#include <emscripten.h>

EM_JS(void, overheat_host_request, (int id, int what, const char* a, const char* b), {
  var host = Module.overheatHost;
  if (host) host.request(id, what, UTF8ToString(a), UTF8ToString(b));
});

EM_JS(void, overheat_host_restart, (), {
  var host = Module.overheatHost;
  if (host) host.restart();
});

namespace PageHost {

void Request(int id, Ask what, const std::string& a, const std::string& b) {
  overheat_host_request(id, static_cast<int>(what), a.c_str(), b.c_str());
}

void Restart() { overheat_host_restart(); }

}  // namespace PageHost
