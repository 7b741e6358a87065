/*
 * Reads and writes text through a C stream opened in binary mode, so that line ends are exactly
 * those the code makes itself. An object holds one file at a time, since opening closes the
 * previous one; a failed write is remembered and reported by Close.
 */
#include "data/Latin1TextFile.h"

#include <cerrno>

#include "platform/core/PathMap.h"

namespace {

std::FILE* OpenHost(const std::wstring& path, const char* mode, int& cause) {
  const std::string host = plat::ToHostPath(path);
  if (host.empty()) {
    cause = ENOENT;
    return nullptr;
  }
  std::FILE* file = std::fopen(host.c_str(), mode);
  cause = file ? 0 : errno;
  return file;
}

}  // namespace

bool Latin1TextFile::OpenWrite(const std::wstring& path, int& cause) {
  Close();
  m_pFile = OpenHost(path, "wb", cause);
  return m_pFile != nullptr;
}

bool Latin1TextFile::OpenRead(const std::wstring& path, int& cause) {
  Close();
  m_pFile = OpenHost(path, "rb", cause);
  return m_pFile != nullptr;
}

bool Latin1TextFile::Close() {
  if (!m_pFile) return true;
  // Buffered bytes may reach the disk only now, so a failing fclose counts like a failed write.
  const bool closed = std::fclose(m_pFile) == 0;
  m_pFile = nullptr;
  const bool ok = closed && !m_bFailed;
  m_bFailed = false;
  return ok;
}

void Latin1TextFile::WriteString(const std::wstring& text) {
  if (!m_pFile) return;
  std::string& bytes = m_strBytes;
  bytes.clear();
  for (wchar_t c : text) {
    if (c == L'\n') {
      bytes += "\r\n";
    } else {
      bytes.push_back(static_cast<unsigned>(c) > 255 ? '?' : static_cast<char>(static_cast<unsigned char>(c)));
    }
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) != bytes.size()) m_bFailed = true;
}

bool Latin1TextFile::ReadString(std::wstring& line) {
  line.clear();
  if (!m_pFile) return false;
  int c = std::fgetc(m_pFile);
  // End of file counts only before the first byte: a last line without a line end is still
  // returned, and an empty line gives true.
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    c = std::fgetc(m_pFile);
  }
  if (!line.empty() && line.back() == L'\r') line.pop_back();
  return true;
}
