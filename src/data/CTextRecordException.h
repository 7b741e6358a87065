// The error a text record reader raises after it has shown its message box.
//
// The value is one of two constant texts, so a caller can tell a field running past the
// block ("Data read exception") from a block of the wrong size ("Data size exception").
#pragma once

#include "platform/core/Exceptions.h"

class CTextRecordException : public plat::CException {
 public:
  static constexpr const wchar_t* kReadError = L"Data read exception";
  static constexpr const wchar_t* kSizeError = L"Data size exception";

  explicit CTextRecordException(const wchar_t* pszText);
  std::wstring GetErrorMessage() const override { return m_pszText; }

  bool IsReadError() const;
  bool IsSizeError() const;

  const wchar_t* m_pszText;
};
