// A shared library loaded by soname for the rest of the process (never unloaded: its functions
// may be called until exit), and its functions taken by name.
#pragma once

#include <dlfcn.h>

#include <string>

namespace plat {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname) : m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr) {
      const char* error = ::dlerror();
      m_reason = error ? error : std::string("cannot load ") + soname;
    }
  }

  bool IsOpen() const { return m_handle != nullptr; }
  // Why the library is not open, or which function it lacks; empty when all is well.
  const std::string& Reason() const { return m_reason; }

  // Takes the function called name; false (and the reason) when the library is not open or lacks it.
  template <typename Function>
  bool Bind(const char* name, Function* function) {
    *function = m_handle ? reinterpret_cast<Function>(::dlsym(m_handle, name)) : nullptr;
    if (*function == nullptr && m_handle) m_reason = std::string("the library lacks ") + name;
    return *function != nullptr;
  }

 private:
  void* m_handle;
  std::string m_reason;
};

}  // namespace plat
