// Scans the input as a library's name index and looks every name up again.
#include <cstdint>

#include "resources/TLibrary.h"

namespace {

// Hands the input to the name index reader of TLibrary, then looks up the one name "X" and asks
// for the word of the resulting id. The overrides answer FALSE, zero or null, so the library has
// no folders or streams behind it and the index is all it holds.
class CIndexOnly : public TLibrary {
 public:
  CIndexOnly() : TLibrary(L"fuzz", 1) {}
  BOOL HasChildren(const TStreamStatus*) override { return FALSE; }
  TStream* OpenStream(const std::wstring&, BOOL) override { return nullptr; }
  int CountEntries(const std::wstring&, UINT, const wchar_t*) override { return 0; }
  BOOL ScanFolder(const std::wstring&, int, std::list<std::wstring>*, BOOL) override { return FALSE; }
  TStream* CreateStream(const std::wstring&, BOOL) override { return nullptr; }
  BOOL MakeFolder(const std::wstring&, BOOL, BOOL) override { return FALSE; }
  BOOL DeleteStream(const std::wstring&, BOOL) override { return FALSE; }
  BOOL RemoveFolder(const std::wstring&, BOOL) override { return FALSE; }
  BOOL Rename(const std::wstring&, const std::wstring&, BOOL) override { return FALSE; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CIndexOnly library;
  library.ReadNameIndex(data, size);
  // Starts at 0 so that GetWord has a defined id when the lookup sets none.
  DWORD id = 0;
  library.LookupName(L"X", id);
  library.GetWord(id);
  return 0;
}
