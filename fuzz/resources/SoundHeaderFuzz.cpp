// The input as the record stream of a sound resource: the resource header and the record
// words; a record that was read stores again.
#include <cstdint>

#include "ArchivedMemory.h"
#include "platform/core/Exceptions.h"
#include "resources/ResourceType.h"
#include "resources/TResourceSound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CArchivedMemory stream(data, size);
  TResourceSound resource;
  resource.m_nType = Sound;
  BOOL loaded = FALSE;
  try {
    loaded = resource.LoadFromStream(&stream);
  } catch (const plat::CException&) {
    stream.CloseArchive();
  }
  if (loaded) {
    CArchivedMemory out(nullptr, 0);
    resource.SaveToStream(&out);
  }
  return 0;
}
