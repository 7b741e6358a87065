// The lesson catalogue: its sections read entry by entry, and its refresh over HTTP from a
// loopback server the test runs.
#include <filesystem>
#include <fstream>

#include "AppTestSupport.h"
#include "LoopbackHttpServer.h"
#include "app/CoursePaths.h"
#include "app/lessons/HttpDownload.h"
#include "app/lessons/LessonCatalogue.h"
#include "app/lessons/LessonCatalogueTable.h"
#include "app/lessons/LessonTypes.h"
#include "data/CDATAGCourseItems.h"
#include "platform/core/PathMap.h"

namespace {

class LessonCatalogueTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    // These five numbers are the ones a section's Type may have; the cases below use 9 as one that
    // is refused.
    m_app.Define({L"LESSON_TYPE_ID_BEGINNER = 1", L"LESSON_TYPE_ID_INTERMIDATE = 2", L"LESSON_TYPE_ID_ADVANCED = 3",
                  L"LESSON_TYPE_ID_PRETEST = 4", L"LESSON_TYPE_ID_ESSENTIAL = 5"});
    // The numbers are kept outside the test object, so they are dropped here and again in
    // TearDown; otherwise one test's values could reach the next.
    ForgetLessonTypeNumbers();
    // A download does not create its target's folder, so the catalogue's own folder has to exist
    // before CheckNewLessons runs.
    std::filesystem::create_directories(apptest::SharedData(m_home));
  }
  void TearDown() override {
    ForgetLessonTypeNumbers();
    ShellTest::TearDown();
  }
  // The same relative name works for File, which gives the Windows path the tested code takes, and
  // for Bytes, which reads the content back.
  std::wstring File(const std::string& name) const { return plat::ToWindowsPath(m_home / name); }
  std::string Bytes(const std::string& name) const { return m_home.Read(name); }

  apptest::ScriptedApp m_app;
};

TEST_F(LessonCatalogueTest, SectionsAreCheckedEntryByEntry) {
  // After the two good sections, each one spoils a single entry, in the order they are read: Type,
  // Level, LevelName, Version, Title. Goals may be missing.
  m_home.Write("cat.ini",
               "[ok]\r\nType=2\r\nLevel=3\r\nLevelName=Intermediate\r\nVersion=4\r\nTitle=At the market\r\n"
               "Goals=Buy fruit\r\n"
               "[nogoals]\r\nType=5\r\nLevel=1\r\nLevelName=Basics\r\nVersion=1\r\nTitle=Sounds\r\n"
               "[badtype]\r\nType=9\r\nLevel=3\r\nLevelName=X\r\nVersion=4\r\nTitle=T\r\n"
               "[nolevel]\r\nType=1\r\nLevelName=X\r\nVersion=4\r\nTitle=T\r\n"
               "[nolevelname]\r\nType=1\r\nLevel=3\r\nVersion=4\r\nTitle=T\r\n"
               "[noversion]\r\nType=1\r\nLevel=3\r\nLevelName=Named\r\nVersion=0\r\nTitle=T\r\n"
               "[notitle]\r\nType=1\r\nLevel=3\r\nLevelName=X\r\nVersion=4\r\n");
  // The result is 0 for a good section, otherwise the place of the first failing entry. For
  // [noversion], Type 1, Level 3 and the name "Named" are stored, Version reads 0, and the call
  // stops with 4 before the title.
  struct Case {
    const wchar_t* section;
    int result;
    int type, level, version;
    const wchar_t* levelName;
    const wchar_t* title;
    const wchar_t* goals;
  };
  // The fields before the failing entry are set; the item's own defaults stay after it.
  const Case cases[] = {
      {L"ok", 0, 2, 3, 4, L"Intermediate", L"At the market", L"Buy fruit"},
      {L"nogoals", 0, 5, 1, 1, L"Basics", L"Sounds", L""},
      {L"badtype", 1, 9, 0, 1, L"-", L"", L""},
      {L"nolevel", 2, 1, 0, 1, L"-", L"", L""},
      {L"nolevelname", 3, 1, 3, 1, L"-", L"", L""},
      {L"noversion", 4, 1, 3, 0, L"Named", L"", L""},
      {L"notitle", 5, 1, 3, 4, L"X", L"", L""},
      {L"absent", 1, 0, 0, 1, L"-", L"", L""},
  };
  for (const Case& c : cases) {
    CDATAGCourseItems item;
    // The dash shows whether the level name was written. It survives in [nolevelname] too, so a
    // missing name does not overwrite the caller's string.
    std::wstring levelName = L"-";
    EXPECT_EQ(ReadLessonIniSection(File("cat.ini"), c.section, item, levelName), c.result) << c.section;
    // The name is set even when the section fails or does not exist.
    EXPECT_EQ(item.m_strName, c.section);
    EXPECT_EQ(item.m_iLevelType, c.type) << c.section;
    EXPECT_EQ(item.m_iLevel, c.level) << c.section;
    EXPECT_EQ(item.m_iItemVersion, c.version) << c.section;
    EXPECT_EQ(levelName, c.levelName) << c.section;
    EXPECT_EQ(item.m_strTitle, c.title) << c.section;
    EXPECT_EQ(item.m_strGoals, c.goals) << c.section;
  }
}

