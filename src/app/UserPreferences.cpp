/*
 * Keeps user options in two places, the preferences record in the user's data and registry values,
 * behind one set of functions. Reading copies the stored record, or defaults, into the caller's
 * object; writing hands over a complete new record, so a change to one field starts from a filled
 * copy. SetOptionValue and ApplyUserOption follow that path, and the chapter and track getters
 * read through the same copy. The sign-in preference bypasses the record and uses its own registry
 * key.
 */
#include "app/UserPreferences.h"

#include <ctime>
#include <cwchar>

#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "platform/core/NumberParse.h"
#include "platform/core/Registry.h"
#include "speech/CKVSpeechServer.h"

namespace {

constexpr DWORD kRejectionParameter = 2;
// Added to the recogniser step before it is sent: step 0 sends 35, step 10 sends 45.
constexpr int kStepBase = 35;

// The name between the path's last backslash and its last dot.
std::wstring NameOfUserFile(const std::wstring& path) {
  const auto slash = path.find_last_of(L'\\');
  const std::size_t start = slash == std::wstring::npos ? 0 : slash + 1;
  const auto dot = path.find_last_of(L'.');
  // A dot before the last backslash belongs to a folder name, so \data.v1\student7 gives student7,
  // as does \data.v1\student7.dat.
  const std::size_t end = dot == std::wstring::npos || dot < start ? path.size() : dot;
  return path.substr(start, end - start);
}

// Copies field by field and leaves m_strUserText alone, because GetUserPreferences derives that
// from the user file's path. A new stored field must be added here and in SetDefaults, or readers
// will not receive it.
void CopyStored(const CDATAUsrPreferences& from, CDATAUsrPreferences& to) {
  to.m_iVersion = from.m_iVersion;
  to.m_iSensitivity = from.m_iSensitivity;
  to.m_iOption2 = from.m_iOption2;
  to.m_iOption3 = from.m_iOption3;
  to.m_iOption4 = from.m_iOption4;
  to.m_iAudioMessages = from.m_iAudioMessages;
  to.m_strTrackName = from.m_strTrackName;
  to.m_iOption5 = from.m_iOption5;
  to.m_iAcceptanceLevel = from.m_iAcceptanceLevel;
  to.m_rcWindow = from.m_rcWindow;
  to.m_strCurrentChapter = from.m_strCurrentChapter;
}

void SetDefaults(CDATAUsrPreferences& to) {
  to.m_iVersion = 0;
  to.m_iSensitivity = 0;
  to.m_iOption2 = 0;
  to.m_iOption3 = 0;
  to.m_iOption4 = 1;
  to.m_iAudioMessages = 1;
  to.m_strTrackName = GetAppString(L"COMPLETE_CURRICULUM_NAME");
  to.m_iOption5 = 0;
  // Zero means not chosen; GetUserPreferences replaces it with DEFAULT_ACCEPTANCE_LEVEL.
  to.m_iAcceptanceLevel = 0;
  to.m_rcWindow = RECT{0, 0, 0, 0};
  to.m_strCurrentChapter.clear();
}

// A registry text value read as a decimal number; -1 when the key or value is missing.
int ReadNumber(HKEY root, const std::wstring& keyPath, const std::wstring& valueName) {
  // The key is closed before the status is checked, so both outcomes release it. Text that does
  // not begin with a number gives 0, which differs from the -1 for a missing value.
  HKEY key = nullptr;
  if (plat::RegOpenKeyEx(root, keyPath, &key) != ERROR_SUCCESS) return -1;
  std::wstring text;
  const LONG status = plat::RegGetString(key, valueName, text);
  plat::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return -1;
  if (text.size() > 511) text.resize(511);  // a 1024-byte buffer
  return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

std::wstring OptionThreeKeyPath() {
  const TWinApp* app = GetApp();
  // The application's own name ends the path when there is an application object; the ORV variable
  // stands in otherwise.
  return GetAppString(L"SOFTWARE") + L"\\" + GetAppString(L"CompanyName") + L"\\" +
         (app ? app->GetAppName() : GetAppString(L"ORV"));
}

}  // namespace

int GetUserPreferences(CDATAUsrPreferences* pPreferences) {
  if (!pPreferences) return 0;
  InfoManager* store = GetInfoManager();
  if (!store) return 0;
  OwningRecordList* list = store->GetUserDataManager().GetObjectList(L"Preferences");
  // Only the record at index 0 counts. A missing list, an empty one or a record of another type
  // all lead to the defaults.
  const auto* stored = list && !list->IsEmpty() ? dynamic_cast<const CDATAUsrPreferences*>(list->GetAt(0)) : nullptr;
  if (stored)
    CopyStored(*stored, *pPreferences);
  else
    SetDefaults(*pPreferences);
  // This also applies to a stored record, so callers do not see a level of 0 or below unless the
  // variable itself holds one.
  if (pPreferences->m_iAcceptanceLevel <= 0) pPreferences->m_iAcceptanceLevel = GetAppInt(L"DEFAULT_ACCEPTANCE_LEVEL");
  pPreferences->m_strUserText = NameOfUserFile(store->GetUserFilePath());
  return 1;
}

int SetUserPreferences(std::unique_ptr<CDATAUsrPreferences> pPreferences) {
  if (!pPreferences) return 0;
  InfoManager* store = GetInfoManager();
  if (!store) return 1;
  UserDataManager& user = store->GetUserDataManager();
  // The old record has to leave index 0 first, since that is the place GetUserPreferences reads.
  if (OwningRecordList* list = user.GetObjectList(L"Preferences"); list && !list->IsEmpty())
    list->Remove(list->GetAt(0));
  user.StorePreferences(std::move(pPreferences));
  return 1;
}

std::wstring GetUserCurrentChapter() {
  CDATAUsrPreferences preferences;
  return GetUserPreferences(&preferences) ? preferences.m_strCurrentChapter : std::wstring();
}

std::wstring GetCurrentTrackName() {
  CDATAUsrPreferences preferences;
  if (GetUserPreferences(&preferences) && !preferences.m_strTrackName.empty()) return preferences.m_strTrackName;
  return GetAppString(L"COMPLETE_CURRICULUM_NAME");
}

// Options 0 and 1 come from a fresh copy of the preferences, 2 from the machine-wide registry and
// 3 from the current user's.
int GetOptionValue(int option) {
  switch (option) {
    case 0:
    case 1: {
      CDATAUsrPreferences preferences;
      if (!GetUserPreferences(&preferences)) return -1;
      return option == 0 ? preferences.m_iSensitivity : preferences.m_iAudioMessages;
    }
    case 2:
      return ReadNumber(HKEY_LOCAL_MACHINE, GetAppString(L"BRODCAST_KEY"), GetAppString(L"BRODCAST_VAL"));
    case 3:
      return ReadNumber(HKEY_CURRENT_USER, OptionThreeKeyPath(), GetAppString(L"EXITDLG_KEY"));
    default:
      return -1;
  }
}

void SetOptionValue(int option, int value) {
  if (value < 0) return;
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  // SetUserPreferences replaces the whole record, so the other fields must be filled in first.
  // Without a data store nothing is filled, and the record is not handed over at the end.
  const bool filled = GetUserPreferences(preferences.get()) != 0;
  if (option == 0) preferences->m_iSensitivity = value;
  if (option == 1) {
    preferences->m_iAudioMessages = value;
    // The running program's variables hold this setting too and are updated along with the record.
    if (AppVariables* variables = GetAppVariables()) variables->m_bAudioMessages = value;
  }
  if (option == 2) {
    HKEY key = nullptr;
    if (plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, GetAppString(L"BRODCAST_KEY"), &key) == ERROR_SUCCESS) {
      const LONG status = plat::RegSetString(key, GetAppString(L"BRODCAST_VAL"), std::to_wstring(value));
      plat::RegCloseKey(key);
      // Once the registry has taken option 2, the preferences need no rewrite.
      if (status == ERROR_SUCCESS) return;
    }
  }
  if (filled) SetUserPreferences(std::move(preferences));
}

