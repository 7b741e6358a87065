// The registration-page opener as a program: it is copied into a folder of its own with a
// Register.ini, and a recording stand-in for xdg-open comes first on PATH.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Each test gets a small tree of its own: "program" with the copied program and its INI file,
// "bin" with the recording opener, and "elsewhere" as the folder it is started from. A test writes
// the INI file, calls Run, then compares Opened and, where needed, TraceText.
class RegisterProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("orv-register-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a stopped run with the same process number may have left, as copy_file fails
    // when its target exists.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "program");
    fs::create_directories(m_root / "bin");
    fs::create_directories(m_root / "elsewhere");
    // Copied, not run in place, so that the INI file can lie beside it. As Run starts it from
    // another folder, an INI file looked for in the current folder would not be found.
    fs::copy_file(ORV_REGISTER_PROGRAM, m_root / "program" / "register");
    fs::permissions(m_root / "program" / "register", fs::perms::owner_all);
    // Each argument the opener receives becomes one record of the log, ended by a NUL byte.
    std::ofstream opener(m_root / "bin" / "xdg-open");
    // "$@" in quotes passes each argument on unsplit, and >> adds to the log, so several runs pile
    // up until a test removes it. The script has to make do with what the shell has built in,
    // since PATH holds nothing but its own folder.
    opener << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" << Log().string() << "'; done\n";
    // Closed before it is used: the text must be on disk, and Linux will not execute a file still
    // open for writing.
    opener.close();
    fs::permissions(m_root / "bin" / "xdg-open", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(m_root); }

  fs::path Log() const { return m_root / "opened.log"; }
  fs::path Trace() const { return m_root / "trace.txt"; }
  // Gives an empty text when the program wrote no trace.
  std::string TraceText() const {
    std::ifstream in(Trace(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Replaces the earlier file and writes the bytes as they are, so tests can choose line ends,
  // marks and encoding.
  void WriteIni(const std::string& bytes) {
    std::ofstream ini(m_root / "program" / "Register.ini", std::ios::binary);
    ini << bytes;
  }

  // Runs the program from the folder "elsewhere"; its exit code, or -1 when it did not end in 10 s.
  int Run() {
    // Only the stand-in is on PATH: without it, no opener is found at all.
    const std::string path = "PATH=" + (m_root / "bin").string();
    // The child's whole environment: nothing is inherited from the test. The pointers collected
    // below point into these strings, so the vector must not change until the program has been
    // started.
    std::vector<std::string> env{path, "ORV_DISPLAY=sdl", "HOME=" + m_root.string(), "ORV_TRACE=" + Trace().string()};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = (m_root / "program" / "register").string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    const fs::path before = fs::current_path();
    // The child inherits the current folder, which belongs to the whole process, so it is put back
    // straight after the start and before any return.
    fs::current_path(m_root / "elsewhere");
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    fs::current_path(before);
    // Failures are negative and so cannot be mistaken for an exit code, which is 0 to 255: -2 for
    // not started, -3 for ended by a signal.
    if (spawned != 0) return -2;
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      // WNOHANG makes waitpid return 0 at once while the program still runs; 1,000 rounds of 10 ms
      // make the 10 s.
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // Waits for the killed child, so that no zombie stays behind and nothing runs in the folder
    // when TearDown deletes it.
    waitpid(pid, &status, 0);
    return -1;
  }

  // The arguments the opener received, over all its runs.
  std::vector<std::string> Opened() const {
    // Without a log file the list is empty, which is how tests see that the opener was never
    // called.
    std::vector<std::string> args;
    std::ifstream in(Log(), std::ios::binary);
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
  }

  fs::path m_root;
};

TEST_F(RegisterProgram, AddressWithShellCharactersArrivesAsOneArgument) {
  const std::string address = "http://example.org/reg page?a=1;b=$(touch pwned) \"quoted\" 'single'&`id`";
  WriteIni("[General]\r\nURL=" + address + "\r\n");
  EXPECT_EQ(Run(), 0);
  // A split at the space, an expanded $( ) or a lost quote would give several arguments or a
  // different one.
  EXPECT_EQ(Opened(), std::vector<std::string>{address});
  EXPECT_FALSE(fs::exists(m_root / "elsewhere" / "pwned"));
  EXPECT_FALSE(fs::exists(m_root / "program" / "pwned"));
}

TEST_F(RegisterProgram, LongAddressIsCutTo1023Characters) {
  const std::string address = "https://example.org/" + std::string(1080, 'x');
  ASSERT_EQ(address.size(), 1100u);
  WriteIni("[General]\nURL=" + address + "\n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Opened(), std::vector<std::string>{address.substr(0, 1023)});
}

// Forms the platform's INI reader takes; each names its address as the expected argument.
TEST_F(RegisterProgram, FileFormsAndMissingValues) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    std::vector<std::string> opened;
  };
  // Mark FF FE, then each character's low byte before its high one: the e with acute is E9 00 here
  // and must reach the opener as UTF-8, C3 A9.
  const std::string utf16 = [] {
    const std::u16string text = u"[General]\r\nURL=http://d.example/caf\u00e9.html\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
  }();
  // The first four cases have no address to open, which is no error: the opener stays uncalled and
  // the exit code is 0.
  const std::vector<Case> cases = {
      {"no file", "", {}},
      {"no section", "[Other]\nURL=http://a.example/\n", {}},
      {"no key", "[General]\nAddress=http://a.example/\n", {}},
      {"empty key", "[General]\nURL=\n", {}},
      {"damaged lines ignored", "garbage\n\x01\x02[[\n[General]\nURL=http://b.example/\n", {"http://b.example/"}},
      {"UTF-16 with its mark", utf16, {"http://d.example/caf\xC3\xA9.html"}},
      {"Windows-1252", "[General]\nURL=http://c.example/\xE9t\xE9\n", {"http://c.example/\xC3\xA9t\xC3\xA9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files would outlive their case: the log is added to, and an old INI file would spoil
    // "no file".
    fs::remove(Log());
    fs::remove(m_root / "program" / "Register.ini");
    if (!c.bytes.empty()) WriteIni(c.bytes);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Opened(), c.opened);
  }
}

// Only absolute web addresses and the course's own pages below Data/HTML reach the opener; every
// other address is refused with a trace line naming it, and the program still ends with 0.
TEST_F(RegisterProgram, OpensOnlyWebAddressesAndTheCoursesPages) {
  const fs::path html = m_root / "program" / "Data" / "HTML";
  fs::create_directories(html / "sub");
  std::ofstream(html / "register.html") << "<p>register</p>";
  std::ofstream(html / "sub" / "caf\xC3\xA9 page.htm") << "<p>page</p>";
  std::ofstream(html / "notes.txt") << "text";
  std::ofstream(m_root / "program" / "outside.html") << "<p>outside</p>";
  // Both links sit in the right folder and end in .html, but lead outside it. Refusing them
  // requires the check to look at the file a link resolves to, not at its name.
  fs::create_symlink(m_root / "program" / "outside.html", html / "link.html");
  fs::create_symlink(m_root / "program" / "register", html / "tool.html");
  // Resolved first, because the opener gets the resolved path and the temporary folder may itself
  // be reached through a link.
  const std::string page = fs::canonical(html / "register.html").string();
  const std::string dir = fs::canonical(html).string();
  const std::string program = (m_root / "program").string();
  struct Case {
    std::string address;
    std::string opened;  // empty: refused
  };
  const std::vector<Case> cases = {
      {"http://example.org/register", "http://example.org/register"},
      {"HTTPS://example.org:8443/a?b=c#d", "HTTPS://example.org:8443/a?b=c#d"},
      {"file://" + page, "file://" + page},
      {"file://localhost" + page, "file://" + page},
      {"FILE://" + dir + "/sub/caf%C3%A9%20page.htm", "file://" + dir + "/sub/caf%C3%A9%20page.htm"},
      {"file://" + dir + "/sub/../register.html", "file://" + page},
      {"file://" + program + "/register", ""},
      {"file://" + dir + "/../register", ""},
      {"file://" + dir + "/%2e%2e/outside.html", ""},
      {"file://" + program + "/outside.html", ""},
      {"file://" + dir + "/link.html", ""},
      {"file://" + dir + "/tool.html", ""},
      {"file://" + dir + "/notes.txt", ""},
      {"file://" + dir + "/missing.html", ""},
      {"file://" + dir, ""},
      {"file://" + dir + "/register.html%00.txt", ""},
      {"file://" + dir + "/bad%zz.html", ""},
      {"file://otherhost" + page, ""},
      {"file:" + page, ""},
      {page, ""},
      {"Data\\HTML\\register.html", ""},
      {"javascript:alert(1)", ""},
      {"smb://server/share/setup.exe", ""},
      {"--help", ""},
      {"http:/example.org/", ""},
      {"http://", ""},
      {"https:///etc/passwd", ""},
      {"www.example.org", ""},
      {"ftp://example.org/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    fs::remove(Log());
    // An old trace could hold a refusal from the case before and upset either check below.
    fs::remove(Trace());
    WriteIni("[General]\nURL=" + c.address + "\n");
    EXPECT_EQ(Run(), 0);
    if (c.opened.empty()) {
      EXPECT_EQ(Opened(), std::vector<std::string>{});
      // The trace must quote the address as it stands in the INI file, with its escapes and
      // backslashes unchanged.
      EXPECT_NE(TraceText().find("Register: refused the address \"" + c.address + "\""), std::string::npos)
          << TraceText();
    } else {
      EXPECT_EQ(Opened(), std::vector<std::string>{c.opened});
      EXPECT_EQ(TraceText().find("refused"), std::string::npos) << TraceText();
    }
  }
}

TEST_F(RegisterProgram, MissingOpenerStillEndsWithZero) {
  fs::remove(m_root / "bin" / "xdg-open");
  WriteIni("[General]\nURL=http://example.org/\n");
  // A good address that cannot be opened is not reported through the exit code either.
  EXPECT_EQ(Run(), 0);
}

}  // namespace
