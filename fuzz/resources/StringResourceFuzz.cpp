// The input as a string resource's archive form: the resource fields, the length and the
// text; what was read stores again to the same bytes.
#include <cstdint>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/storage/Archive.h"
#include "platform/storage/MemoryByteStream.h"
#include "resources/TResourceString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TResourceString resource;
  plat::CMemoryByteStream in(std::vector<std::uint8_t>(data, data + size));
  std::size_t used = 0;
  try {
    plat::CArchive ar(&in, plat::CArchive::load);
    resource.Serialize(ar);
    ar.Close();
    used = static_cast<std::size_t>(in.GetPosition());
  } catch (const plat::CException&) {
    return 0;
  }
  plat::CMemoryByteStream out;
  plat::CArchive ar(&out, plat::CArchive::store);
  resource.Serialize(ar);
  ar.Close();
  if (out.Bytes() != std::vector<std::uint8_t>(data, data + used)) __builtin_trap();
  return 0;
}
