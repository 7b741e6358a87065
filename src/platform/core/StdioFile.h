// A buffered file (the C run-time's stream) with the platform's text mode.
//
// In text mode (the default unless typeBinary is given) ReadString reads one line of
// 8-bit Windows-1252 text, drops the line end ("\n" or "\r\n") and converts to wide
// text; WriteString converts to Windows-1252 and writes "\n" as "\r\n". In binary mode
// Read, Write and GetByte pass bytes unchanged.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/File.h"

namespace plat {

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  CStdioFile(std::wstring_view fileName, UINT openFlags);
  ~CStdioFile() override;

  BOOL Open(std::wstring_view fileName, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  // The next line without its line end; FALSE at the end of the file when nothing was
  // read. Characters beyond maxLength are read and dropped, and *truncated says so.
  BOOL ReadString(std::wstring& line, std::size_t maxLength = std::wstring::npos, bool* truncated = nullptr);
  void WriteString(std::wstring_view text);
  // The next byte, or -1 at the end of the file.
  int GetByte();

 private:
  std::FILE* m_pStream = nullptr;
  bool m_bText = true;
};

}  // namespace plat