TEST_F(LessonCatalogueTest, LongTextsAreCutAndAnOversizedFileIsNotRead) {
  const std::string title(5000, 't');
  m_home.Write("cat.ini", "[long]\r\nType=1\r\nLevel=1\r\nLevelName=L\r\nVersion=1\r\nTitle=" + title + "\r\n");
  CDATAGCourseItems item;
  std::wstring levelName;
  EXPECT_EQ(ReadLessonIniSection(File("cat.ini"), L"long", item, levelName), 0);
  // A title that is too long is shortened, not refused: 4095 of the 5000 characters remain and the
  // result is still 0.
  EXPECT_EQ(item.m_strTitle, std::wstring(4095, L't'));

  std::string big = "[big]\r\nType=1\r\nLevel=1\r\nLevelName=L\r\nVersion=1\r\nTitle=T\r\n";
  // The filler alone is as long as the limit, so the whole file exceeds it. The valid [big]
  // section then gives 1, the same result as an absent one.
  big += "[filler]\r\nText=" + std::string(kHttpBodyLimit, 'x') + "\r\n";
  m_home.Write("big.ini", big);
  CDATAGCourseItems other;
  EXPECT_EQ(ReadLessonIniSection(File("big.ini"), L"big", other, levelName), 1);
}

TEST_F(LessonCatalogueTest, SectionNamesAreAppendedUpperCased) {
  // There is no UTF-8 mark, and the byte E9 is read as a single character, é, which becomes É.
  // [b2] has no Type but is listed all the same, as entries are not checked here.
  m_home.Write("shared/Orvalis Learning/Orvalis/Data/CompleteLessons.ini",
               "[Lesson a]\r\nType=1\r\n[b2]\r\nTitle=x\r\n[C\xe9]\r\n");
  std::vector<std::wstring> names{L"first"};
  ReadLessonIniSectionNames(names);
  // The names go after what the vector already holds, in file order.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"first", L"LESSON A", L"B2", L"C\u00C9"}));
}

