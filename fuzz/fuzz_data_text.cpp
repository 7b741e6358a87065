// Any text record block read into a chosen record class fills it or raises the text-record
// error, never reading past the block's stated size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/CDATABase.h"
#include "data/CTextRecordException.h"
#include "fuzz_data_classes.h"
#include "platform/core/MessageBox.h"
#include "platform/core/RuntimeClass.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    plat::SetMessageBoxPresenter([](const plat::MessageBoxRequest&) { return IDOK; });
    return true;
  }();
  (void)quiet;
  if (size < 5) return 0;
  const plat::CRuntimeClass* cls = plat::CRuntimeClass::FromName(kFuzzRecordClasses[data[0] % kFuzzRecordClassCount]);
  std::unique_ptr<plat::CObject> object(cls->CreateObject());
  auto* record = dynamic_cast<CDATABase*>(object.get());
  // The block's count, cut to the bytes there are: callers guarantee that much is readable.
  std::uint32_t length = data[1] | (data[2] << 8) | (data[3] << 16) | (static_cast<std::uint32_t>(data[4]) << 24);
  if (length > size - 5) length = static_cast<std::uint32_t>(size - 5);
  std::vector<std::uint8_t> block(data + 1, data + 5 + length);
  for (int i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(length >> (8 * i));
  record->m_strKey1 = L"AB12";
  try {
    record->ReadTextRecord(block.data());
  } catch (const CTextRecordException&) {
  }
  return 0;
}
