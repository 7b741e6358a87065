// Queued lesson packs at start-up: the registry queue and pack folders below the test's home,
// the global libraries built from the sample course, and a chapter installer that records its
// calls and empties the chapter folder as an installation does.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "AppTestSupport.h"
#include "app/UserPreferences.h"
#include "app/lessons/NewInstalls.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "platform/core/PathMap.h"
#include "platform/core/Registry.h"
#include "resources/TLibrary.h"
#include "resources/TResourceManager.h"

namespace {

namespace fs = std::filesystem;

// Runs ImportNewInstalls over registry entries and pack folders made for the test, and judges it
// by its count, the installer calls, what stays queued and what is left on disk. Pack writes the
// folders, Queue adds a registry key that points to one, and Recorder is handed over as the
// installer and logs into m_calls. SetUp builds both global libraries before it opens them,
// because the import refuses to run without the global library. The global data file does not
// exist after SetUp, so its presence later shows that the import saved.
class NewInstallsTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.Define({L"SHUT_DOWN_ALL = \"Close every other copy first.\""});
    m_app.m_strProgramFolder = plat::ToWindowsPath(m_home / "program");
    const std::string trl = apptest::SharedData(m_home) + "/TRL/";
    ASSERT_TRUE(apptest::BuildLibrary("global", trl + "global.trl"));
    ASSERT_TRUE(apptest::BuildLibrary("globalex", trl + "globalex.trl"));
    ASSERT_TRUE(m_app.InitializeBramble());
    ASSERT_EQ(m_app.OpenGlobalLibraries(), 1);
    m_store.Get().SetGlobalFilePath(plat::ToWindowsPath(GlobalFile()));
  }
  void TearDown() override {
    m_app.ReleaseServices();
    ShellTest::TearDown();
  }
  std::string GlobalFile() const { return apptest::SharedData(m_home) + "/global.orv"; }
  std::wstring Destination() const { return plat::ToWindowsPath(apptest::SharedData(m_home)); }

  // A pack folder with chapter folders (each with its data file, pages and movies).
  std::string Pack(const std::string& name, std::initializer_list<const char*> chapters) {
    const std::string pack = m_home / ("packs/" + name);
    fs::create_directories(pack);
    for (const char* chapter : chapters) {
      const std::string folder = pack + "/" + chapter;
      // The last two characters number the contents: "orvchapter_lesson31" gives "31", so
      // chapter31.orv, chap31_html and chap31_movie. A name needs at least two characters, or
      // substr throws.
      const std::string nn = std::string(chapter).substr(std::string(chapter).size() - 2);
      m_home.Write("packs/" + name + "/" + chapter + "/chapter" + nn + ".orv", "data");
      fs::create_directories(folder + "/chap" + nn + "_html");
      fs::create_directories(folder + "/chap" + nn + "_movie");
    }
    return pack;
  }
  // A null folder makes an entry without a Path value, which the import has to cope with.
  void Queue(const std::wstring& entry, const std::string* folder) {
    HKEY key = nullptr;
    ASSERT_EQ(plat::RegCreateKeyEx(HKEY_CURRENT_USER, GetNewInstallsKeyPath() + L"\\" + entry, &key),
              ERROR_SUCCESS);
    if (folder) plat::RegSetString(key, L"Path", plat::ToWindowsPath(*folder));
    plat::RegCloseKey(key);
  }
  std::vector<std::wstring> Queued() const {
    std::vector<std::wstring> names;
    HKEY key = nullptr;
    // A missing queue key reads as an empty queue, so the tests do not tell a removed key from one
    // without entries.
    if (plat::RegOpenKeyEx(HKEY_CURRENT_USER, GetNewInstallsKeyPath(), &key) != ERROR_SUCCESS) return names;
    std::wstring name;
    for (DWORD i = 0; plat::RegEnumKeyEx(key, i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    plat::RegCloseKey(key);
    return names;
  }
  // Installs a chapter whose data file exists: the file leaves (its pages and movies are empty).
  ChapterInstaller Recorder() {
    return [this](const std::wstring& file, const std::wstring& destination) {
      // Logged before the file is looked for, so a refused chapter counts as a call too.
      m_calls.push_back(file);
      EXPECT_EQ(destination, Destination());
      const fs::path host = plat::ToHostPath(file);
      if (!fs::exists(host)) return 0;
      // Removing the data file matters: a pack stays queued while a chapter's data file is still
      // there.
      fs::remove(host);
      return 1;
    };
  }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const std::wstring& call : m_calls) {
      // Cuts each path to folder and file, such as "orvchapter_32/chapter32.orv"; the sort below
      // makes the order in which packs and folders are visited irrelevant.
      const std::string host = plat::ToHostPath(call);
      names.push_back(fs::path(host).parent_path().filename().string() + "/" + fs::path(host).filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
  std::vector<std::wstring> m_calls;
};

TEST_F(NewInstallsTest, TwoPacksWithThreeChaptersInstallAllAndSaveOnce) {
  const std::string first = Pack("first", {"orvchapter_lesson31", "orvchapter_32"});
  const std::string second = Pack("second", {"orvchapter_33"});
  // Neither this file with a chapter folder's name nor the extras folder may reach the installer;
  // the count stays 2 + 1 = 3.
  m_home.Write("packs/second/orvchapter_44", "a file, not a chapter folder");
  fs::create_directories(second + "/extras");
  Queue(L"{first}", &first);
  Queue(L"{second}", &second);
  EXPECT_EQ(GetNewInstallsKeyPath(), L"Software\\Orvalis Learning\\Orvalis\\New Installs");

  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 3);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"orvchapter_32/chapter32.orv", "orvchapter_33/chapter33.orv",
                                                   "orvchapter_lesson31/chapter31.orv"}));
  EXPECT_TRUE(fs::exists(GlobalFile()));  // the global data was saved
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(fs::exists(first));  // emptied, so removed
  EXPECT_FALSE(fs::exists(second + "/orvchapter_33"));
  EXPECT_TRUE(fs::exists(second + "/extras"));  // what the pack left stays
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// Three entries that install nothing for different reasons: no chapter folder, no path, and a
// chapter that the installer refuses. All three leave the queue, since no chapter data file
// remains that a later start could install.
TEST_F(NewInstallsTest, APackWithoutChapterFoldersOrWithoutAPathInstallsNothing) {
  const std::string empty = Pack("empty", {});
  m_home.Write("packs/empty/readme.txt", "no chapters here");
  const std::string failing = Pack("failing", {"orvchapter_35"});
  fs::remove(failing + "/orvchapter_35/chapter35.orv");
  Queue(L"empty", &empty);
  Queue(L"no path", nullptr);
  Queue(L"failing", &failing);

  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 0);
  EXPECT_EQ(m_calls.size(), 1u);
  EXPECT_TRUE(fs::exists(empty + "/readme.txt"));
  EXPECT_TRUE(fs::exists(failing + "/orvchapter_35/chap35_html"));  // a rejected chapter stays in place
  EXPECT_FALSE(fs::exists(GlobalFile()));                          // nothing installed, nothing saved
  EXPECT_TRUE(Queued().empty());
}

