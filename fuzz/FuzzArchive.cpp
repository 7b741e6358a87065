// Reads objects, strings and counts from the input as an archive until it raises.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/storage/Archive.h"
#include "platform/storage/MemoryByteStream.h"

namespace {

// Every record alive; what an input leaves is deleted after it (references may repeat,
// so no record owns another).
std::set<plat::CObject*>& Alive() {
  static std::set<plat::CObject*> alive;
  return alive;
}

// A record with texts, numbers and a reference to another object.
class CFuzzRecord : public plat::CObject {
  DECLARE_SERIAL(CFuzzRecord)
 public:
  CFuzzRecord() { Alive().insert(this); }
  ~CFuzzRecord() override { Alive().erase(this); }
  void Serialize(plat::CArchive& ar) override {
    int version = 0;
    ar >> version >> m_strText >> m_dValue;
    const ULONGLONG count = ar.ReadCount(4);
    for (ULONGLONG i = 0; i < count; ++i) {
      int v = 0;
      ar >> v;
    }
    ar >> m_pOther;
  }
  std::wstring m_strText;
  double m_dValue = 0;
  plat::CObject* m_pOther = nullptr;
};
IMPLEMENT_SERIAL(CFuzzRecord, CObject, 1)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::CMemoryByteStream stream(std::vector<std::uint8_t>(data, data + size));
  plat::CArchive ar(&stream, plat::CArchive::load, 256);
  try {
    const ULONGLONG count = ar.ReadCount(2);
    for (ULONGLONG i = 0; i < count; ++i) {
      ar.ReadObject(nullptr);
      std::wstring text;
      ar >> text;
    }
  } catch (const plat::CException&) {
  }
  while (!Alive().empty()) delete *Alive().begin();
  return 0;
}
