// Any bytes as a variables file parse without a crash, a hang or a message box left open.
#include <cstddef>
#include <cstdint>

#include "FuzzHome.h"
#include "framework/base/AppVariables.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = FuzzHome() + "/vars.orv";
  WriteFuzzFile(file, data, size);
  plat::MessageBoxRecorder boxes;
  AppVariables store;
  store.ParseFile(plat::ToWindowsPath(file));
  return 0;
}
