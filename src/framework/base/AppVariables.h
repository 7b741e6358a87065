// The settings store: the variables of the two variables files ("interface.orv", then
// "orvid.orv", in the program's Data folder), filled once at start-up and then only
// read, through GetAppString, GetAppInt and GetAppColor.
//
// File rules: UTF-16LE lines when the first byte is 0xFF (the rest of the byte-order
// mark is skipped; a line of 4095 units or more ends the file), else 8-bit lines.
// One "name = value" per line; lines starting with "//", without "=" or starting with
// "=" are skipped. The value ends before its first ";" (unless that is its first
// character); a value with a double quote is the text between the quotes (\n and \r
// are the only escapes); a value containing "RGB(" is a palette-relative colour; any
// other value is a decimal integer. The first definition of a name always stays; a
// repeated name whose first definition has a non-empty text is reported in a message
// box. 8-bit lines longer than kMaxAnsiLine characters are skipped as malformed.
#pragma once

#include <string>

#include "framework/base/VariableMap.h"

class AppVariables : public VariableMap {
 public:
  static constexpr std::size_t kMaxAnsiLine = 1u << 20;

  void Load() override;
  // Load, saying whether both files could be read.
  bool LoadFiles();
  // Parses one file into the store; false when it could not be opened (after the message).
  bool ParseFile(const std::wstring& path);
  // Parses one line of a variables file.
  void ParseLine(std::wstring line);

 private:
  bool ParseAnsiFile(const std::wstring& path);
};

// The current application's store, looked up by name; empty text, 0 or colour 0 when
// there is no application, no store or no such variable.
std::wstring GetAppString(std::wstring_view name);
int GetAppInt(std::wstring_view name);
COLORREF GetAppColor(std::wstring_view name);
