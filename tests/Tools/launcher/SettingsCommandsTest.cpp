// registry, registryHKU, registryHKCU and inifile.
#include <gtest/gtest.h>

#include "LauncherFixture.h"
#include "platform/core/PrivateProfile.h"

namespace {

class SettingsCommands : public LauncherFixture {
 protected:
  // Any failure to open counts as absence, not only a missing key. The handle is closed again at
  // once, so a check leaves nothing open that could disturb a later delete.
  bool KeyExists(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    if (plat::RegOpenKeyEx(root, path, &key) != ERROR_SUCCESS) return false;
    plat::RegCloseKey(key);
    return true;
  }
  // The text of a value; "<none>" when it is missing or not a text.
  std::wstring Text(HKEY root, const wchar_t* path, const wchar_t* name) {
    HKEY key = nullptr;
    std::wstring text = L"<none>";
    if (plat::RegOpenKeyEx(root, path, &key) != ERROR_SUCCESS) return text;
    // The marker is set again after a failed read, so whatever the read left in the text cannot
    // pass for a stored value.
    if (plat::RegGetString(key, name, text) != ERROR_SUCCESS) text = L"<none>";
    plat::RegCloseKey(key);
    return text;
  }
  DWORD Number(HKEY root, const wchar_t* path, const wchar_t* name) {
    HKEY key = nullptr;
    // No test expects 0xDEAD, so a key that cannot be opened shows up as a mismatch rather than as
    // a plausible number.
    DWORD value = 0xDEADu;
    if (plat::RegOpenKeyEx(root, path, &key) == ERROR_SUCCESS) {
      plat::RegGetDword(key, name, value);
      plat::RegCloseKey(key);
    }
    return value;
  }
};

// The word after the type picks the root: 0 is classes, 1 the current user, 3 users and 5 the
// current hardware profile. Without that word the value goes to the local machine, as Software\F
// shows.
TEST_F(SettingsCommands, RegistryWritesTextsAndNumbersUnderTheRootNumber) {
  Run("registry Software\\A Name Value\r\n"
      "registry Software\\A Count 42 dword\r\n"
      "registry Software\\A Neg -1 DWORD\r\n"
      "registry Software\\A Str 7 string\r\n"
      "registry Software\\A Bin 7 binary\r\n"
      "registry Software\\U User text string 1\r\n"
      "registry Software\\F Five text string\r\n"
      "registry Ext\\open Cmd run string 0\r\n"
      "registry Profile Size 3 dword 5\r\n"
      "registry Software\\H Hku x string 3\r\n");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\A", L"Name"), L"Value");
  EXPECT_EQ(Number(HKEY_LOCAL_MACHINE, L"Software\\A", L"Count"), 42u);
  // The type word is taken in either case, and -1 is stored as its 32-bit pattern, which reads
  // back unsigned as 0xFFFFFFFF.
  EXPECT_EQ(Number(HKEY_LOCAL_MACHINE, L"Software\\A", L"Neg"), 0xFFFFFFFFu);
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\A", L"Str"), L"7");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\A", L"Bin"), L"<none>");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\U", L"User"), L"text");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\F", L"Five"), L"text");
  // Root 0 is checked through both of its names: the classes root and SOFTWARE\Classes of the
  // local machine must show the same value.
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Ext\\open", L"Cmd"), L"run");
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, L"Ext\\open", L"Cmd"), L"run");
  EXPECT_EQ(Number(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current\\Profile", L"Size"),
            3u);
  EXPECT_EQ(Text(HKEY_USERS, L"Software\\H", L"Hku"), L"x");
  // What goes under HKEY_USERS has a store file of its own, and it is on disk by the time the
  // script has ended.
  EXPECT_TRUE(m_home.Exists("registry/users.reg"));
}

