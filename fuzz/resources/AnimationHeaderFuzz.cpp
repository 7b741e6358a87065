// The input as the record stream of an animation and of a backdrop (resource header, then the
// animation header), and as a bare animation header, which must store and read back the same.
#include <cstdint>
#include <vector>

#include "ArchivedMemory.h"
#include "platform/core/Exceptions.h"
#include "platform/storage/MemoryByteStream.h"
#include "resources/AnimationHeader.h"
#include "resources/ResourceType.h"
#include "resources/TResourceAnimation.h"

namespace {

void LoadAs(const std::uint8_t* data, std::size_t size, int type) {
  CArchivedMemory stream(data, size);
  TResourceAnimation resource;
  resource.m_nType = type;
  try {
    resource.LoadFromStream(&stream);
  } catch (const plat::CException&) {
  }
}

std::vector<std::uint8_t> Stored(const AnimationHeader& header) {
  plat::CMemoryByteStream out;
  plat::CArchive ar(&out, plat::CArchive::store);
  header.Write(ar);
  ar.Close();
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadAs(data, size, Animation);
  LoadAs(data, size, BackDrop);

  AnimationHeader header;
  plat::CMemoryByteStream in(std::vector<std::uint8_t>(data, data + size));
  try {
    plat::CArchive ar(&in, plat::CArchive::load);
    header.Read(ar);
    ar.Close();
  } catch (const plat::CException&) {
    return 0;
  }
  const std::vector<std::uint8_t> first = Stored(header);
  AnimationHeader again;
  plat::CMemoryByteStream back(first);
  plat::CArchive ar(&back, plat::CArchive::load);
  again.Read(ar);
  ar.Close();
  if (Stored(again) != first) __builtin_trap();
  return 0;
}