TEST_F(NewInstallsTest, APackWhoseChapterWasNotInstalledStaysQueuedUntilItIs) {
  const std::string pack = Pack("later", {"orvchapter_36", "orvchapter_37"});
  Queue(L"later", &pack);
  // The installation of chapter 37 fails and leaves its file, as a failed move does.
  const ChapterInstaller refuse37 = [this](const std::wstring& file, const std::wstring& destination) {
    // Returns without touching the file or logging; the file left behind is what keeps the pack
    // queued.
    if (file.find(L"chapter37") != std::wstring::npos) return 0;
    return Recorder()(file, destination);
  };
  EXPECT_EQ(ImportNewInstalls(Destination(), refuse37), 1);
  EXPECT_EQ(Queued(), std::vector<std::wstring>{L"later"});
  EXPECT_TRUE(fs::exists(pack + "/orvchapter_37/chapter37.orv"));

  // The next start installs it and the queue is empty.
  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 1);
  // On the second run just chapter 37 still has a data file, so the count is 1 again and the pack
  // folder can go.
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(fs::exists(pack));
}

TEST_F(NewInstallsTest, NoQueueDoesNothing) {
  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 0);
  EXPECT_TRUE(m_calls.empty());
  EXPECT_EQ(m_boxes.Count(), 0u);
  EXPECT_FALSE(fs::exists(GlobalFile()));
}

