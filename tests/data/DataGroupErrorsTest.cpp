// What a failed open of a data group file reports: its own reason, with the storage layer's text.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "data/CDATAInfo.h"
#include "data/DataGroupFile.h"
#include "data/DataListDesc.h"
#include "data/TCompoundDoc.h"
#include "platform/core/Text.h"
#include "platform/storage/StorageTypes.h"

namespace {

// Makes the opening of a data group file fail in different ways and checks that the log and
// GetLastError give the reason of that failure. The fixture supplies a temporary folder and a list
// with one record; each test saves a good file first, then gets in the way of a later open by a
// lock, a file mode or a descriptor limit. The last test checks the texts for error codes on their
// own, without any file.
class DataGroupErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/orv-data-errors-XXXXXX";
    m_dir = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::wstring Path(const char* name) const { return plat::FromUtf8(m_dir + "/" + name); }
  static std::unique_ptr<DataListDesc> InfoList() {
    auto desc = std::make_unique<DataListDesc>(DataListDesc::kObjectList, RUNTIME_CLASS(CDATAInfo));
    desc->Add(std::make_unique<CDATAInfo>(), 0);
    return desc;
  }
  std::string m_dir;
};

TEST_F(DataGroupErrors, ALockedFileIsReportedWithTheStorageText) {
  auto list = InfoList();
  const std::wstring path = Path("global.orv");
  std::vector<std::wstring> log;
  TCompoundDoc writer;
  // TRUE keeps the document open after the save. The writer has to stay alive and open through the
  // load below, since its hold on the file is what makes that load fail.
  ASSERT_EQ(SaveActivityInternal(writer, path, 1, {{list.get(), L"Info"}}, TRUE, log), 1);  // kept open
  TCompoundDoc reader;
  auto back = InfoList();
  EXPECT_EQ(LoadActivityInternal(reader, path, 1, {{back.get(), L"Info"}}, FALSE, log), 0);
  // Guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), L"LoadActivityInternal:\n" + plat::StorageErrorText(plat::STG_E_LOCKVIOLATION));
  EXPECT_EQ(reader.GetLastError(), static_cast<DWORD>(plat::STG_E_LOCKVIOLATION));
}

TEST_F(DataGroupErrors, AFailedOpenNeverReportsTheReasonOfAnEarlierOne) {
  auto list = InfoList();
  std::vector<std::wstring> log;
  // One document serves the whole test on purpose: the read-only error it records first must be
  // gone when the later open fails for another reason.
  TCompoundDoc doc;
  const std::wstring readOnly = Path("ro.orv");
  ASSERT_EQ(SaveActivityInternal(doc, readOnly, 1, {{list.get(), L"Info"}}, FALSE, log), 1);
  chmod(plat::ToUtf8(readOnly).c_str(), 0444);
  EXPECT_EQ(SaveActivityInternal(doc, readOnly, 1, {{list.get(), L"Info"}}, FALSE, log), 0);
  EXPECT_EQ(doc.GetLastError(), TCompoundDoc::kReadOnlyFile);
  // The next file exists but cannot be opened: the process may open no more files.
  const std::wstring path = Path("global.orv");
  ASSERT_EQ(SaveActivityInternal(doc, path, 1, {{list.get(), L"Info"}}, FALSE, log), 1);
  // Emptied so that the count of 1 below covers the failed load alone.
  log.clear();
  auto back = InfoList();
  rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  // dup returns the lowest free descriptor, so every number below it is in use. If 0 to 4 are
  // taken it returns 5, and a limit of 5 leaves no number for the next open. It is closed again at
  // once, as just its number is needed.
  const int lowest = ::dup(0);
  ASSERT_GE(lowest, 0);
  ::close(lowest);
  rlimit none = old;
  none.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  // The result and the error go into locals and are checked after the limit is restored. A check
  // that ended the test earlier would leave the process unable to open files.
  const int loaded = LoadActivityInternal(doc, path, 1, {{back.get(), L"Info"}}, FALSE, log);
  const DWORD error = doc.GetLastError();
  // Put back before anything else, since the other tests in this process need descriptors as well.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(error, static_cast<DWORD>(plat::STG_E_TOOMANYOPENFILES));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], L"LoadActivityInternal:\n" + plat::StorageErrorText(plat::STG_E_TOOMANYOPENFILES));
}

TEST(SystemErrorText, EveryCodeHasAText) {
  struct Case {
    DWORD code;
    std::wstring text;
  };
  // The two storage texts end in a space, while the plain system text for code 2 does not. The
  // comparison is exact, so the spaces count.
  const Case cases[] = {
      {static_cast<DWORD>(plat::STG_E_LOCKVIOLATION), L"Access denied because another caller has the file open and locked. "},
      {static_cast<DWORD>(plat::STG_E_FILENOTFOUND), L"Indicates the specified file does not exist. "},
      {2, L"No such file or directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSystemErrorText(c.code), c.text) << std::hex << c.code;
  for (const HRESULT code : {plat::STG_E_DOCFILECORRUPT, plat::STG_E_INVALIDHEADER, plat::STG_E_MEDIUMFULL,
                             plat::STG_E_WRITEFAULT, plat::STG_E_READFAULT, plat::STG_E_SHAREVIOLATION,
                             plat::STG_E_ACCESSDENIED, plat::STG_E_INVALIDPARAMETER, plat::STG_E_REVERTED}) {
    EXPECT_FALSE(plat::StorageErrorText(code).empty()) << std::hex << code;
  }
  // A code without a text of its own still gives one, with the code as eight hexadecimal digits.
  EXPECT_EQ(GetSystemErrorText(0x8003FFFFu), L"Storage error 0x8003FFFF. ");
  // Set right before the call, because library calls in between may change errno. On Linux 13 is
  // EACCES.
  errno = 13;
  EXPECT_EQ(GetSystemErrorText(0), L"Permission denied") << "0 stands for the thread's last error";
}

}  // namespace
