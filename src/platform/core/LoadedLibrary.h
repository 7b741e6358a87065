// The functions of one shared library, loaded by soname and bound by name once. A loader lists
// its functions as X(result, name, parameters, arguments, the answer when the library is
// missing), declares a struct of one pointer per function and puts ORV_BIND_FUNCTIONS(list) in it;
// LoadedLibrary then opens the library and binds them all, or says why it could not.
#pragma once

#include <string>

#include "platform/core/SharedLibrary.h"

#define ORV_BIND_FUNCTION(result, name, params, args, missing) &&library.Bind(#name, &name)

// Binds every pointer of the list, stopping at the first one the library lacks.
#define ORV_BIND_FUNCTIONS(LIST) \
  bool BindAll(::plat::SharedLibrary& library) { return library.IsOpen() LIST(ORV_BIND_FUNCTION); }

namespace plat {

template <typename Functions>
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* soname) {
    SharedLibrary library(soname);
    m_bOk = m_functions.BindAll(library);
    m_strReason = library.Reason();
  }

  // The bound functions, or null when the library or one of its functions is missing.
  const Functions* Get() const { return m_bOk ? &m_functions : nullptr; }
  // Why the functions are missing; empty when all were bound.
  const std::string& Reason() const { return m_strReason; }

 private:
  Functions m_functions;
  std::string m_strReason;
  bool m_bOk = false;
};

}  // namespace plat