TEST_F(LessonCatalogueTest, DownloadReplacesTheFileOnlyAfterACompleteAnswer) {
  apptest::LoopbackHttpServer server;
  std::string pieces;
  for (int i = 0; i < 30000; ++i) pieces += static_cast<char>('a' + i % 26);
  // Uneven sizes around 8192 make the client join reads of different lengths. As 8192 is 2 more
  // than a multiple of 26, a block lost or written twice would shift the alphabet.
  server.Answer("/pieces", {200, pieces, {100, 8192, 1, 8191, 5000}, 0});
  server.Answer("/exact", {200, std::string(8192, 'e'), {}, 0});
  server.Answer("/gone", {404, "not here", {}, 0});
  server.Answer("/fails", {500, "broken", {}, 0});
  // A last number other than 0 is the length the server announces. "/huge" announces one byte over
  // the limit; "/short" announces 100 bytes and sends 9.
  server.Answer("/huge", {200, "x", {}, kHttpBodyLimit + 1});
  server.Answer("/short", {200, "only part", {}, 100});
  const std::wstring target = File("cat.ini");

  m_home.Write("cat.ini", "old");
  EXPECT_EQ(HttpDownloadToFile(server.Url("/pieces"), target, L""), 0);
  EXPECT_EQ(Bytes("cat.ini"), pieces);
  // The new body is shorter than the 30000 bytes already in the file, so this also shows that no
  // old tail remains.
  EXPECT_EQ(HttpDownloadToFile(server.Url("/exact"), target, L""), 0);
  EXPECT_EQ(Bytes("cat.ini"), std::string(8192, 'e'));

  struct Failure {
    std::wstring url;
    int result;
  };
  // An HTTP error comes back as its own status. A refused connection, an unknown host or a body
  // that is too long or cut short gives kHttpTransportFailed; another scheme or text that is no
  // URL gives kHttpBadUrl.
  const Failure failures[] = {
      {server.Url("/gone"), 404},
      {server.Url("/fails"), 500},
      {server.Url("/huge"), kHttpTransportFailed},
      {server.Url("/short"), kHttpTransportFailed},
      {L"http://127.0.0.1:" + std::to_wstring(apptest::LoopbackHttpServer::ClosedPort()) + L"/x", kHttpTransportFailed},
      {L"http://no-such-host.invalid/x", kHttpTransportFailed},
      {L"ftp://127.0.0.1/x", kHttpBadUrl},
      {L"not a url", kHttpBadUrl},
      {L"", kHttpBadUrl},
  };
  for (const Failure& f : failures) {
    // Written anew for each URL, so the check of the bytes speaks for this download alone.
    m_home.Write("cat.ini", "old");
    EXPECT_EQ(HttpDownloadToFile(f.url, target, L""), f.result) << plat::ToUtf8(f.url);
    EXPECT_EQ(Bytes("cat.ini"), "old") << plat::ToUtf8(f.url);
    // The working file beside the target must not outlive a failed download.
    EXPECT_FALSE(std::filesystem::exists(m_home / "cat.ini.download"));
  }
  // The server's answer is good here, so the failure comes from the missing folder.
  EXPECT_EQ(HttpDownloadToFile(server.Url("/exact"), File("no/such/folder/cat.ini"), L""), kHttpTargetNotCreatable);
}

