/*
 * Layers a C stream over the descriptor that OpenHost supplies. While a file is open, m_pStream
 * owns the descriptor and m_fd repeats its number for the base class, so both are set and cleared
 * together. Reads, writes and seeks go through the stream's buffer and report failures by throwing
 * CFileException, whereas Open returns FALSE. The text conversions sit only in ReadString and
 * WriteString.
 */
#include "platform/core/StdioFile.h"

#include <unistd.h>

#include <cerrno>

#include "platform/core/Text.h"

namespace plat {

CStdioFile::CStdioFile(std::wstring_view fileName, UINT openFlags) {
  CFileException error(CFileException::none);
  if (!Open(fileName, openFlags, &error)) throw error;
}

CStdioFile::~CStdioFile() { Abort(); }

BOOL CStdioFile::Open(std::wstring_view fileName, UINT openFlags, CFileException* error) {
  Abort();
  const int fd = OpenHost(fileName, openFlags, error);
  if (fd < 0) return FALSE;
  // The mode must agree with the access the descriptor was opened with. fdopen's "w" does not
  // truncate, so what happens to existing content is settled in OpenHost.
  const char* mode = (openFlags & 0x3) == modeWrite ? "w" : (openFlags & 0x3) == modeReadWrite ? "r+" : "r";
  m_pStream = ::fdopen(fd, mode);
  if (m_pStream == nullptr) {
    // Saved first because close may overwrite errno. The descriptor is closed here since no stream
    // has taken it over.
    const int osError = errno;
    ::close(fd);
    if (error != nullptr) *error = CFileException(FileCauseFromErrno(osError), osError, std::wstring(fileName));
    return FALSE;
  }
  m_fd = fd;
  m_bText = (openFlags & typeBinary) == 0;
  m_strFilePath = std::wstring(fileName);
  return TRUE;
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  if (m_pStream == nullptr) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  const std::size_t n = std::fread(buffer, 1, count, m_pStream);
  // A short count without a stream error means end of file and is returned as it is.
  if (n < count && std::ferror(m_pStream)) ThrowOsError(errno);
  return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* buffer, UINT count) {
  if (m_pStream == nullptr) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  if (std::fwrite(buffer, 1, count, m_pStream) != count) ThrowOsError(errno);
}

// C requires a reposition between reading and then writing a "r+" stream, which this call
// provides. Any origin other than current or end counts from the start.
ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  if (m_pStream == nullptr) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  if (::fseeko(m_pStream, static_cast<off_t>(offset), whence) != 0) {
    throw CFileException(CFileException::badSeek, errno, m_strFilePath);
  }
  return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
  if (m_pStream == nullptr) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  const off_t pos = ::ftello(m_pStream);
  if (pos < 0) throw CFileException(CFileException::badSeek, errno, m_strFilePath);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const {
  // Bytes still in the stream's buffer are unknown to the base class, so they are pushed out
  // before it measures.
  if (m_pStream != nullptr) std::fflush(m_pStream);
  return CFile::GetLength();
}

void CStdioFile::Flush() {
  if (m_pStream != nullptr && std::fflush(m_pStream) != 0) ThrowOsError(errno);
}

void CStdioFile::Close() {
  if (m_pStream == nullptr) return;
  std::FILE* stream = m_pStream;
  // Cleared before fclose, which releases the stream even when it fails. If the throw below
  // happens, the destructor's Abort then finds nothing to close twice.
  m_pStream = nullptr;
  m_fd = -1;
  if (std::fclose(stream) != 0) ThrowOsError(errno);
}

// Drops fclose's result instead of throwing, as the destructor needs. fclose still writes out
// buffered data.
void CStdioFile::Abort() {
  if (m_pStream != nullptr) std::fclose(m_pStream);
  m_pStream = nullptr;
  m_fd = -1;
}

BOOL CStdioFile::ReadString(std::wstring& line, std::size_t maxLength, bool* truncated) {
  line.clear();
  if (truncated != nullptr) *truncated = false;
  if (m_pStream == nullptr) return FALSE;
  std::string bytes;
  // Tells an empty line from the end of the file: "a\n\n" gives "a", then an empty line with TRUE,
  // then FALSE. A last line without "\n" still counts.
  bool any = false;
  int c;
  while ((c = std::getc(m_pStream)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (bytes.size() < maxLength) {
      bytes.push_back(static_cast<char>(c));
    } else if (truncated != nullptr) {
      *truncated = true;
    }
  }
  if (!any) return FALSE;
  if (m_bText && !bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  line = FromAnsi(bytes);
  return TRUE;
}

void CStdioFile::WriteString(std::wstring_view text) {
  std::string bytes = ToAnsi(text);
  if (m_bText) {
    std::string converted;
    converted.reserve(bytes.size());
    for (char c : bytes) {
      // The "\r" is added whatever comes before, so "a\n" becomes three bytes but "a\r\n" becomes
      // "a\r\r\n"; callers pass a bare "\n".
      if (c == '\n') converted.push_back('\r');
      converted.push_back(c);
    }
    bytes.swap(converted);
  }
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

int CStdioFile::GetByte() {
  if (m_pStream == nullptr) return -1;
  const int c = std::getc(m_pStream);
  // getc yields bytes as 0 to 255, so a 0xFF byte is 255 and can't be mistaken for -1.
  return c == EOF ? -1 : c;
}

}  // namespace plat