// Only the two end steps have their own values: 0 gives 2, 10 gives 3, and any other step gives 1.
int SensitivityForStep(int step) {
  if (step == 0) return 2;
  if (step == 10) return 3;
  return 1;
}

void ApplyUserOption(short step) {
  if (TWinApp* app = GetApp()) {
    // Without a speech server the recogniser is left alone, but the sensitivity is still stored.
    // Step 10 sends 45 and stores 3.
    if (CKVSpeechServer* server = app->GetSpeechServer())
      server->SetParameter(kRejectionParameter, static_cast<std::int32_t>(step) + kStepBase);
  }
  SetOptionValue(0, SensitivityForStep(step));
}

void RecordUserStatistic(int value1, int value2, const std::wstring& comment, int value3) {
  InfoManager* store = GetInfoManager();
  if (!store) return;
  wchar_t date[128] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the local time cannot be found or formatted, the record is added with an empty date.
  if (!localtime_r(&now, &local) || std::wcsftime(date, 128, L"%a, %B %d, %Y-%I:%M%p", &local) == 0) date[0] = 0;
  store->GetUserDataManager().AddStatistics(std::wstring(), 0, value1, value2, date, comment, value3, TRUE);
}

std::wstring GetProgramRegistryKeyPath() {
  return L"Software\\" + GetAppString(L"CompanyName") + L"\\" + GetAppString(L"ORV");
}

std::wstring GetLoginPrefKeyPath() { return GetProgramRegistryKeyPath() + L"\\" + GetAppString(L"LOGIN_PREF_REGNAME"); }

bool UseLastUserSetting() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Creating also opens an existing key; the disposition tells the two apart, so the 0 is written
  // only into a new key and does not overwrite a saved choice.
  if (plat::RegCreateKeyEx(HKEY_CURRENT_USER, GetLoginPrefKeyPath(), &key, &disposition) != ERROR_SUCCESS)
    return false;
  const std::wstring name = GetAppString(L"LOGIN_USING_LAST_USER_REGNAME");
  bool result = false;
  if (disposition == REG_OPENED_EXISTING_KEY) {
    DWORD value = 0;
    // An existing key without a readable value leaves the result false.
    if (plat::RegGetDword(key, name, value) == ERROR_SUCCESS) result = value != 0;
  } else {
    plat::RegSetDword(key, name, 0);
  }
  plat::RegCloseKey(key);
  return result;
}

void SetUseLastUser(DWORD value) {
  HKEY key = nullptr;
  // The key is created if needed, so a choice can be saved before UseLastUserSetting has ever run.
  if (plat::RegCreateKeyEx(HKEY_CURRENT_USER, GetLoginPrefKeyPath(), &key) != ERROR_SUCCESS) return;
  plat::RegSetDword(key, GetAppString(L"LOGIN_USING_LAST_USER_REGNAME"), value);
  plat::RegCloseKey(key);
}