TEST_F(LessonCatalogueTest, OnlyAnAnswer200ReplacesTheCatalogue) {
  apptest::LoopbackHttpServer server;
  server.Answer("/empty", {204, "", {}, 0});
  server.Answer("/moved", {302, "<html>moved, but not said where</html>", {}, 0});
  server.Answer("/partial", {206, "[A]\r\n", {}, 0});
  const std::wstring target = File("cat.ini");
  // 204 and 206 count as success in HTTP but bring no complete file, and this 302 names no place
  // to go on to. The caller gets the status as the result.
  for (const auto& [path, status] : {std::pair{"/empty", 204}, {"/moved", 302}, {"/partial", 206}}) {
    SCOPED_TRACE(path);
    m_home.Write("cat.ini", "[OLD]\r\nType=1\r\n");
    EXPECT_EQ(HttpDownloadToFile(server.Url(path), target, L""), status);
    EXPECT_EQ(Bytes("cat.ini"), "[OLD]\r\nType=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_home / "cat.ini.download"));
  }
}

TEST_F(LessonCatalogueTest, TheTableReadsTheFileOnceByTheProfileRules) {
  // UTF-8 after its mark; names without regard to case; the first of equal sections and keys;
  // values trimmed and their quotes removed; comments and lines outside a section ignored.
  m_home.Write("cat.ini",
               "\xEF\xBB\xBFstray=1\r\n"
               "[Lesson A]\r\n"
               "  Type = 2 \r\n"
               "; Level=9\r\n"
               "LEVEL=3\r\n"
               "Level=4\r\n"
               "LevelName=\"  Mittelstufe  \"\r\n"
               "Version=7\n"
               "Title='Caf\xC3\xA9'\r\n"
               "[lesson a]\r\n"
               "Goals=from the second section\r\n"
               "[B]\r\n"
               "Goals\r\n");
  LessonCatalogueTable table;
  ASSERT_TRUE(table.Load(File("cat.ini"), kHttpBodyLimit));
  // Everything below comes from the table: the file is gone.
  std::filesystem::remove(m_home / "cat.ini");
  // Both spellings of the repeated section are listed as written, although a lookup by name
  // reaches the first one.
  EXPECT_EQ(table.SectionNames(), (std::vector<std::wstring>{L"Lesson A", L"lesson a", L"B"}));
  CDATAGCourseItems item;
  std::wstring levelName;
  // The name matches [Lesson A]. The Level behind the semicolon is skipped and LEVEL=3 comes
  // before Level=4, so 3 is the result.
  EXPECT_EQ(ReadLessonIniSection(table, L"LESSON A", item, levelName), kLessonIniOk);
  EXPECT_EQ(item.m_iLevelType, 2);
  EXPECT_EQ(item.m_iLevel, 3);
  // Trimming happens before the quotes are removed, so the spaces inside them stay.
  EXPECT_EQ(levelName, L"  Mittelstufe  ");
  EXPECT_EQ(item.m_iItemVersion, 7);
  EXPECT_EQ(item.m_strTitle, L"Caf\u00E9");
  // Sections of equal name are not merged: the Goals entry of the second one is not picked up.
  EXPECT_EQ(item.m_strGoals, L"");
  EXPECT_EQ(table.Text(L"b", L"goals"), L"");
  EXPECT_TRUE(table.HasSection(L"b"));
  EXPECT_FALSE(table.HasSection(L"stray"));
  // An unknown section or key reads as 0, which is how a missing number fails the checks in
  // ReadLessonIniSection.
  EXPECT_EQ(table.Int(L"nowhere", L"Type"), 0);

  m_home.Write("big.ini", "[big]\r\nText=" + std::string(1000, 'x') + "\r\n");
  // The file is over the limit of 100 bytes. A refused load also empties the table, so nothing of
  // the earlier catalogue can still be found.
  EXPECT_FALSE(table.Load(File("big.ini"), 100));
  EXPECT_TRUE(table.SectionNames().empty());
}

TEST_F(LessonCatalogueTest, CheckNewLessonsAsksWithTheProductAndReportsAFailure) {
  apptest::LoopbackHttpServer server;
  server.Answer("/check", {200, "[NEW]\r\nType=1\r\n", {}, 0});
  m_app.Define({L"PRODUCT_SKU = \"SKU-9\"", L"BUILD_NUM = \"77\"", L"CHECK_NEWLESSON_ERR = \"No catalogue.\""});
  // The address is known once the server runs, so this line is put together here instead of
  // standing among the fixed ones.
  m_app.GetAppVariables()->ParseLine(L"URL_CHECKNEWLESSON = \"" + server.Url("/check?v=1") + L"\"");
  EXPECT_EQ(CheckNewLessons(), 1);
  EXPECT_EQ(m_boxes.Count(), 0u);
  const std::string ini = "shared/Orvalis Learning/Orvalis/Data/CompleteLessons.ini";
  EXPECT_EQ(Bytes(ini), "[NEW]\r\nType=1\r\n");
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The configured address already has a query, so the product and build are joined on with "&".
  EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "GET /check?v=1&sku=SKU-9&build=77 HTTP/1.1");
  EXPECT_NE(requests[0].find("\r\nAccept: Application/*"), std::string::npos);
  EXPECT_NE(requests[0].find("\r\nUser-Agent: Orvalis"), std::string::npos);

  server.Answer("/check", {404, "gone", {}, 0});
  EXPECT_EQ(CheckNewLessons(), 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"No catalogue.");
  // The mask compares the icon alone, leaving the box free to carry other flags.
  EXPECT_EQ(m_boxes.Requests()[0].flags & MB_ICONSTOP, MB_ICONSTOP);
  EXPECT_EQ(Bytes(ini), "[NEW]\r\nType=1\r\n");  // the old catalogue stays
}

}  // namespace
