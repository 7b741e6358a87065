// Loads the input as the "Resource.trd" of the small resource kinds, and as a lip-sync member.
#include <cstdint>

#include "platform/core/Exceptions.h"
#include "resources/ArchivedMemory.h"
#include "resources/ResourceType.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceLipSync.h"
#include "resources/TResourceSoundMIDI.h"

namespace {

template <class T>
void Load(const std::uint8_t* data, std::size_t size, int type) {
  CArchivedMemory stream(data, size);
  T resource;
  resource.m_nType = type;
  try {
    resource.LoadFromStream(&stream);
  } catch (const plat::CException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Load<TResourceCtrlInfo>(data, size, CtrlInfo);
  Load<TResourceLipSync>(data, size, LipSync);
  Load<TResourceSoundMIDI>(data, size, MIDI);
  TResourceLipSync::ParseTable(data, size);
  return 0;
}
