// Any bytes as an INI file read, list and rewrite without a crash.
#include <cstddef>
#include <cstdint>

#include "FuzzHome.h"
#include "platform/core/PathMap.h"
#include "platform/core/PrivateProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = FuzzHome() + "/fuzz.ini";
  // The file is truncated on every run, so what the two writes at the end left in fuzz.ini does
  // not reach the next input.
  WriteFuzzFile(file, data, size);
  const std::wstring path = plat::ToWindowsPath(file);
  wchar_t buffer[64];
  (void)plat::GetPrivateProfileSectionNames(buffer, 64, path);
  // Sections and keys come from the file's own listing, so the lookups use names that the input
  // bytes produced.
  for (const auto& section : plat::GetPrivateProfileSectionList(path)) {
    for (const auto& key : plat::GetPrivateProfileKeyList(section, path)) {
      (void)plat::GetPrivateProfileString(section.c_str(), key.c_str(), L"", buffer, 64, path);
    }
  }
  (void)plat::WritePrivateProfileString(L"Init", L"Key", L"value", path);
  (void)plat::WritePrivateProfileString(L"Init", nullptr, nullptr, path);
  return 0;
}
