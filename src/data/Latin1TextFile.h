// A text file of one byte per character: each byte is the character of that code (0 to
// 255, as in ISO 8859-1), lines end in CR LF. Word lists, answer texts and recogniser
// grammar files take this form; a character above 255 is written as "?".
#pragma once

#include <cstdio>
#include <string>

class Latin1TextFile {
 public:
  Latin1TextFile() = default;
  Latin1TextFile(const Latin1TextFile&) = delete;
  Latin1TextFile& operator=(const Latin1TextFile&) = delete;
  ~Latin1TextFile() { Close(); }

  // Creates (or empties) the file for writing, or opens it for reading; false with the
  // host's error number in cause.
  bool OpenWrite(const std::wstring& path, int& cause);
  bool OpenRead(const std::wstring& path, int& cause);
  bool IsOpen() const { return m_pFile != nullptr; }
  // False once a write failed.
  bool Close();

  // Writes the text, each "\n" as CR LF.
  void WriteString(const std::wstring& text);
  // The next line without its end (CR LF or LF); false at the end of the file.
  bool ReadString(std::wstring& line);

 private:
  std::FILE* m_pFile = nullptr;
  bool m_bFailed = false;
  std::string m_strBytes;  // the bytes of a write, kept for the room they hold
};
