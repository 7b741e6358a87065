/*
 * Loads libcurl and fills the function table in the constructor of one static object, so the first
 * caller does the work and concurrent callers wait for it. A failure is kept too: later calls get
 * null and the same reason, without another try. The handle is not closed, because the table
 * points into the library.
 */
#include "platform/browser/CurlLibrary.h"

#include <dlfcn.h>

namespace plat {

namespace {

// libcurl's soname has been the same since version 7.16.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Loaded {
  CurlFunctions functions;
  std::string reason;
  bool ok = false;

  Loaded() {
    void* handle = ::dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = ::dlerror();
      reason = error ? error : std::string("cannot load ") + kCurlSoname;
      return;
    }
    ok = true;
// The first missing name stops the chain, so reason tells of that one, and global initialisation
// runs only with a full table.
#define ORV_CURL_BIND(name) ok = ok && Bind(handle, #name, &functions.name);
    ORV_CURL_FUNCTIONS(ORV_CURL_BIND)
#undef ORV_CURL_BIND
    ok = ok && functions.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ok && reason.empty()) reason = "libcurl would not initialise";
  }

  template <typename Function>
  bool Bind(void* handle, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (*function == nullptr) reason = std::string("libcurl lacks ") + name;
    return *function != nullptr;
  }
};

}  // namespace

const CurlFunctions* Curl(std::string* reason) {
  static const Loaded loaded;
  if (!loaded.ok && reason) *reason = "the transfer library cannot be loaded: " + loaded.reason;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace plat
