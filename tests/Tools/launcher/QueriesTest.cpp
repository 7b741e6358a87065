// The queries of the set command and the built-in names, on a scratch tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LauncherFixture.h"
#include "platform/core/DriveTable.h"
#include "platform/core/NamedMutex.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/SpecialFolders.h"

namespace {

namespace fs = std::filesystem;

// Checks what the set command stores for each query, mostly by running a single line and reading
// $r back. Files, shortcuts and registry keys are prepared first below the temporary home, and
// paths are handed to the script in their Windows form. An empty answer and a variable left unset
// are different results, and the tests keep them apart. Drive mappings and the environment belong
// to the whole process, not to one query.
class Queries : public LauncherFixture {
 protected:
  // The value a one-line set gives $r; "<unset>" when the line left it unset.
  std::string Query(const std::string& line) {
    // A new interpreter for each query, so a value of $r from an earlier one cannot hide that this
    // line set nothing.
    CScriptInterpreter script;
    script.SetOwnPath(WinPath("prog/kob32"));
    script.RunScript("set $r " + line);
    return script.Variables().Contains("r") ? script.Variables().Get("r") : "<unset>";
  }
};

// Of the choose words, TRUE, true and 1 pick the first value and yes the second. filebase needs a
// backslash and stops at the first dot after it, so C:\dir\name.ext.bak gives name and a bare
// name.ext gives an empty text.
TEST_F(Queries, StringQueries) {
  // setmask joins bits (5 and 10 give 15), and checkmask tests them: 5 has bit 4 but not bit 2.
  // With an operand missing, both leave the variable unset.
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"choose TRUE a b", "a"},
      {"choose true a b", "a"},
      {"choose 1 a b", "a"},
      {"choose yes a b", "b"},
      {"drive C:\\x\\y", "C:"},
      {"drive \\x\\y", ""},
      {"filebase C:\\dir\\name.ext.bak", "name"},
      {"filebase name.ext", ""},
      {"filename C:\\dir\\name.ext", "name.ext"},
      {"filename name.ext", ""},
      {"pathname C:\\dir\\name.ext", "C:\\dir\\"},
      {"pathname name", "name\\"},
      {"left a|b|c", "a"},
      {"left abc", "abc"},
      {"left a,b ,;", "a"},
      {"right a|b|c", "b|c"},
      {"right abc", ""},
      {"right a,b ,", "b"},
      {"setmask 5 10", "15"},
      {"checkmask 5 4", "1"},
      {"checkmask 5 2", "0"},
      {"eval equal a A", "TRUE"},
      {"setmask 5", "<unset>"},
      {"checkmask 5", "<unset>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Query(c.line), c.value) << c.line;
}

// First step for seed 7: 7 * 214013 + 2531011 = 4029102; shifted right by 16 it is 61, and its low
// five bits are 29. 'H' (72) xor 29 is 85, which is 'U'.
TEST_F(Queries, CryptScramblesAndUnscrambles) {
  // Worked by hand from the generator x = x * 214013 + 2531011, bits 16 to 20.
  EXPECT_EQ(Query("crypt 7 Hello"), "Ukcln");
  // The xor undoes itself with the same seed. Five bits only move a character within its group of
  // 32, so printable text never turns into a control character that would end the script line.
  Run("set $a crypt 12 \"Some text, with 12 signs\"\nset $b crypt 12 {$a}");
  EXPECT_NE(Var("a"), "Some text, with 12 signs");
  EXPECT_EQ(Var("b"), "Some text, with 12 signs");
  // An empty seed: the number before the first ',' is the seed, the rest is processed.
  EXPECT_EQ(Query("crypt \"\" 7,Hello"), "7,Ukcln");
  // Without a comma there is no seed to take, and the text comes back unchanged. In the case
  // above, the seed stays in front of the result, so the same query can reverse it.
  EXPECT_EQ(Query("crypt \"\" 7Hello"), "7Hello");
}

TEST_F(Queries, RegistryOverTheRoots) {
  HKEY key = nullptr;
  ASSERT_EQ(plat::RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Software\\T", &key), ERROR_SUCCESS);
  plat::RegSetString(key, L"s", L"machine text");
  plat::RegSetDword(key, L"d", 0xFFFFFFFEu);
  const std::wstring expand = L"C:\\WINDOWS";
  plat::RegSetValueEx(key, L"e", REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand.c_str()),
                      static_cast<DWORD>((expand.size() + 1) * sizeof(wchar_t)));
  plat::RegCloseKey(key);
  ASSERT_EQ(plat::RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\T", &key), ERROR_SUCCESS);
  plat::RegSetString(key, L"s", L"user text");
  plat::RegCloseKey(key);
  // The same value exists under both roots. Without a number, or with 2, the machine's one is
  // returned; 1 selects the user's.
  EXPECT_EQ(Query("registry Software\\T s"), "machine text");
  EXPECT_EQ(Query("registry Software\\T s 2"), "machine text");
  EXPECT_EQ(Query("registry Software\\T s 1"), "user text");
  // Numbers are shown as signed 32-bit values, so 0xFFFFFFFE becomes -2.
  EXPECT_EQ(Query("registry Software\\T d"), "-2");
  // "C:\W" read as a little-endian signed 32-bit number.
  EXPECT_EQ(Query("registry Software\\T e"), "1465662019");
  EXPECT_EQ(Query("registry Software\\T missing"), "");
  EXPECT_EQ(Query("registry Software\\Nothing s"), "");
}

TEST_F(Queries, FilesAndSettings) {
  // The length 12 is given because the text holds a null: 5 + 1 + 6 bytes. readfile returns only
  // what stands before it.
  m_home.Write("work/data.bin", std::string("first\0second", 12));
  EXPECT_EQ(Query("readfile data.bin x"), "first");
  EXPECT_EQ(Query("readfile missing.bin x"), "");
  m_home.Write("work/big.txt", std::string(70000, 'a'));
  // Longer files are cut, here from 70000 characters to 65534.
  EXPECT_EQ(Query("readfile big.txt x").size(), 65534u);
  plat::WritePrivateProfileString(L"S", L"k", L"v", ToWideText(WinPath("work/x.ini")));
  EXPECT_EQ(Query("inifile " + WinPath("work/x.ini") + " S k d"), "v");
  EXPECT_EQ(Query("inifile " + WinPath("work/x.ini") + " S other d"), "d");
  // A missing key gives the default of the line, or an empty text when the line has none.
  EXPECT_EQ(Query("inifile " + WinPath("work/x.ini") + " S other"), "");
  EXPECT_EQ(Query("shortname " + WinPath("work/data.bin")), WinPath("work/data.bin"));
  EXPECT_EQ(Query("shortname " + WinPath("work/none.bin")), "");
  // A set with three tokens stores its text, so queries without arguments take a filler.
  EXPECT_EQ(Query("isadmin x"), ::geteuid() == 0 ? "1" : "0");
  EXPECT_EQ(Query("msiproductinstalled {00000000-0000-0000-0000-000000000000}"), "0");
  EXPECT_EQ(Query("msiproductinfo {00000000-0000-0000-0000-000000000000} VersionString"), "<unset>");
}

TEST_F(Queries, ShortcutQueries) {
  m_home.Write("prog/app", "x");
  const std::string link = WinPath("work/App.lnk");
  Run("shortcut " + link + " " + WinPath("prog/app") + " \"\" Comment \"-a -b\"");
  EXPECT_EQ(Query("alias " + link + " path"), WinPath("prog/app"));
  // The start folder is the target's folder with a closing backslash.
  EXPECT_EQ(Query("alias " + link + " start"), WinPath("prog") + "\\");
  EXPECT_EQ(Query("alias " + link + " arglist"), "-a -b");
  EXPECT_EQ(Query("alias " + link + " other"), "");
  EXPECT_EQ(Query("alias " + WinPath("work/none.lnk") + " path"), "");
  EXPECT_EQ(Query("shortcutpath " + link), WinPath("prog/app"));
  // shortcutpath answers only while the target exists, so removing it turns the same query into an
  // empty text.
  std::filesystem::remove(m_home / "prog/app");
  EXPECT_EQ(Query("shortcutpath " + link), "");
}

TEST_F(Queries, FindfileDepthAndLinkedFolders) {
  m_home.Write("tree/a/b/Target.TXT", "x");
  m_home.Write("other/c/Target.txt", "x");
  fs::create_symlink(m_home / "other", m_home / "tree/link");
  const std::string tree = WinPath("tree");
  // The file lies two folders below the tree: depth 2 reaches it, depth 1 does not, and depth 0
  // looks only in the named folder. Case is ignored, and a closing backslash on the folder makes
  // no difference.
  EXPECT_EQ(Query("findfile " + tree + "\\ target.txt 2"), tree + "\\a\\b\\Target.TXT");
  EXPECT_EQ(Query("findfile " + tree + " target.txt 1"), "");
  EXPECT_EQ(Query("findfile " + tree + "\\a\\b t*.txt 0"), tree + "\\a\\b\\Target.TXT");
  // The name c exists only as a folder behind the link, so even depth 5 finds nothing.
  EXPECT_EQ(Query("findfile " + tree + " c 5"), "");
}

TEST_F(Queries, TempfileNamesAFreeFile) {
  const std::string temp = ToScriptText(plat::GetSpecialFolderPath(plat::SpecialFolder::Temp)) + "\\";
  // The expected folder holds only while TMP is not set, so the checks are skipped otherwise.
  if (std::getenv("TMP") == nullptr) {
    EXPECT_EQ(Query("tempfile \"\""), temp + "kob_1");
    m_home.Write("scratch/kob_1", "");
    EXPECT_EQ(Query("tempfile " + WinPath("scratch")), WinPath("scratch") + "\\kob_2");
    // A folder that does not exist is replaced by the temporary one. kob_1 is still free there,
    // because the first query only named the file and did not create it.
    EXPECT_EQ(Query("tempfile " + WinPath("none")), temp + "kob_1");
  }
}

TEST_F(Queries, LocateWalksTheDrivesSkippingAAndB) {
  m_home.Write("disk/SETUP/file.txt", "x");
  auto& drives = plat::DriveTable::Instance();
  // A and Q show the same folder, so the answer Q proves that A was passed over although the file
  // is there too. D lies between them and has no such file.
  drives.MapDrive(L'A', m_home / "disk");
  drives.MapDrive(L'Q', m_home / "disk");
  drives.MapDrive(L'D', m_home / "empty");
  EXPECT_EQ(Query("locate \\SETUP\\file.txt"), "Q:\\SETUP\\file.txt");
  EXPECT_EQ(Query("locate SETUP\\none.txt"), "");
  // The drive table is one object for the whole process, so the mappings must not stay for later
  // tests.
  drives.Reset();
}

TEST_F(Queries, MutexexistsSeesAHeldName) {
  EXPECT_EQ(Query("mutexexists \"kob test\""), "0");
  {
    // The name counts as existing only while this object lives; after its block the answer is 0
    // again.
    const plat::CNamedMutex held("kob test");
    EXPECT_EQ(Query("mutexexists \"kob test\""), "1");
  }
  EXPECT_EQ(Query("mutexexists \"kob test\""), "0");
}

TEST_F(Queries, BuiltInFolderNames) {
  ::unsetenv("COMSPEC");
  // The folder names end in a backslash, so a script can append a file name directly. COMSPEC is
  // unset, so {%comspec} expands to nothing and only the two x remain.
  Run("set $w {%windir}\nset $s {%sysdir}\nset $t {%tempdir}\nset $d {%desktop}\nset $m {%startmenu}\n"
      "set $v {%winver}\nset $c x{%comspec}x");
  EXPECT_EQ(Var("w"), "C:\\WINDOWS\\");
  EXPECT_EQ(Var("s"), "C:\\WINDOWS\\SYSTEM32\\");
  EXPECT_EQ(Var("t"), WinPath("temp") + "\\");
  EXPECT_EQ(Var("d"), WinPath("desktop") + "\\");
  EXPECT_EQ(Var("m"), WinPath("data/applications") + "\\");
  EXPECT_EQ(Var("v"), "0");
  EXPECT_EQ(Var("c"), "xx");
}

}  // namespace
