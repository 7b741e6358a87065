/*
 * Carries out the commands that write to the registry and to ini files. Tokens are widened, a key
 * is opened or created, and then a value is written or deleted, depending on which tokens the line
 * has. The handlers return 0 even when a key cannot be opened, so the script goes on and is not
 * told.
 */
#include "Tools/launcher/SettingsCommands.h"

#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Registry.h"

namespace {

// Writes the value by its type word: none or "string" a text, "dword" a number read as
// a decimal long; any other word writes nothing.
void WriteTypedValue(HKEY key, const std::wstring& name, const std::string& data, const ScriptCall& call) {
  if (!call.Has(4) || EqualsIgnoringCase(call[4], "string")) {
    plat::RegSetString(key, name, ToWideText(data));
  } else if (EqualsIgnoringCase(call[4], "dword")) {
    // The cast wraps negative numbers, so "-1" is stored as 4294967295; data without a number is
    // stored as 0.
    plat::RegSetDword(key, name, static_cast<DWORD>(ReadScriptLong(data)));
  }
}

// registryHKU and registryHKCU: the key goes only when the name is empty and the data
// missing; a value goes only when the data is missing.
int WriteUnderFixedRoot(HKEY root, ScriptCall& call) {
  const std::wstring keyPath = ToWideText(call[1]);
  const std::wstring name = ToWideText(call[2]);
  // Has tells a missing token from an empty one. Data given as an empty text is therefore still
  // written here, whereas CmdRegistry treats it as a deletion.
  if (call[2].empty() && !call.Has(3)) {
    plat::RegDeleteKey(root, keyPath);
    return 0;
  }
  HKEY key = nullptr;
  if (plat::RegCreateKeyEx(root, keyPath, &key) != ERROR_SUCCESS) return 0;
  if (call.Has(3)) {
    WriteTypedValue(key, name, call[3], call);
  } else {
    plat::RegDeleteValue(key, name);
  }
  plat::RegCloseKey(key);
  return 0;
}

}  // namespace

HKEY RegistryRootByNumber(long number) {
  switch (number) {
    case 0: return HKEY_CLASSES_ROOT;
    case 1: return HKEY_CURRENT_USER;
    case 3: return HKEY_USERS;
    case 4: return HKEY_PERFORMANCE_DATA;
    case 5: return HKEY_CURRENT_CONFIG;
    case 6: return HKEY_DYN_DATA;
    // Covers 2 as well as numbers outside the list.
    default: return HKEY_LOCAL_MACHINE;
  }
}

int CmdRegistry(CScriptInterpreter&, ScriptCall& call) {
  // A sixth token that holds no number reads as 0 and so picks HKEY_CLASSES_ROOT; the local
  // machine is the choice only when the token is missing.
  const HKEY root = call.Count() >= 6 ? RegistryRootByNumber(ReadScriptLong(call[5])) : HKEY_LOCAL_MACHINE;
  const std::wstring keyPath = ToWideText(call[1]);
  const std::wstring name = ToWideText(call[2]);
  // Missing and empty data count the same here. Has(2) makes sure the name was really given as
  // empty before the whole key is deleted.
  if (call.Has(2) && call[2].empty() && call[3].empty()) {
    plat::RegDeleteKey(root, keyPath);
    return 0;
  }
  HKEY key = nullptr;
  if (plat::RegCreateKeyEx(root, keyPath, &key) != ERROR_SUCCESS) return 0;
  if (!call[3].empty()) {
    WriteTypedValue(key, name, call[3], call);
  } else {
    plat::RegDeleteValue(key, name);
  }
  plat::RegCloseKey(key);
  return 0;
}

int CmdRegistryHKU(CScriptInterpreter&, ScriptCall& call) { return WriteUnderFixedRoot(HKEY_USERS, call); }

int CmdRegistryHKCU(CScriptInterpreter&, ScriptCall& call) { return WriteUnderFixedRoot(HKEY_CURRENT_USER, call); }

int CmdInifile(CScriptInterpreter&, ScriptCall& call) {
  if (call.Count() < 3) return 0;
  const std::wstring section = ToWideText(call[2]);
  const std::wstring key = ToWideText(call[3]);
  const std::wstring value = ToWideText(call[4]);
  // In the Win32 call of this name, a null key removes the whole section and a null value removes
  // the key. The pointers are therefore null only for missing tokens, and an empty value token is
  // written as an empty value.
  plat::WritePrivateProfileString(section.c_str(), call.Has(3) ? key.c_str() : nullptr,
                                  call.Has(4) ? value.c_str() : nullptr, ToWideText(call[1]));
  return 0;
}
