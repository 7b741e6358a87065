// Any bytes read as a data list (ordered list or ID map of a chosen record class) raise an
// archive error or give records, never read past the input; what was read stores again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/DataListDesc.h"
#include "fuzz_data_classes.h"
#include "platform/core/Exceptions.h"
#include "platform/core/RuntimeClass.h"
#include "platform/storage/Archive.h"
#include "platform/storage/MemoryByteStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const plat::CRuntimeClass* cls = plat::CRuntimeClass::FromName(kFuzzRecordClasses[(data[0] >> 1) % kFuzzRecordClassCount]);
  DataListDesc desc((data[0] & 1) ? DataListDesc::kIdMap : DataListDesc::kObjectList, cls);
  plat::CMemoryByteStream in(std::vector<std::uint8_t>(data + 1, data + size));
  try {
    plat::CArchive ar(&in, plat::CArchive::load);
    desc.Serialize(ar);
    ar.Close();
  } catch (const plat::CException&) {
  }
  if (desc.m_pMap) desc.m_pMap->BuildSortedOrder();
  plat::CMemoryByteStream out;
  plat::CArchive ar(&out, plat::CArchive::store);
  desc.Serialize(ar);
  ar.Close();
  return 0;
}
