// Helpers of the course data store tests: a clock that stands still, a temporary folder
// with Windows-style paths, the streams python3-olefile finds in a file, recorded log lines.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/DataClock.h"
#include "data/InfoManager.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"

// 12/14/2026 11:54:03 PM, day 348 of the year.
class StillClock : public DataClock {
 public:
  std::time_t Now() const override { return 1797292443; }
  std::tm LocalNow() const override {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_yday = 347;
    t.tm_hour = 23;
    t.tm_min = 54;
    t.tm_sec = 3;
    return t;
  }
};

inline std::unique_ptr<InfoManager> MakeStore() {
  return std::make_unique<InfoManager>(false, std::make_unique<StillClock>());
}

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/orv-store-XXXXXX";
    m_dir = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_dir, ignored);
  }
  std::string Host(const std::string& name) const { return m_dir + "/" + name; }
  // The Windows form of the host path, as the store takes it.
  std::wstring Path(const std::string& name) const { return plat::ToWindowsPath(Host(name)); }
  const std::string& Dir() const { return m_dir; }

 private:
  std::string m_dir;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string RunCommand(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

// The stream names python3-olefile lists, one a line, in directory order.
inline std::vector<std::string> OlefileStreams(const std::string& file) {
  const std::string out = RunCommand(
      "/usr/bin/python3 -c \"import olefile,sys\n"
      "o=olefile.OleFileIO(sys.argv[1])\n"
      "for p in o.listdir(streams=True, storages=False): print('/'.join(p))\" '" +
      file + "' 2>&1");
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
    names.push_back(out.substr(start, nl - start));
  return names;
}

// The bytes of one stream, hex, as python3-olefile reads them.
inline std::string OlefileStreamHex(const std::string& file, const std::string& stream) {
  return RunCommand("/usr/bin/python3 -c \"import olefile,sys\n"
                    "o=olefile.OleFileIO(sys.argv[1])\n"
                    "print(o.openstream(sys.argv[2]).read().hex())\" '" +
                    file + "' '" + stream + "' 2>&1");
}

// Collects the trace lines while it lives.
class TraceLines {
 public:
  TraceLines() {
    plat::SetTraceResponder([this](plat::TraceChannel, std::wstring_view line) { m_lines.emplace_back(line); });
  }
  ~TraceLines() { plat::SetTraceResponder({}); }
  const std::vector<std::wstring>& Lines() const { return m_lines; }
  bool Contains(const std::wstring& text) const {
    for (const auto& line : m_lines)
      if (line.find(text) != std::wstring::npos) return true;
    return false;
  }

 private:
  std::vector<std::wstring> m_lines;
};
