// Any bytes as the registry store load (or are kept aside as corrupt) without a crash, and the
// store that was read is written back by a change.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzHome.h"
#include "platform/core/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = FuzzHome() + "/registry";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  WriteFuzzFile(folder + "/user.reg", data, size);
  plat::RegistryReload();
  HKEY key = nullptr;
  if (plat::RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", &key) == ERROR_SUCCESS) {
    std::wstring name;
    for (DWORD i = 0; plat::RegEnumValue(key, i, name) == ERROR_SUCCESS; ++i) {
      std::wstring text;
      (void)plat::RegGetString(key, name, text);
    }
    plat::RegCloseKey(key);
  }
  HKEY written = nullptr;
  if (plat::RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Fuzz", &written) == ERROR_SUCCESS) {
    (void)plat::RegSetDword(written, L"Written", 1);
    plat::RegCloseKey(written);
  }
  return 0;
}
