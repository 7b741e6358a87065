// The files a database's settings name (Script, Fixtures, Model, Dictionary) stay inside the
// course folder, the program's folder that holds Data/Speech: a path that leaves it by "..", as
// an absolute path or through a symbolic link is refused, naming the setting.
#include "SpeechFixture.h"

namespace {

// Builds a small course tree in the temporary folder, with links leading inside and outside it,
// and opens its database with varying settings.
class DatabasePaths : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    m_course = m_temp / "course";
    m_database = m_course / "Data" / "Speech" / "db";
    std::filesystem::create_directories(m_database / "sub");
    std::filesystem::create_directories(m_course / "tests" / "speech");
    WriteFile(m_database / "script.txt", "result 8000 hello\n");
    WriteFile(m_database / "sub" / "script.txt", "result 8000 hello\n");
    WriteFile(m_course / "tests" / "speech" / "script.txt", "result 8000 hello\n");
    // The same valid script also lies outside the course folder, here and in "outside", so a
    // refusal comes from where the file is and not from its absence.
    WriteFile(m_temp / "script.txt", "result 8000 hello\n");
    std::filesystem::create_directories(m_temp / "outside");
    // "out" lies inside the database folder but leads outside the course, while "in" leads to
    // "sub" and stays within it. A check of the path's text alone could not tell them apart.
    std::filesystem::create_directory_symlink(m_temp / "outside", m_database / "out");
    std::filesystem::create_directory_symlink(m_database / "sub", m_database / "in");
    WriteFile(m_temp / "outside" / "script.txt", "result 8000 hello\n");
    plat::AsrSetDatabaseFolder((m_course / "Data" / "Speech").string());
  }

  // Opens "db" with these settings after [Database]; the code, and the error text on failure.
  DWORD Open(const std::string& settings, std::string& text) {
    // The settings file is rewritten for each call, and a database that opens is closed again, so
    // no case sees the settings of another.
    WriteFile(m_database / "database.ini", "[Database]\n" + settings);
    const plat::HASR db = plat::asrDbOpen("db");
    // One return value carries both outcomes: a handle from kAsrFirstHandle upwards, an error code
    // below it.
    if (db >= plat::kAsrFirstHandle) {
      plat::asrDbClose(db);
      return plat::kAsrOk;
    }
    char buffer[1024] = {};
    // Goes in as the buffer's size; the call takes it by pointer.
    DWORD length = sizeof buffer;
    plat::asrGetErrorText(0, 0, db, buffer, &length);
    text = buffer;
    return db;
  }

  std::filesystem::path m_course;
  std::filesystem::path m_database;
};

TEST_F(DatabasePaths, PathsInsideTheCourseFolderOpen) {
  // Paths start at the database folder, so three ".." climb from Data/Speech/db to the course
  // folder itself. An absolute path is accepted if it ends up inside, and a missing folder in the
  // Fixtures list does not stop the opening.
  const std::string inside[] = {
      "Engine=Scripted\n[Scripted]\nScript=script.txt\n",
      "Engine=Scripted\n[Scripted]\nScript=sub/script.txt\n",
      "Engine=Scripted\n[Scripted]\nScript=in/script.txt\n",
      "Engine=Scripted\n[Scripted]\nScript=../../../tests/speech/script.txt\n",
      "Engine=Scripted\n[Scripted]\nScript=" + (m_database / "script.txt").string() + "\n",
      "Engine=Scripted\n[Scripted]\nFixtures=sub;../../../tests/speech;absent\n",
  };
  for (const std::string& settings : inside) {
    std::string text;
    EXPECT_EQ(Open(settings, text), plat::kAsrOk) << settings << text;
  }
}

TEST_F(DatabasePaths, PathsLeavingTheCourseFolderAreRefused) {
  struct Case {
    std::string settings;
    const char* setting;
  };
  // A fourth ".." steps out of the course folder. "sub/.." cancels itself out, leaving four steps
  // up in that case too. One outside folder is enough to refuse a whole Fixtures list.
  const Case cases[] = {
      {"Engine=Scripted\n[Scripted]\nScript=../../../../script.txt\n", "Script"},
      {"Engine=Scripted\n[Scripted]\nScript=" + (m_temp / "script.txt").string() + "\n", "Script"},
      {"Engine=Scripted\n[Scripted]\nScript=out/script.txt\n", "Script"},
      {"Engine=Scripted\n[Scripted]\nScript=sub/../../../../../script.txt\n", "Script"},
      {"Engine=Scripted\n[Scripted]\nFixtures=sub;../../../..\n", "Fixtures"},
      {"Engine=Scripted\n[Scripted]\nFixtures=out\n", "Fixtures"},
      {"Engine=Scripted\n[Scripted]\nFixtures=/usr/share\n", "Fixtures"},
      {"Engine=PocketSphinx\n[PocketSphinx]\nModel=/usr/share/pocketsphinx/model/en-us/en-us\n", "Model"},
      {"Engine=PocketSphinx\n[PocketSphinx]\nModel=out\n", "Model"},
      {"Engine=PocketSphinx\n[PocketSphinx]\nDictionary=../../../../outside/cmudict-en-us.dict\n", "Dictionary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    std::string text;
    EXPECT_EQ(Open(c.settings, text), plat::kAsrErrBadDatabase) << text;
    // The setting's name must be followed by a space and an opening quotation mark, so a mere
    // mention of the word elsewhere does not count.
    EXPECT_NE(text.find(std::string(c.setting) + " '"), std::string::npos) << text;
    EXPECT_NE(text.find("leaves the course folder"), std::string::npos) << text;
  }
}

}  // namespace
