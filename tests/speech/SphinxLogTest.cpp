// PocketSphinx's own log, the table of its configuration included, reaches the trace and never
// standard error.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"
#include "platform/speech/AsrSphinxDecoder.h"

namespace {

// Standard error goes to a file while it lives; Text() reads what arrived.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(std::filesystem::path file) : m_file(std::move(file)) {
    std::fflush(stderr);
    m_saved = ::dup(2);
    const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~CapturedStandardError() { Restore(); }
  std::string Text() {
    Restore();
    std::ifstream in(m_file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  void Restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
  }
  std::filesystem::path m_file;
  int m_saved = -1;
};

TEST(SphinxLog, TheDecodersWholeLogGoesToTheTraceNotToStandardError) {
  std::mutex lock;
  std::wstring trace;
  plat::SetTraceResponder([&](plat::TraceChannel, std::wstring_view line) {
    std::lock_guard<std::mutex> hold(lock);
    trace += line;
  });
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orv-sphinx-stderr-" + std::to_string(::getpid()));
  std::string stderrText;
  {
    CapturedStandardError captured(file);
    std::string error;
    const auto decoder = plat::AsrSphinxDecoder::Create(plat::AsrDatabaseConfig{}, error);
    ASSERT_TRUE(decoder) << error;
    stderrText = captured.Text();
  }
  plat::SetTraceResponder({});
  std::filesystem::remove(file);
  // The library's configuration table and its informational lines.
  for (const char* text : {"Current configuration", "-hmm", "INFO:"}) EXPECT_EQ(stderrText.find(text), std::string::npos) << text;
  EXPECT_TRUE(stderrText.empty()) << stderrText.substr(0, 400);
  // Each line of the table stands on its own trace line.
  for (const wchar_t* line : {L"PocketSphinx: Current configuration:", L"\nPocketSphinx: -hmm\t", L"\nPocketSphinx: -dict\t"})
    EXPECT_NE(trace.find(line), std::wstring::npos) << plat::ToUtf8(line);
  EXPECT_NE(trace.find(L"/usr/share/pocketsphinx/model/en-us/en-us"), std::wstring::npos);
}

}  // namespace
