#include <algorithm>

#include "data/DataManager.h"
#include "data/InfoManager.h"
#include "platform/core/Format.h"
#include "platform/core/StringOps.h"

namespace {

// The file name of a path: the text after its last "\" or "/".
std::wstring FileNameOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// A language code names grammar files, so it must be a short plain code such as "EN" or
// "FR": ASCII letters and digits only. An empty code leaves the number alone.
bool IsLanguageCode(const std::wstring& code) {
  constexpr std::size_t kLongestCode = 4;
  if (code.size() > kLongestCode) return false;
  return std::all_of(code.begin(), code.end(), [](wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
  });
}

}  // namespace

void DataManager::GetGrammarName(std::wstring& name, int groupId) {
  name.clear();
  // Only the file name counts: a folder such as "orvchapter_41" must not be taken for it.
  const std::wstring file = FileNameOf(Store().GetChapterFilePath());
  const std::size_t at = plat::LowerCase(file).find(L"chapter");
  const std::size_t dot = file.rfind(L'.');
  if (at == std::wstring::npos || dot == std::wstring::npos || dot <= at + 7) return;
  const std::wstring number = file.substr(at + 7, dot - (at + 7));
  std::vector<std::wstring> texts;
  GetInfoTexts({0}, texts, TRUE);
  if (texts.size() == 2) {
    std::wstring code = texts[1];
    if (!IsLanguageCode(code)) {
      Log(L"GetGrammarName:\n" + plat::Format(L"Language code %s is not a plain code; no grammar name\n", code));
      return;
    }
    if (code == L"ES") code = L"EE";
    name = code + number;
  } else {
    name = number;
  }
  if (groupId == 25)
    name += L"VCBN";
  else if (groupId == 27)
    name += L"HSBN";
  else
    name.clear();
}
