// Any bytes as a scripted engine's script: parsed without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/speech/AsrScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<plat::AsrScriptEntry> entries;
  std::string error;
  (void)plat::ParseAsrScript(std::string_view(reinterpret_cast<const char*>(data), size), "script.txt", entries, error);
  return 0;
}