TEST_F(NewInstallsTest, AReadOnlyGlobalLibraryKeepsTheQueueAndSaysSoOnce) {
  const std::string first = Pack("first", {"orvchapter_31"});
  const std::string second = Pack("second", {"orvchapter_32"});
  Queue(L"a", &first);
  Queue(L"b", &second);
  TLibrary* library = GetResourceManager()->FindLibrary(GetSharedDataPath() + L"\\TRL\\global.trl");
  ASSERT_NE(library, nullptr);
  // Clears the two lowest open flags and keeps the others, so the library no longer counts as
  // writable. The import tests this before it touches a pack: two packs give one box, no installer
  // call and an unchanged queue.
  library->SetOpenFlags(library->GetOpenFlags() & ~3u);

  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"Close every other copy first.");
  EXPECT_TRUE(m_calls.empty());
  EXPECT_EQ(Queued().size(), 2u);
  EXPECT_TRUE(fs::exists(first + "/orvchapter_31/chapter31.orv"));
}

TEST_F(NewInstallsTest, GlobalDataThatDidNotLoadIsNotWrittenOver) {
  const std::string pack = Pack("first", {"orvchapter_31"});
  Queue(L"a", &pack);
  // This is the file SetGlobalFilePath named, so LoadAll meets it and fails. A save afterwards
  // would replace data that was never read, so the import stops before the first chapter and the
  // text must still be there below.
  m_home.Write("shared/Orvalis Learning/Orvalis/Data/global.orv", "not a compound file");
  m_store.Get().GetGlobalDataManager().LoadAll();
  ASSERT_TRUE(m_store.Get().GetGlobalDataManager().LoadFailed());

  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 0);
  EXPECT_TRUE(m_calls.empty());
  EXPECT_EQ(Queued().size(), 1u);
  EXPECT_EQ(m_home.Read("shared/Orvalis Learning/Orvalis/Data/global.orv"), "not a compound file");
  EXPECT_EQ(m_trace.Count(L"did not load"), 1);
}

TEST_F(NewInstallsTest, WithoutTheGlobalLibraryNothingIsImported) {
  const std::string pack = Pack("first", {"orvchapter_31"});
  Queue(L"a", &pack);
  m_app.ReleaseServices();
  // Starting the services again without OpenGlobalLibraries leaves the library unopened; the
  // import then writes one trace line and keeps the queue for a later start.
  ASSERT_TRUE(m_app.InitializeBramble());  // a resource manager without the global libraries

  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 0);
  EXPECT_TRUE(m_calls.empty());
  EXPECT_EQ(Queued().size(), 1u);
  EXPECT_EQ(m_trace.Count(L"is not open"), 1);
}

TEST_F(NewInstallsTest, AThousandPacksImportTheFirst999) {
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    // Gives p0000 to p0999, five characters each, which is why the wide copy takes name to name +
    // 5.
    std::snprintf(name, sizeof name, "p%04d", i);
    const std::string pack = Pack(name, {"orvchapter_31"});
    Queue(std::wstring(name, name + 5), &pack);
  }
  // One run takes at most 999 entries; the one left over stays queued.
  EXPECT_EQ(ImportNewInstalls(Destination(), Recorder()), 999);
  EXPECT_EQ(m_calls.size(), 999u);
  EXPECT_EQ(Queued().size(), 1u);
}

}  // namespace
