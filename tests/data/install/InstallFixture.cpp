/*
 * Builds the sample course once per process with the databuild program and hands each test its own
 * copy. The first call of BuiltSources fills a temporary folder; SetUp copies it into the test's
 * tree, and ResetTree empties that tree and copies again. OpenStore works on the tree's files, so
 * it needs SetUp to have run.
 */
#include "data/install/InstallFixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace install_test {

namespace {

// The status starts at -1, which is not a normal exit, so a failed popen is reported like a failed
// command.
void Run(const std::string& args) {
  const std::string cmd = std::string("'") + ORV_DATABUILD + "' " + args + " 2>&1";
  std::string output;
  int status = -1;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) output += buf;
    status = ::pclose(p);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << cmd << "\n" << output;
  }
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

struct Sources {
  TempFolder folder;
  // TXT is copied before the chapters are built because --text points databuild at the folder
  // holding it.
  Sources() {
    const std::string data = ORV_COURSE_DATA;
    fs::create_directories(folder.Host("Data/import"));
    fs::copy(data + "/TXT", folder.Host("Data/TXT"));
    Run("global '" + data + "/global' '" + folder.Host("Data/global.orv") + "'");
    Run("chapter '" + data + "/chapter01' '" + folder.Host("Data/Chapter01.orv") + "' --text '" + folder.Host("Data") +
        "'");
    // The pack is built apart: its answers are filled, its grammars are not shipped.
    TempFolder pack;
    fs::copy(data + "/TXT", pack.Host("TXT"));
    Run("chapter '" + data + "/chapter41' '" + pack.Host("Chapter41.orv") + "' --text '" + pack.Dir() + "'");
    fs::copy_file(pack.Host("Chapter41.orv"), folder.Host("Data/import/Chapter41.orv"));
    WriteFile(folder.Host("Data/import/chap41.trl"), "library of chapter 41");
    WriteFile(folder.Host("Data/import/chap41_html/Future.HTML"), "<html>The future</html>");
    WriteFile(folder.Host("Data/import/chap41_movie/CHAP41.MOV"), "movie of chapter 41");
  }
};

}  // namespace

const std::string& BuiltSources() {
  static Sources* sources = new Sources;
  static const bool cleanup = (std::atexit([] { delete sources; }), true);
  (void)cleanup;
  return sources->folder.Dir();
}

void InstallTree::SetUp() {
  fs::copy(BuiltSources(), m_tree.Dir(), fs::copy_options::recursive);
  m_app.SetAppPath(plat::ToWindowsPath(m_tree.Dir()));
  m_boxes.SetAnswer(IDOK);
}

void InstallTree::ResetTree() const {
  // Removes the entries but keeps the root folder, whose path m_app was given.
  for (const auto& entry : fs::directory_iterator(m_tree.Dir())) fs::remove_all(entry.path());
  fs::copy(BuiltSources(), m_tree.Dir(), fs::copy_options::recursive);
}

std::unique_ptr<InfoManager> InstallTree::OpenStore() const {
  auto store = MakeStore();
  store->SetGlobalFilePath(Path("Data/global.orv"));
  store->SetTextFolder(Path("Data") + L"\\");
  // A failed load is recorded but the store is still returned; tests of a damaged file call
  // MakeStore themselves.
  EXPECT_EQ(store->GetGlobalDataManager().LoadAll(), 1);
  return store;
}

}  // namespace install_test
