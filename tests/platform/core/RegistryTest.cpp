/*
 * Tests the registry functions over the text files that hold their data, registry/user.reg and
 * registry/machine.reg in a temporary home. Keys and values are changed through handles, and
 * RegistryReload then drops what is in memory so that the next access has to read the files again.
 * Reloading also ends the life of open handles, so the tests open their keys anew afterwards.
 * Other tests write store files by hand, damaged or very deep ones, to fix what loading accepts
 * and what happens to a file it refuses.
 */
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/TempHome.h"
#include "platform/core/TraceSink.h"

namespace {

using testing_support::TempHome;

// Keeps the in-memory store of one test out of the next. The member m_home is built before the
// constructor body and destroyed after the destructor body, so both reloads run while the
// temporary home is in place.
class Registry : public testing::Test {
 protected:
  Registry() { plat::RegistryReload(); }
  ~Registry() override { plat::RegistryReload(); }

  // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
  // a handle. After a failure the caller gets whatever the call left in the handle, null at first.
  HKEY Create(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    EXPECT_EQ(plat::RegCreateKeyEx(root, path, &key), ERROR_SUCCESS);
    return key;
  }

  TempHome m_home;
};

TEST_F(Registry, ValuesRoundTripThroughTheStoreFile) {
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Orvalis Learning\\Orvalis");
  // The store separates its fields by tabs and its entries by line ends, so a text with a tab, a
  // line end and backslashes comes back whole only if it is escaped.
  EXPECT_EQ(plat::RegSetString(key, L"CDPath", L"D:\\ \t\"caf\u00e9\"\nnext"), ERROR_SUCCESS);
  EXPECT_EQ(plat::RegSetDword(key, L"AutoSignIn", 0xFFFFFFFEu), ERROR_SUCCESS);
  const BYTE blob[] = {0, 1, 0xFE, 0xFF};
  EXPECT_EQ(plat::RegSetValueEx(key, L"Blob", REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  HKEY machine = Create(HKEY_LOCAL_MACHINE, L"Software\\Orvalis Learning\\ClientInfo");
  EXPECT_EQ(plat::RegSetString(machine, L"GUID", L"{1234}"), ERROR_SUCCESS);
  // Both files must be there while the keys are still open: a change reaches the disk without a
  // close or a flush. The two roots have separate files.
  EXPECT_TRUE(m_home.Exists("registry/user.reg"));
  EXPECT_TRUE(m_home.Exists("registry/machine.reg"));

  plat::RegistryReload();  // as a new run of the program
  EXPECT_EQ(plat::RegSetString(key, L"x", L"y"), ERROR_INVALID_HANDLE) << "old handles are gone";
  HKEY again = nullptr;
  // The path differs in case from the one that was created, and the value names below do too.
  ASSERT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, L"software\\ORVALIS LEARNING\\orvalis", &again), ERROR_SUCCESS);
  std::wstring text;
  EXPECT_EQ(plat::RegGetString(again, L"cdpath", text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"D:\\ \t\"caf\u00e9\"\nnext");
  DWORD number = 0;
  EXPECT_EQ(plat::RegGetDword(again, L"AutoSignIn", number), ERROR_SUCCESS);
  EXPECT_EQ(number, 0xFFFFFFFEu);
  EXPECT_EQ(plat::RegGetDword(again, L"CDPath", number), ERROR_FILE_NOT_FOUND) << "a text is no number";
  DWORD type = 0, size = 0;
  // A null data pointer asks only for the type and the size.
  EXPECT_EQ(plat::RegQueryValueEx(again, L"Blob", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 4u);
  BYTE small[2];
  size = sizeof small;
  // When the buffer is too small, size changes from the 2 offered to the 4 needed, so a caller can
  // allocate and ask again.
  EXPECT_EQ(plat::RegQueryValueEx(again, L"Blob", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  BYTE read[4];
  size = sizeof read;
  EXPECT_EQ(plat::RegQueryValueEx(again, L"Blob", &type, read, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<BYTE>(read, read + 4), std::vector<BYTE>(blob, blob + 4));
  HKEY info = nullptr;
  ASSERT_EQ(plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Orvalis Learning\\ClientInfo", &info), ERROR_SUCCESS);
  EXPECT_EQ(plat::RegGetString(info, L"GUID", text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"{1234}");
  HKEY none = nullptr;
  EXPECT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Orvalis Learning\\ClientInfo", &none), ERROR_FILE_NOT_FOUND)
      << "the roots are separate";
  EXPECT_EQ(plat::RegCloseKey(again), ERROR_SUCCESS);
  EXPECT_EQ(plat::RegCloseKey(info), ERROR_SUCCESS);
}

TEST_F(Registry, EnumerationAndDeletion) {
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Test");
  // The path gamma\deep creates the missing parent gamma along with deep, and that is why gamma is
  // listed below.
  for (const wchar_t* sub : {L"beta", L"Alpha", L"gamma\\deep"}) plat::RegCloseKey(Create(key, sub));
  DWORD disposition = 0;
  HKEY existing = nullptr;
  EXPECT_EQ(plat::RegCreateKeyEx(key, L"ALPHA", &existing, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  plat::RegSetString(key, L"Zeta", L"1");
  plat::RegSetDword(key, L"alpha", 2);
  plat::RegSetString(key, L"ZETA", L"3");  // replaces, keeps place and spelling

  std::vector<std::wstring> keys, values;
  std::wstring name;
  for (DWORD i = 0; plat::RegEnumKeyEx(key, i, name) == ERROR_SUCCESS; ++i) keys.push_back(name);
  DWORD type = 0;
  for (DWORD i = 0; plat::RegEnumValue(key, i, name, &type) == ERROR_SUCCESS; ++i) values.push_back(name);
  // Subkeys come sorted by name although beta was created first, while values keep the order in
  // which they were first written.
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}));
  EXPECT_EQ(values, (std::vector<std::wstring>{L"Zeta", L"alpha"}));
  EXPECT_EQ(plat::RegEnumKeyEx(key, 3, name), ERROR_NO_MORE_ITEMS);

  // A key with subkeys is not deleted; the caller has to remove them from the bottom up.
  EXPECT_EQ(plat::RegDeleteKey(key, L"gamma"), ERROR_ACCESS_DENIED) << "it has a subkey";
  EXPECT_EQ(plat::RegDeleteKey(key, L"gamma\\deep"), ERROR_SUCCESS);
  EXPECT_EQ(plat::RegDeleteKey(key, L"GAMMA"), ERROR_SUCCESS);
  EXPECT_EQ(plat::RegDeleteKey(key, L"gamma"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(plat::RegDeleteValue(key, L"zeta"), ERROR_SUCCESS);
  EXPECT_EQ(plat::RegDeleteValue(key, L"zeta"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(plat::RegDeleteKey(key, L"Alpha"), ERROR_SUCCESS);
  // The handle is still known but its key is gone, so the error differs from the invalid handle
  // seen after a reload.
  EXPECT_EQ(plat::RegSetString(existing, L"x", L"y"), ERROR_FILE_NOT_FOUND) << "its key was deleted";

  // Reading the file back shows that the deletions were stored and not only made in memory.
  plat::RegistryReload();
  HKEY reopened = nullptr;
  ASSERT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Test", &reopened), ERROR_SUCCESS);
  EXPECT_EQ(plat::RegEnumKeyEx(reopened, 0, name), ERROR_SUCCESS);
  EXPECT_EQ(name, L"beta");
  EXPECT_EQ(plat::RegEnumKeyEx(reopened, 1, name), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(plat::RegEnumValue(reopened, 0, name), ERROR_SUCCESS);
  EXPECT_EQ(name, L"alpha");
  EXPECT_EQ(plat::RegEnumValue(reopened, 1, name), ERROR_NO_MORE_ITEMS);
}

TEST_F(Registry, ACorruptStoreIsKeptAsideAndTheRunStartsEmpty) {
  // In order: no header, a value before any key, a number above the 32-bit maximum of 4294967295,
  // an unknown escape, a last line without its line end, and a null byte inside a name. The last
  // one needs an explicit length, since a string built from the bare literal would stop at the
  // null.
  const std::string broken[] = {
      "not a store at all",
      "ORVREG\t1\nV\tname\t1\tt\tno key line before\n",
      "ORVREG\t1\nK\tSoftware\nV\tn\t4\td\t99999999999\n",
      "ORVREG\t1\nK\tSoftware\nV\tn\t1\tt\tbad escape \\q\n",
      "ORVREG\t1\nK\tSoftware",  // cut short
      std::string("ORVREG\t1\nK\tSoft\0ware\nX\n", 22),
  };
  for (const auto& bytes : broken) {
    // The reload comes first so that the store of the previous round is forgotten; the bytes
    // written below are then loaded by the next open.
    plat::RegistryReload();
    std::filesystem::create_directories(m_home / "registry");
    for (const auto& entry : std::filesystem::directory_iterator(m_home / "registry")) {
      std::filesystem::remove(entry.path());
    }
    m_home.Write("registry/user.reg", bytes);
    std::vector<std::wstring> lines;
    // The responder refers to the local list of lines, so it has to be removed before that list
    // goes out of scope at the end of the round.
    plat::SetTraceResponder([&](plat::TraceChannel, std::wstring_view line) { lines.emplace_back(line); });
    HKEY key = nullptr;
    EXPECT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", &key), ERROR_FILE_NOT_FOUND);
    plat::SetTraceResponder({});
    ASSERT_EQ(lines.size(), 1u) << bytes;
    EXPECT_NE(lines[0].find(L"starting with an empty store"), std::wstring::npos);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_home / "registry")) {
      // Only the start of the name is compared, as the rest of it is not fixed here. Searching
      // backwards from position 0 can match nowhere else.
      if (entry.path().filename().string().rfind("user.reg.corrupt-", 0) == 0) {
        ++kept;
        // The copy must hold the damaged bytes unchanged, so that the data can still be recovered
        // by hand.
        EXPECT_EQ(m_home.Read("registry/" + entry.path().filename().string()), bytes);
      }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(m_home.Exists("registry/user.reg"));
    // The empty store works and is written anew.
    plat::RegCloseKey(Create(HKEY_CURRENT_USER, L"Software\\New"));
    EXPECT_TRUE(m_home.Exists("registry/user.reg"));
  }
}

// A store whose one key line names the given number of nested keys "k".
std::string DeepStore(std::size_t levels) {
  // Three levels give the line "K", tab, "k", tab, "k", tab, "k". No lines for the parents are
  // written, so loading has to create them from this one path.
  std::string bytes = "ORVREG\t1\nK";
  for (std::size_t i = 0; i < levels; ++i) bytes += "\tk";
  return bytes + "\nV\tv\t1\tt\tdeep\n";
}

TEST_F(Registry, KeysNestAtMost512Levels) {
  // At the limit the store loads, a write renders it again, and the text stays the same size.
  m_home.Write("registry/user.reg", DeepStore(512));
  // Starts with one name and adds 511 more, which makes 512 levels.
  std::wstring path = L"k";
  for (int i = 1; i < 512; ++i) path += L"\\k";
  HKEY deepest = nullptr;
  ASSERT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, path, &deepest), ERROR_SUCCESS);
  std::wstring text;
  EXPECT_EQ(plat::RegGetString(deepest, L"v", text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"deep");
  HKEY below = nullptr;
  // Level 513 is refused in both ways of reaching it, from the handle of the deepest key and by
  // the full path from the root.
  EXPECT_EQ(plat::RegCreateKeyEx(deepest, L"one more", &below), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(plat::RegCreateKeyEx(HKEY_CURRENT_USER, path + L"\\one more", &below), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(plat::RegSetString(deepest, L"v", L"again"), ERROR_SUCCESS);
  // The size comes to 11 + 1024 + 262656 + 14 = 263705 bytes. It grows with the square of the
  // depth because key lines repeat their full path.
  const std::string written = m_home.Read("registry/user.reg");
  // The root's line "K", then 512 key lines each repeating its path: 2 * (1 + 2 + ... + 512) bytes
  // of names and tabs.
  EXPECT_EQ(written.size(), std::string("ORVREG\t1\nK\n").size() + 512 * 2 + 2 * (512 * 513 / 2) +
                                std::string("V\tv\t1\tt\tagain\n").size());
  EXPECT_NE(written.find("\tk\nV\tv\t1\tt\tagain\n"), std::string::npos);
  plat::RegCloseKey(deepest);

  // Deeper stores are damaged ones: kept aside, and the run starts empty (no deep rendering or freeing).
  for (const std::size_t levels : {513u, 10'000u, 200'000u}) {
    plat::RegistryReload();
    for (const auto& entry : std::filesystem::directory_iterator(m_home / "registry")) {
      std::filesystem::remove(entry.path());
    }
    m_home.Write("registry/user.reg", DeepStore(levels));
    HKEY key = nullptr;
    EXPECT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, L"k", &key), ERROR_FILE_NOT_FOUND) << levels;
    EXPECT_FALSE(m_home.Exists("registry/user.reg")) << levels;
    plat::RegCloseKey(Create(HKEY_CURRENT_USER, L"Software"));
    // The new store holds little more than a header and one short key, so a small size shows that
    // nothing of the deep one was carried over.
    EXPECT_LT(m_home.Read("registry/user.reg").size(), 64u) << levels;
  }
}

TEST_F(Registry, BadArgumentsAreErrors) {
  HKEY key = nullptr;
  EXPECT_EQ(plat::RegOpenKeyEx(reinterpret_cast<HKEY>(12345), L"x", &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(plat::RegCreateKeyEx(HKEY_CURRENT_USER, L"x", nullptr), ERROR_INVALID_PARAMETER);
  // An empty path would name the root itself, which may not be deleted.
  EXPECT_EQ(plat::RegDeleteKey(HKEY_CURRENT_USER, L""), ERROR_INVALID_PARAMETER);
  // Null data is refused here because the size claims 4 bytes.
  EXPECT_EQ(plat::RegSetValueEx(HKEY_CURRENT_USER, L"v", REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(plat::RegCloseKey(reinterpret_cast<HKEY>(12345)), ERROR_INVALID_HANDLE);
}

}  // namespace