TEST_F(SettingsCommands, RootsFourAndSixDoNothing) {
  Run("registry Software\\P v x string 4\r\nregistry Software\\D v x string 6\r\n");
  // The local machine is checked because it is the root used when no number is given; a refused
  // number must not fall back to it.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\P"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\D"));
  HKEY key = nullptr;
  EXPECT_EQ(plat::RegCreateKeyEx(HKEY_PERFORMANCE_DATA, L"x", &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(plat::RegOpenKeyEx(HKEY_DYN_DATA, L"", &key), ERROR_INVALID_HANDLE);
}

TEST_F(SettingsCommands, DeletingValuesAndKeys) {
  // For this command empty data means delete: a is written as 1 and then removed, while b beside
  // it keeps 2.
  Run("registry Software\\K a 1\r\nregistry Software\\K b 2\r\nregistry Software\\K a \"\"\r\n");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\K", L"a"), L"<none>");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\K", L"b"), L"2");
  // With the name empty as well, the whole key goes, even though b still holds a value.
  Run("registry Software\\K \"\" \"\"");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\K"));

  // The fixed roots: an empty data writes an empty text; only a missing one deletes.
  Run("registryHKCU Software\\C v 1\r\nregistryHKCU Software\\C \"\" \"\"\r\n");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\C", L""), L"");
  Run("registryHKCU Software\\C v \"\"\r\n");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\C", L"v"), L"");
  Run("registryHKCU Software\\C v\r\n");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\C", L"v"), L"<none>");
  // An empty name with no data word at all removes the key. Software\C is checked afterwards to
  // show that a neighbouring key stays.
  Run("registryHKCU Software\\Gone x 1\r\nregistryHKCU Software\\Gone x\r\nregistryHKCU Software\\Gone \"\"\r\n");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Gone"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Software\\C"));
  Run("registryHKU Software\\N n 5 dword\r\n");
  EXPECT_EQ(Number(HKEY_USERS, L"Software\\N", L"n"), 5u);
}

TEST_F(SettingsCommands, InifileWritesDeletesKeysAndSections) {
  const std::string ini = WinPath("work/setup.ini");
  // The number of words decides the action: section, key and value write; section and key delete
  // the key; a section alone deletes the section. Of the three values written, only Other=2 is
  // left, and the header of Extra is gone too.
  Run("inifile " + ini + " Main Key Value\r\ninifile " + ini + " Main Other 2\r\ninifile " + ini +
      " Extra A b\r\ninifile " + ini + " Main Key\r\ninifile " + ini + " Extra\r\n");
  EXPECT_EQ(m_home.Read("work/setup.ini"), "[Main]\r\nOther=2\r\n");
  // A bare file name belongs in the Windows folder, so the folder is made before the command runs.
  // The value is read back by the same bare name.
  std::filesystem::create_directories(m_home / "drive_c/WINDOWS");
  Run("inifile course.ini Paths Data \"C:\\Course Data\"");
  EXPECT_EQ(plat::GetPrivateProfileText(L"Paths", L"Data", L"", L"course.ini"), L"C:\\Course Data");
}

TEST_F(SettingsCommands, AKeyWrittenByAnotherProgramSurvivesALaterWrite) {
  Run("registryHKCU Software\\Shared first 1");
  // Another program changes the same store file behind this one's back.
  const std::string other = m_home / "registry/user.reg";
  std::string bytes = m_home.Read("registry/user.reg");
  // The first write must have reached the disk already; otherwise the bytes added below would not
  // extend a real store.
  ASSERT_FALSE(bytes.empty());
  // A K line opens a key and the V line after it belongs to that key, with tabs between the
  // fields.
  bytes += "K\tSoftware\tOther\nV\tfrom\t1\tt\telsewhere\n";
  m_home.Write("registry/user.reg.new", bytes);
  // The new store is built beside the old one and renamed over it, so the file is replaced in one
  // step and is never half written.
  std::filesystem::rename(m_home / "registry/user.reg.new", other);
  // This write has to take in the changed file before saving. If it saved only what this process
  // remembered, Software\Other would be lost.
  Run("registryHKCU Software\\Shared second 2");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Other", L"from"), L"elsewhere");
  // The check before this line may be answered from memory; after the reload the same values have
  // to come from the file.
  plat::RegistryReload();
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Other", L"from"), L"elsewhere");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Shared", L"first"), L"1");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Shared", L"second"), L"2");
}

}  // namespace
