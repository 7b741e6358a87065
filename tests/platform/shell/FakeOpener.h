// A recording xdg-open for tests of the shell's open service.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// Writes an xdg-open that records each argument on a line of its own and exits with the
// given code, puts its folder first on PATH and restores PATH afterwards.
class FakeOpener {
 public:
  FakeOpener(const std::filesystem::path& folder, int exitCode, int sleepSeconds = 0) : m_log(folder / "argv.txt") {
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "xdg-open";
    std::ofstream out(script);
    out << "#!/bin/sh\n";
    if (sleepSeconds > 0) out << "sleep " << sleepSeconds << "\n";
    out << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << m_log.string() << "'; done\n";
    out << "exit " << exitCode << "\n";
    out.close();
    ::chmod(script.c_str(), 0755);
    m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.string() + ":" + m_oldPath).c_str(), 1);
  }
  ~FakeOpener() { ::setenv("PATH", m_oldPath.c_str(), 1); }
  std::string Arguments() const {
    std::ifstream in(m_log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path m_log;
  std::string m_oldPath;
};

}  // namespace testing_support
